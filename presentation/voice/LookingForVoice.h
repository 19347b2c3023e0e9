#pragma once

#include <QString>

class QCheckBox;
class QLayout;
class TVoice;

// "Recherche de la voix…": what the dialogs show while the voice has not answered yet.
[[nodiscard]] QString LookingForVoiceText();

// A read-aloud option's row: option, then "Recherche de la voix…" while the voice is looked for.
// The voice is sought only once the option is ticked (remembered so, or by the user), so that
// a dialog opened with it clear never starts the speech server. Once the voice answers the
// option stays available; without a French voice it is cleared, disabled and tells what to
// install; a voice dropped for not answering says so. voice nullptr: no voice at all.
[[nodiscard]] QLayout* ReadAloudRow(QCheckBox* option, TVoice* voice);
