/*
 * Builds the dialog where a teacher composes a guided series, from field descriptors instead of
 * hand-written controls. MakeControl names a control after its field's key, and Settings,
 * SetSettings and Offer find it again by that name, so the controls themselves hold the choices.
 * Presets use the same two methods: loading and importing go through SetSettings, saving and
 * exporting through Settings. The preset list mixes shipped and saved entries, told apart by their
 * entry data. The constructor creates the controls, connects them, then fills them, and that order
 * matters because filling relies on the connections.
 */
#include "SeriesDialog.h"
#include "CoreText.h"

#include "ErrorReport.h"
#include "Errors.h"
#include "PresetFiles.h"
#include "SeriesFields.h"
#include "SeriesKinds.h"
#include "ShippedPresets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// This name links a control to its field: findChild looks it up later, so two fields must not
// share a key.
QString NameOf(const TSeriesField& field) {
    return CoreText(field.Key);
}
// Made from the value and not its position: Values {2, 5} under the key "k" give "k.2" and "k.5".
QString FlagName(const TSeriesField& field, std::size_t i) {
    return NameOf(field) + QLatin1Char('.') + QString::number(field.Values[i]);
}

// Returns the widget to lay out, owned by its parent. For Flags that is an unnamed container, and
// the names are on the boxes inside it; the code after the switch builds it.
QWidget* MakeControl(const TSeriesField& field, QWidget* parent) {
    switch (field.Type) {
    case TSeriesField::TType::Number: {
        auto* spin = new QSpinBox(parent);
        // The range also guards SetSettings: QSpinBox clamps a value set outside it, so a preset
        // cannot push a number past Min or Max.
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
        // The value travels as the item's data and the caption is only for show, so Captions needs
        // an entry for each of the Values.
        for (std::size_t i = 0; i < field.Values.size(); ++i)
            combo->addItem(QString::fromUtf8(field.Captions[i]), field.Values[i]);
        combo->setObjectName(NameOf(field));
        return combo;
    }
    case TSeriesField::TType::Flags:
        break;
    }
    // Boxes of short captions side by side ("1" to "12"); long ones ("fraction d'une quantité")
    // two to a line, so that a group stays as narrow as its neighbour.
    std::size_t captions = 0;
    // Lengths are counted in UTF-16 units after decoding, so an accented letter does not count
    // double. "1" to "12" add up to 9 + 6 = 15, which stays within 40: twelve columns on one line.
    for (const char* caption : field.Captions)
        captions += QString::fromUtf8(caption).size();
    constexpr std::size_t kOneLine = 40;
    const std::size_t columns = captions > kOneLine ? 2 : field.Values.size();
    auto* row = new QWidget(parent);
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // With two columns, box 3 lands in row 1, column 1. Without values columns is 0, but the loop
    // does not run and nothing is divided by it.
    for (std::size_t i = 0; i < field.Values.size(); ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(field.Captions[i]), row);
        box->setObjectName(FlagName(field, i));
        layout->addWidget(box, static_cast<int>(i / columns), static_cast<int>(i % columns));
    }
    // The empty column after the last box takes the spare width, which keeps the boxes packed to
    // the left.
    layout->setColumnStretch(static_cast<int>(columns), 1);
    return row;
}

// One line of a kind's group: its controls side by side, each at its own width, after the
// label of its first field (a box carries its own).
void AddRow(QFormLayout& form, const TSeriesRow& row, QWidget* content) {
    const TSeriesField& first = row.Fields.front();
    QWidget* control = MakeControl(first, content);
    auto* line = new QWidget(content);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    layout->addStretch();
    if (first.Type == TSeriesField::TType::Toggle)
        form.addRow(QString(), line);
    else
        form.addRow(QString::fromUtf8(first.Label), line);
    switch (row.Shape) {
    case TSeriesRow::TShape::Single:
        break;
    case TSeriesRow::TShape::Range: {
        // "de [1] à [10]"
        const TSeriesField& high = row.Fields[1];
        QWidget* end = MakeControl(high, content);
        // The stretch stays the last item, so widgets go in at count - 1. From control and stretch
        // (count 2) the label goes to 1, then the second control to 2: control, label, control,
        // stretch.
        layout->insertWidget(layout->count() - 1,
                             new QLabel(QString::fromUtf8(high.Label), content));
        layout->insertWidget(layout->count() - 1, end);
        break;
    }
    case TSeriesRow::TShape::Bound: {
        // "Résultat au plus [100]", the number in use only while the box is ticked
        QWidget* bound = MakeControl(row.Fields[1], content);
        layout->insertWidget(layout->count() - 1, bound);
        // toggled fires on a change only, so the starting state has to match a box that begins
        // unticked.
        bound->setEnabled(false);
        if (auto* capped = qobject_cast<QCheckBox*>(control))
            QObject::connect(capped, &QCheckBox::toggled, bound, &QWidget::setEnabled);
        break;
    }
    }
}

