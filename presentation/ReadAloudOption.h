#pragma once

#include "DisplayProfile.h"

#include <QString>

class QCheckBox;
class QWidget;

// "Lire les questions à voix haute", as the séance and practice dialogs offer it: as chosen
// last. Its row (ReadAloudRow) follows the voice.
[[nodiscard]] QCheckBox* ReadAloudOption(const QString& name, bool remembered, QWidget* parent);
// The choice to keep: the box's, unless there was no voice to choose: the one before is kept
// for when there is.
[[nodiscard]] bool ReadAloudChoice(const QCheckBox* option, bool remembered);
// A profile chosen whose "Lire à voix haute" differs from the one before it sets the option so
// (when there is a voice to choose); otherwise the option stays as the teacher left it.
void FollowReadAloud(QCheckBox* option, const TDisplayProfile& before,
                     const TDisplayProfile& chosen);
