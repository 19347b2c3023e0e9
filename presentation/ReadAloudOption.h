#pragma once

#include <QString>

class QCheckBox;
class QSettings;
class QWidget;

// "Lire les questions à voix haute", as the séance and practice dialogs offer it: clear by
// default, remembered under key. Its row (ReadAloudRow) follows the voice.
[[nodiscard]] QCheckBox* ReadAloudOption(const QString& name, const QString& key, QWidget* parent);
// Writes the choice, unless there was no voice to choose: the choice is kept for when one is.
void RememberReadAloud(const QCheckBox* option, const QString& key);