// A saved preset's entry data: past the shipped ones.
constexpr int kSavedBase = 1000;

const QString kCreateHint = QStringLiteral("Choisissez un nombre d'exercices ou un préréglage");
// Where a new user's first series starts: the middle of the cycle, every table.
const QString kFirstLevel = QStringLiteral("CE2");

// The control of a kind's count, its first field ("tables.nombre").
QString CountName(const TSeriesKindDescriptor& kind) {
    return NameOf(kind.Rows.front().Fields.front());
}

// True as soon as one kind has a count above zero. It decides both whether a series can be created
// and whether the dialog opens on a level's preset.
bool AsksForExercises(const TSeriesSettings& settings) {
    return std::ranges::any_of(SeriesKinds(), [&settings](const TSeriesKindDescriptor& kind) {
        return kind.Setting(settings).Count > 0;
    });
}

// A shipped preset's level, the start of its name: "CE2" of "CE2 : toutes les tables…".
QString LevelOf(const TSeriesPreset& preset) {
    return CoreText(PresetLevel(preset.Name));
}

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the preset's
    // name field could then press one of these.
    button->setAutoDefault(false);
    return button;
}

enum class TSameName { Replace, KeepBoth, Cancel };

// An imported preset has the name of one of the user's own: which is kept. "Garder les deux"
// says the name the import takes; Escape cancels.
TSameName AskAboutSameName(const QString& name, const QString& otherName, QWidget* parent) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Série guidée"),
                    QStringLiteral("Remplacer le préréglage « %1 » ?").arg(name),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("QuestionPrereglage"));
    box.setTextFormat(Qt::PlainText); // a name is never markup
    box.setInformativeText(
        QStringLiteral("Garder les deux importe celui du fichier sous le nom « %1 ».")
            .arg(otherName));
    QPushButton* replace = box.addButton(QStringLiteral("Remplacer"), QMessageBox::DestructiveRole);
    replace->setObjectName(QStringLiteral("RemplacerPrereglage"));
    QPushButton* both = box.addButton(QStringLiteral("Garder les deux"), QMessageBox::AcceptRole);
    both->setObjectName(QStringLiteral("GarderLesDeuxPrereglages"));
    QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("AnnulerImportPrereglage"));
    box.setDefaultButton(both); // nothing of the user's is lost by Enter
    box.setEscapeButton(cancel);
    box.exec();
    // The answer is read from the clicked button, since exec's return value does not identify
    // custom buttons. Whatever is neither of the two tested here counts as Cancel, so closing the
    // box imports nothing.
    if (box.clickedButton() == replace)
        return TSameName::Replace;
    if (box.clickedButton() == both)
        return TSameName::KeepBoth;
    return TSameName::Cancel;
}

} // namespace

TSeriesDialog::~TSeriesDialog() = default;

