#include "ReadAloudOption.h"

#include "Voice.h"

#include <QCheckBox>

QCheckBox* ReadAloudOption(const QString& name, bool remembered, bool voiceAvailable,
                           QWidget* parent) {
    auto* option = new QCheckBox(QStringLiteral("Lire les questions à voix haute"), parent);
    option->setObjectName(name);
    option->setEnabled(voiceAvailable);
    option->setChecked(voiceAvailable && remembered);
    if (!voiceAvailable)
        option->setToolTip(NoVoiceHint());
    return option;
}

bool ReadAloudChoice(const QCheckBox* option, bool remembered) {
    return option->isEnabled() ? option->isChecked() : remembered;
}
