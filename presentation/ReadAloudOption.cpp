#include "ReadAloudOption.h"

#include "Voice.h"

#include <QCheckBox>
#include <QSettings>

QCheckBox* ReadAloudOption(const QString& name, const QString& key, bool voiceAvailable,
                           QWidget* parent) {
    auto* option = new QCheckBox(QStringLiteral("Lire les questions à voix haute"), parent);
    option->setObjectName(name);
    option->setEnabled(voiceAvailable);
    option->setChecked(voiceAvailable && QSettings().value(key, false).toBool());
    if (!voiceAvailable)
        option->setToolTip(NoVoiceHint());
    return option;
}

void RememberReadAloud(const QCheckBox* option, const QString& key) {
    if (option->isEnabled())
        QSettings().setValue(key, option->isChecked());
}