TSeriesDialog::TSeriesDialog(const TSeriesSettings& choices, TSettings& settings,
                             TDialogBackend* fileDialogs, QWidget* parent)
    : QDialog(parent), ExportDialog(TFileDialog::TMode::Save, this, fileDialogs),
      ImportDialog(TFileDialog::TMode::Open, this, fileDialogs), settings_(settings),
      shipped_(ShippedPresets()) {
    setObjectName(QStringLiteral("SerieGuidee"));
    setWindowTitle(QStringLiteral("Série guidée"));
    // A group per kind, two side by side, then the series' own options beside the buttons.
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    int index = 0;
    for (const TSeriesKindDescriptor& kind : SeriesKinds()) {
        auto* box = new QGroupBox(QString::fromUtf8(kind.Name), content);
        box->setObjectName(QStringLiteral("serie.") + QString::fromLatin1(kind.Key));
        auto* form = new QFormLayout(box);
        // Fills line by line: index 3 goes to row 1, column 1.
        grid->addWidget(box, index / 2, index % 2);
        ++index;
        for (const TSeriesRow& row : kind.Rows)
            AddRow(*form, row, content);
    }
    // The series' own options are children of the dialog, outside the scrolled content. findChild
    // searches the whole tree from the dialog, so they are read and filled like the kinds' fields.
    auto* whole = new QHBoxLayout;
    for (const TSeriesField& field : SeriesOptionFields())
        whole->addWidget(MakeControl(field, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    auto* buttons = new QDialogButtonBox(this);
    create_ = buttons->addButton(QStringLiteral("Créer la série"), QDialogButtonBox::AcceptRole);
    create_->setObjectName(QStringLiteral("CreerSerie"));
    QPushButton* close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("FermerSerie"));
    whole->addStretch();
    whole->addWidget(buttons);
    auto* presetBox = new QGroupBox(QStringLiteral("Préréglages"), this);
    // Two lines, so that the levels' long names fit a laptop's width: choosing one, then keeping
    // or passing on the dialog's choices.
    auto* presetLines = new QVBoxLayout(presetBox);
    auto* presetRow = new QHBoxLayout;
    auto* keepRow = new QHBoxLayout;
    presetLines->addLayout(presetRow);
    presetLines->addLayout(keepRow);
    presets_ = new QComboBox(presetBox);
    presets_->setObjectName(QStringLiteral("ListePrereglages"));
    presets_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QPushButton* load = Button("Charger", "ChargerPrereglage", presetBox);
    QPushButton* remove = Button("Supprimer", "SupprimerPrereglage", presetBox);
    presetName_ = new QLineEdit(presetBox);
    presetName_->setObjectName(QStringLiteral("NomPrereglage"));
    presetName_->setPlaceholderText(QStringLiteral("Nom du préréglage"));
    presetName_->setMinimumWidth(220);
    QPushButton* save = Button("Enregistrer sous ce nom", "EnregistrerPrereglage", presetBox);
    QPushButton* exportButton = Button("Exporter…", "ExporterPrereglage", presetBox);
    QPushButton* importButton = Button("Importer…", "ImporterPrereglage", presetBox);
    // What an import had to skip or clamp, until the next preset is loaded or imported.
    importNote_ = new QLabel(presetBox);
    importNote_->setObjectName(QStringLiteral("NoteImportPrereglage"));
    importNote_->setTextFormat(Qt::PlainText);
    importNote_->setWordWrap(true);
    importNote_->hide();
    presetLines->addWidget(importNote_);
    presetRow->addWidget(presets_, 1);
    presetRow->addWidget(load);
    presetRow->addWidget(remove);
    keepRow->addWidget(presetName_, 1);
    keepRow->addWidget(save);
    keepRow->addSpacing(16);
    keepRow->addWidget(exportButton);
    keepRow->addWidget(importButton);
    // SaveCurrentPreset throws when the name is empty, and Qt does not support an exception
    // leaving a slot, hence Guard around the preset actions.
    connect(load, &QPushButton::clicked, this, Guard([this] { LoadPreset(); }));
    connect(remove, &QPushButton::clicked, this, Guard([this] { RemovePreset(); }));
    connect(save, &QPushButton::clicked, this, Guard([this] { SaveCurrentPreset(); }));
    connect(exportButton, &QPushButton::clicked, this, Guard([this] { ExportPreset(); }));
    connect(importButton, &QPushButton::clicked, this, Guard([this] { ImportPreset(); }));
    // Connected before ListPresets fills the list: the first entry added becomes current and emits
    // the signal, which turns "Supprimer" off for a shipped preset from the start.
    connect(presets_, &QComboBox::currentIndexChanged, this,
            [this, remove] { remove->setEnabled(presets_->currentData().toInt() >= kSavedBase); });
    const QString filter = QStringLiteral("Préréglages|*.") + QString::fromLatin1(PresetSuffix);
    ExportDialog.Filter = filter;
    ExportDialog.DefaultExt = QString::fromLatin1(PresetSuffix);
    ImportDialog.Filter = filter;
    ImportDialog.DefaultExt = QString::fromLatin1(PresetSuffix);
    ListPresets(QString());

    // Why "Créer la série" is off: a series of no exercise would only empty the set.
    createHint_ = new QLabel(kCreateHint, this);
    createHint_->setObjectName(QStringLiteral("IndicationSerie"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(presetBox);
    layout->addWidget(scroll, 1);
    layout->addLayout(whole);
    layout->addWidget(createHint_, 0, Qt::AlignRight);
    connect(create_, &QPushButton::clicked, this, [this] {
        // Emitted before accept, so a directly connected receiver can read Settings() while the
        // dialog is still open.
        emit createRequested();
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The lambda keeps a reference to the field, so what SeriesFields() returns must outlive the
    // dialog. findChild needs the followed combo to exist already, which is why this comes after
    // the groups are built.
    for (const TSeriesField& field : SeriesFields()) {
        if (!field.Follows.empty())
            connect(findChild<QComboBox*>(CoreText(field.Follows)), &QComboBox::currentIndexChanged,
                    this, [this, &field] { Offer(field); });
    }
    for (const TSeriesKindDescriptor& kind : SeriesKinds())
        connect(findChild<QSpinBox*>(CountName(kind)), &QSpinBox::valueChanged, this,
                [this] { OfferCreate(); });
    // Needs the hint label and the create button, both of which OfferCreate updates.
    SetSettings(choices);
    // A first series would be empty: the teacher starts from a level's preset instead.
    if (!AsksForExercises(choices))
        LoadLevel(settings_.SeriesLevel());
    // Comes last because the size hints depend on the preset names listed and on whether the hint
    // label is visible.
    FitScreen(*scroll);
}

// Every kind in view where the screen has room for them (1920x1080); on a smaller one (a
// laptop's 1366x768) the kinds scroll, and the presets and the buttons stay in view.
void TSeriesDialog::FitScreen(const QScrollArea& kinds) {
    // The dialog is not shown yet, so the parent's screen is the better guide to where it will
    // appear.
    const QScreen* shown = parentWidget() ? parentWidget()->screen() : screen();
    const int frame = 2 * kinds.frameWidth();
    // The kinds whole, with room for a scroll bar, in place of the scroll area's own hint.
    const QSize whole = kinds.widget()->sizeHint() +
                        QSize(frame + style()->pixelMetric(QStyle::PM_ScrollBarExtent), frame);
    const QSize hint = layout()->sizeHint();
    const QMargins margins = layout()->contentsMargins();
    // The scroll area's own hint is taken out of the layout's height and the full content put in.
    // With a hint of 500, of which 200 is the scroll area, and content of 900, the height wanted
    // is 1200; an available height of 1040 then limits it to 960.
    const QSize wanted(std::max(hint.width(), whole.width() + margins.left() + margins.right()),
                       hint.height() - kinds.sizeHint().height() + whole.height());
    // Room left for the window's title bar and borders, and for a panel of the desktop's.
    resize(wanted.boundedTo(shown->availableGeometry().size() - QSize(40, 80)));
}

// Restricts a choice to the values allowed by the choice it follows. Items are greyed out rather
// than removed, so their indexes and data stay the same.
void TSeriesDialog::Offer(const TSeriesField& field) {
    const auto* followed = findChild<QComboBox*>(CoreText(field.Follows));
    auto* choice = findChild<QComboBox*>(NameOf(field));
    auto* items = qobject_cast<QStandardItemModel*>(choice->model());
    const std::vector<std::int32_t> values = field.Offered(followed->currentData().toInt());
    const auto offered = [&values](const QVariant& value) {
        return std::ranges::find(values, value.toInt()) != values.end();
    };
    for (int i = 0; i < choice->count(); ++i)
        items->item(i)->setEnabled(offered(choice->itemData(i)));
    // A selection that is no longer allowed moves to the first allowed value, so Offered must
    // return at least one.
    if (!offered(choice->currentData()))
        choice->setCurrentIndex(choice->findData(values.front()));
}

// Reads the controls afresh at each call; no copy of the choices is kept. The lookups are not
// tested for null, so a field listed in SeriesFields() must have had its control built with the
// matching type.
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
            // Bit i stands for the box at position i, not for its value: with Values {2, 5, 10},
            // ticking 2 and 10 gives 1 + 4 = 5. Reordering Values would change the meaning of a
            // stored number.
            for (std::size_t i = 0; i < field.Values.size(); ++i)
                if (findChild<QCheckBox*>(FlagName(field, i))->isChecked())
                    value |= std::int32_t{1} << i;
            break;
        }
        field.Set(settings, value);
    }
    return settings;
}

// The reverse of Settings. Setting a control emits its signals, so Offer and OfferCreate may run
// on a half-filled dialog; the calls at the end settle the final state.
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
            // findData gives -1 for an unknown value, which would leave the combo without a
            // selection; the first item is taken instead.
            combo->setCurrentIndex(std::max(combo->findData(value), 0));
            break;
        }
        case TSeriesField::TType::Flags:
            for (std::size_t i = 0; i < field.Values.size(); ++i)
                findChild<QCheckBox*>(FlagName(field, i))->setChecked(((value >> i) & 1) != 0);
            break;
        }
    }
    // Needed even though the combos are connected: when the followed one keeps its index no signal
    // comes, and a follower just set to a value not allowed would stay there.
    for (const TSeriesField& field : SeriesFields())
        if (!field.Follows.empty())
            Offer(field);
    OfferCreate();
}

