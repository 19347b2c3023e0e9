#include "ReadAloudOption.h"

#include <QCheckBox>
#include <QSettings>

QCheckBox* ReadAloudOption(const QString& name, const QString& key, QWidget* parent) {
    auto* option = new QCheckBox(QStringLiteral("Lire les questions à voix haute"), parent);
    option->setObjectName(name);
    option->setChecked(QSettings().value(key, false).toBool());
    return option;
}

void RememberReadAloud(const QCheckBox* option, const QString& key) {
    if (option->isEnabled())
        QSettings().setValue(key, option->isChecked());
}
