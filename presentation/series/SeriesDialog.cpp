#include "SeriesDialog.h"

#include "SeriesFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <map>

namespace {

QString NameOf(const TSeriesField& field) {
    return QString::fromStdString(field.Key);
}
QString FlagName(const TSeriesField& field, std::size_t i) {
    return NameOf(field) + QLatin1Char('.') + QString::number(field.Values[i]);
}
QString SettingsKey(const TSeriesField& field) {
    return QStringLiteral("serie_guidee/") + NameOf(field);
}

QWidget* MakeControl(const TSeriesField& field, QWidget* parent) {
    switch (field.Type) {
    case TSeriesField::TType::Number: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(field.Min, field.Max);
        spin->setObjectName(NameOf(field));
        return spin;
    }
    case TSeriesField::TType::Toggle: {
        auto* box = new QCheckBox(QString::fromUtf8(field.Label), parent);
        box->setObjectName(NameOf(field));
        return box;
    }
    case TSeriesField::TType::Choice: {
        auto* combo = new QComboBox(parent);
        for (std::size_t i = 0; i < field.Values.size(); ++i)
            combo->addItem(QString::fromUtf8(field.Captions[i]), field.Values[i]);
        combo->setObjectName(NameOf(field));
        return combo;
    }
    case TSeriesField::TType::Flags:
        break;
    }
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < field.Values.size(); ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(field.Captions[i]), row);
        box->setObjectName(FlagName(field, i));
        layout->addWidget(box);
    }
    layout->addStretch();
    return row;
}

} // namespace

TSeriesDialog::TSeriesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SerieGuidee"));
    setWindowTitle(QStringLiteral("Série guidée"));
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    std::map<TSeriesKind, QFormLayout*> forms;
    auto* whole = new QHBoxLayout;
    for (const TSeriesField& field : SeriesFields()) {
        QWidget* control = nullptr;
        if (field.Key.starts_with("serie.")) {
            control = MakeControl(field, this);
            whole->addWidget(control);
            continue;
        }
        QFormLayout*& form = forms[field.Kind];
        if (!form) {
            auto* box = new QGroupBox(QString::fromUtf8(SeriesKindName(field.Kind)), content);
            box->setObjectName(QStringLiteral("serie.") +
                               QString::fromLatin1(SeriesKindKey(field.Kind)));
            form = new QFormLayout(box);
            const int index = static_cast<int>(forms.size()) - 1;
            grid->addWidget(box, index / 2, index % 2);
        }
        control = MakeControl(field, content);
        if (field.Type == TSeriesField::TType::Toggle)
            form->addRow(QString(), control);
        else
            form->addRow(QString::fromUtf8(field.Label), control);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* create =
        buttons->addButton(QStringLiteral("Créer la série"), QDialogButtonBox::AcceptRole);
    create->setObjectName(QStringLiteral("CreerSerie"));
    QPushButton* close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("FermerSerie"));
    whole->addStretch();
    whole->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addLayout(whole);
    connect(create, &QPushButton::clicked, this, [this] {
        Remember(Settings());
        emit createRequested();
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 700);
    SetSettings(Remembered());
}

TSeriesSettings TSeriesDialog::Settings() const {
    TSeriesSettings settings;
    for (const TSeriesField& field : SeriesFields()) {
        const QString name = NameOf(field);
        std::int32_t value = 0;
        switch (field.Type) {
        case TSeriesField::TType::Number:
            value = findChild<QSpinBox*>(name)->value();
            break;
        case TSeriesField::TType::Toggle:
            value = findChild<QCheckBox*>(name)->isChecked() ? 1 : 0;
            break;
        case TSeriesField::TType::Choice:
            value = findChild<QComboBox*>(name)->currentData().toInt();
            break;
        case TSeriesField::TType::Flags:
            for (std::size_t i = 0; i < field.Values.size(); ++i)
                if (findChild<QCheckBox*>(FlagName(field, i))->isChecked())
                    value |= std::int32_t{1} << i;
            break;
        }
        field.Set(settings, value);
    }
    return settings;
}

void TSeriesDialog::SetSettings(const TSeriesSettings& settings) {
    for (const TSeriesField& field : SeriesFields()) {
        const QString name = NameOf(field);
        const std::int32_t value = field.Get(settings);
        switch (field.Type) {
        case TSeriesField::TType::Number:
            findChild<QSpinBox*>(name)->setValue(value);
            break;
        case TSeriesField::TType::Toggle:
            findChild<QCheckBox*>(name)->setChecked(value != 0);
            break;
        case TSeriesField::TType::Choice: {
            auto* combo = findChild<QComboBox*>(name);
            combo->setCurrentIndex(std::max(combo->findData(value), 0));
            break;
        }
        case TSeriesField::TType::Flags:
            for (std::size_t i = 0; i < field.Values.size(); ++i)
                findChild<QCheckBox*>(FlagName(field, i))->setChecked(((value >> i) & 1) != 0);
            break;
        }
    }
}

TSeriesSettings TSeriesDialog::Remembered() {
    QSettings store;
    TSeriesSettings settings;
    for (const TSeriesField& field : SeriesFields()) {
        bool ok = false;
        const int value = store.value(SettingsKey(field)).toInt(&ok);
        if (ok)
            field.Set(settings, value);
    }
    return Normalised(settings);
}

void TSeriesDialog::Remember(const TSeriesSettings& settings) {
    QSettings store;
    for (const TSeriesField& field : SeriesFields())
        store.setValue(SettingsKey(field), field.Get(settings));
}

void ShowSeriesNotes(const std::vector<std::string>& notes, QWidget* parent) {
    QStringList lines;
    for (const std::string& note : notes)
        lines << QString::fromStdString(note);
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Série guidée"),
                                lines.join(QLatin1Char('\n')), QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("NoteSerie"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