// Keeps the button, its tooltip and the hint label in step. Runs whenever a kind's count changes
// and at the end of SetSettings.
void TSeriesDialog::OfferCreate() {
    const bool asks = AsksForExercises(Settings());
    create_->setEnabled(asks);
    create_->setToolTip(asks ? QString() : kCreateHint);
    createHint_->setVisible(!asks);
}

// Selects and applies the first shipped preset of a level. An unknown level falls back to
// kFirstLevel, and if that has no preset either the dialog stays as it was. Unlike LoadPreset, it
// does not store the level.
void TSeriesDialog::LoadLevel(const QString& level) {
    const auto ofLevel = [this](const QString& wanted) {
        return std::ranges::find_if(
            shipped_, [&wanted](const TSeriesPreset& preset) { return LevelOf(preset) == wanted; });
    };
    auto preset = ofLevel(level);
    if (preset == shipped_.end())
        preset = ofLevel(kFirstLevel);
    if (preset == shipped_.end())
        return;
    // The position in shipped_ is also the row in the list, because ListPresets puts the shipped
    // presets first.
    presets_->setCurrentIndex(static_cast<int>(preset - shipped_.begin()));
    SetSettings(preset->Settings);
    presetName_->setText(CoreText(preset->Name));
}

// Reads the saved presets again and rebuilds the list, selecting the saved one named select. If
// none matches, the first entry stays current. An entry's data indexes shipped_ directly or saved_
// from kSavedBase up, so saved_ and the list must be refreshed together.
void TSeriesDialog::ListPresets(const QString& select) {
    saved_ = SavedPresets(settings_);
    presets_->clear();
    for (std::size_t i = 0; i < shipped_.size(); ++i)
        presets_->addItem(CoreText(shipped_[i].Name), static_cast<int>(i));
    for (std::size_t i = 0; i < saved_.size(); ++i) {
        const QString name = CoreText(saved_[i].Name);
        presets_->addItem(name, kSavedBase + static_cast<int>(i));
        if (name == select)
            presets_->setCurrentIndex(presets_->count() - 1);
    }
}

