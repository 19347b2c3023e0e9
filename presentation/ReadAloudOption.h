#pragma once

#include <QString>

class QCheckBox;
class QWidget;

// "Lire les questions à voix haute", as the séance and practice dialogs offer it: as chosen
// last. Its row (ReadAloudRow) follows the voice.
[[nodiscard]] QCheckBox* ReadAloudOption(const QString& name, bool remembered, QWidget* parent);
// The choice to keep: the box's, unless there was no voice to choose: the one before is kept
// for when there is.
[[nodiscard]] bool ReadAloudChoice(const QCheckBox* option, bool remembered);
