#pragma once

#include <QString>

class QCheckBox;
class QWidget;

// "Lire les questions à voix haute", as the séance and practice dialogs offer it: as chosen
// last; without a French voice off, disabled, and telling what to install.
[[nodiscard]] QCheckBox* ReadAloudOption(const QString& name, bool remembered, bool voiceAvailable,
                                         QWidget* parent);
// The choice to keep: the box's, unless there was no voice to choose: the one before is kept
// for when there is.
[[nodiscard]] bool ReadAloudChoice(const QCheckBox* option, bool remembered);