// Pairs the cleaned name with the current choices. The name can come out empty: saving refuses
// that, exporting puts a default in its place.
TSeriesPreset TSeriesDialog::CurrentPreset() const {
    return {CleanPresetName(presetName_->text().toStdString()), Settings()};
}

void TSeriesDialog::LoadPreset() {
    // Decodes the entry data: 2 is shipped_[2], 1002 is saved_[2]. The bounds checks leave preset
    // null for an index neither list holds, and nothing is loaded.
    const int data = presets_->currentData().toInt();
    const TSeriesPreset* preset = nullptr;
    if (data >= kSavedBase && static_cast<std::size_t>(data - kSavedBase) < saved_.size())
        preset = &saved_[static_cast<std::size_t>(data - kSavedBase)];
    else if (data >= 0 && static_cast<std::size_t>(data) < shipped_.size())
        preset = &shipped_[static_cast<std::size_t>(data)];
    if (!preset)
        return;
    ShowImportNote(QString());
    SetSettings(preset->Settings);
    presetName_->setText(CoreText(preset->Name));
    // A user's own preset can have any name, so only a shipped one gives a level to remember.
    if (data < kSavedBase)
        settings_.SetSeriesLevel(LevelOf(*preset)); // where the next first series starts
}

void TSeriesDialog::SaveCurrentPreset() {
    const TSeriesPreset preset = CurrentPreset();
    // Checked before anything is stored, so a refused name leaves the saved presets untouched.
    if (preset.Name.empty())
        throw EPlatformError(QStringLiteral("Donnez un nom au préréglage pour l'enregistrer"));
    SavePreset(settings_, preset);
    ListPresets(CoreText(preset.Name));
}

