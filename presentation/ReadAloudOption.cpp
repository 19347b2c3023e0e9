/*
 * Builds the read-aloud checkbox, reads the choice to remember from it and lets a newly chosen
 * profile change it; a disabled box is neither believed nor altered.
 */
#include "ReadAloudOption.h"

#include <QCheckBox>

QCheckBox* ReadAloudOption(const QString& name, bool remembered, QWidget* parent) {
    auto* option = new QCheckBox(QStringLiteral("Lire les questions à voix haute"), parent);
    option->setObjectName(name);
    option->setChecked(remembered);
    return option;
}

bool ReadAloudChoice(const QCheckBox* option, bool remembered) {
    return option->isEnabled() ? option->isChecked() : remembered;
}

void FollowReadAloud(QCheckBox* option, const TDisplayProfile& before,
                     const TDisplayProfile& chosen) {
    // Two profiles that agree leave a box ticked by hand as it is.
    if (chosen.ReadAloud != before.ReadAloud && option->isEnabled())
        option->setChecked(chosen.ReadAloud);
}
