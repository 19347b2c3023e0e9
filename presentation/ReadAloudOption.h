#pragma once

#include <QString>

class QCheckBox;
class QSettings;
class QWidget;

// "Lire les questions à voix haute", as the séance and practice dialogs offer it: clear by
// default, remembered under key; without a French voice off, disabled, and telling what to
// install.
[[nodiscard]] QCheckBox* ReadAloudOption(const QString& name, const QString& key,
                                         bool voiceAvailable, QWidget* parent);
// Writes the choice, unless there was no voice to choose: the choice is kept for when one is.
void RememberReadAloud(const QCheckBox* option, const QString& key);