void TSeriesDialog::RemovePreset() {
    if (presets_->currentData().toInt() < kSavedBase)
        return; // the shipped ones stay
    // Removal goes by the name shown; the list is then rebuilt because the entries after it have
    // moved up.
    RemoveSavedPreset(settings_, presets_->currentText());
    ListPresets(QString());
}

void TSeriesDialog::ExportPreset() {
    TSeriesPreset preset = CurrentPreset();
    if (preset.Name.empty())
        preset.Name = "Préréglage";
    // A slash would be taken for a folder in the proposed file name, so "1/2" becomes "1-2". The
    // preset written to the file keeps its real name.
    ExportDialog.FileName = CoreText(preset.Name).replace(QLatin1Char('/'), QLatin1Char('-'));
    // FileName goes in as the proposal and comes out as the chosen path.
    if (!ChooseFile(ExportDialog))
        return;
    WritePresetFile(ExportDialog.FileName, preset);
}

// An imported preset fills the dialog and joins the saved ones, so it is there next time; one of
// the name of a preset of the user's own asks first whether it replaces it. What the file held
// that could not be read as it was is said under the presets.
void TSeriesDialog::ImportPreset() {
    if (!ChooseFile(ImportDialog))
        return;
    const QString path = ImportDialog.FileName;
    const TPresetReading reading = ReadPresetFile(path);
    TSeriesPreset preset = reading.Preset;
    // Read from the settings again rather than from saved_, so the test is made on what is stored
    // now. A name shared with a shipped preset alone does not ask anything.
    const std::vector<TSeriesPreset> own = SavedPresets(settings_);
    const auto named = [&preset](const TSeriesPreset& p) { return p.Name == preset.Name; };
    if (std::ranges::any_of(own, named)) {
        std::vector<std::string> taken;
        for (const TSeriesPreset& p : own)
            taken.push_back(p.Name);
        for (const TSeriesPreset& p : shipped_)
            taken.push_back(p.Name);
        // The shipped names count as taken too, so the name offered for keeping both does not look
        // like a shipped preset in the list.
        const std::string other = FreePresetName(preset.Name, taken);
        switch (AskAboutSameName(CoreText(preset.Name), CoreText(other), this)) {
        case TSameName::Replace:
            break;
        case TSameName::KeepBoth:
            preset.Name = other;
            break;
        case TSameName::Cancel:
            // Nothing has been changed yet at this point, so cancelling leaves the dialog and the
            // saved presets as they were.
            return;
        }
    }
    // The dialog is filled before the preset is stored: if storing throws, the teacher still has
    // the imported choices on screen.
    SetSettings(preset.Settings);
    presetName_->setText(CoreText(preset.Name));
    ShowImportNote(PresetImportNote(path, reading));
    SavePreset(settings_, preset); // a failure is reported, and the list shows what is kept
    ListPresets(CoreText(preset.Name));
}

// An empty note hides the label, so that it takes no room in the layout.
void TSeriesDialog::ShowImportNote(const QString& note) {
    importNote_->setText(note);
    importNote_->setVisible(!note.isEmpty());
}

void ShowSeriesNotes(const std::vector<std::string>& notes, QWidget* parent) {
    QStringList lines;
    for (const std::string& note : notes)
        lines << CoreText(note);
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Série guidée"),
                                lines.join(QLatin1Char('\n')), QMessageBox::Ok, parent);
    // open() returns at once and the box lives on after this function, so it is allocated on the
    // heap and deletes itself when closed.
    box->setObjectName(QStringLiteral("NoteSerie"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
