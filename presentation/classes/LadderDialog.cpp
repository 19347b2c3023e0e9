/*
 * Edits ladders of belts on a working copy. ListLadders loads the ladders and ShowLadder copies
 * one into edited_; ShowBelts and ShowBelt carry it to the controls, and TakeBelt carries the
 * controls back to it. Save writes the copy and lists the ladders again, while leaving a ladder or
 * closing the dialog first goes through SettleEdits. The filling_ flag is shared by these methods:
 * it is set while code fills the controls, so that their signals are not taken for the teacher's
 * edits.
 */
#include "LadderDialog.h"
#include "CoreText.h"

#include "BeltColours.h"
#include "ClassList.h"
#include "ErrorReport.h"
#include "Errors.h"
#include "LadderFiles.h"
#include "SeriesDialog.h"
#include "SeriesKinds.h"
#include "UnsavedQuestion.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter typed in a field
    // could then press one of these.
    button->setAutoDefault(false);
    return button;
}

QSpinBox* Spin(const char* name, int low, int high, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(low, high);
    return spin;
}

// The series dialog over the belt's series: "Créer la série" takes it for the belt.
bool SeriesOfDialog(TSeriesSettings& series, TSettings& settings, TDialogBackend* fileDialogs,
                    QWidget* parent) {
    TSeriesDialog dialog(series, settings, fileDialogs, parent);
    // The button is found by its object name; if the dialog has none of that name, it simply keeps
    // its own caption.
    if (auto* take = dialog.findChild<QPushButton*>(QStringLiteral("CreerSerie")))
        take->setText(QStringLiteral("Prendre cette série"));
    // The caller's series is changed only when the dialog is accepted, so cancelling leaves it as
    // it was.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    series = dialog.Settings();
    return true;
}

} // namespace

// Kinds with a count of 0 are skipped and the others joined with " ; ". For the tables kind, the
// position in the list is the table itself, which is why the loop starts at 1: tables 3 and 7 with
// a count of 10 give the kind's name followed by " de 3, 7 (10)".
QString SeriesSummary(const TSeriesSettings& series) {
    QStringList parts;
    for (const TSeriesKindDescriptor& kind : SeriesKinds()) {
        const TSeriesKindSetting& setting = SeriesKindSetting(series, kind.Kind);
        if (setting.Count == 0)
            continue;
        QString part = QString::fromUtf8(kind.Name);
        if (kind.Kind == TSeriesKind::Tables) {
            QStringList tables;
            for (std::size_t t = 1; t < series.Tables.Tables.size(); ++t)
                if (series.Tables.Tables[t])
                    tables << QString::number(t);
            part += QStringLiteral(" de ") + tables.join(QStringLiteral(", "));
        }
        parts << part + QStringLiteral(" (%1)").arg(setting.Count);
    }
    return parts.isEmpty() ? QStringLiteral("aucun exercice") : parts.join(QStringLiteral(" ; "));
}

TLadderDialog::TLadderDialog(const std::string& shown, TSettings& settings,
                             TDialogBackend* fileDialogs, QWidget* parent)
    : QDialog(parent), ExportDialog(TFileDialog::TMode::Save, this, fileDialogs),
      ImportDialog(TFileDialog::TMode::Open, this, fileDialogs), settings_(settings),
      fileDialogs_(fileDialogs) {
    setObjectName(QStringLiteral("Echelles"));
    setWindowTitle(QStringLiteral("Ceintures"));
    // ChooseSeries calls this member rather than the series dialog directly. It captures this, so
    // it must not be called after the dialog is gone.
    EditSeries = [this](TSeriesSettings& series) {
        return SeriesOfDialog(series, settings_, fileDialogs_, this);
    };
    const QString suffix = QString::fromLatin1(LadderSuffix.data(), LadderSuffix.size());
    ExportDialog.Filter = QStringLiteral("Ceintures|*.") + suffix;
    ExportDialog.DefaultExt = suffix;
    ImportDialog.Filter = ExportDialog.Filter;
    ImportDialog.DefaultExt = suffix;

    Ladders = new QComboBox(this);
    Ladders->setObjectName(QStringLiteral("EchelleChoix"));
    Ladders->setAccessibleName(QStringLiteral("Échelle"));
    QPushButton* newLadder = Button(QStringLiteral("Nouvelle échelle"), "EchelleNouvelle", this);
    RestoreButton = Button(QStringLiteral("Rétablir"), "EchelleRetablir", this);
    QPushButton* exportButton = Button(QStringLiteral("Exporter…"), "EchelleExporter", this);
    QPushButton* importButton = Button(QStringLiteral("Importer…"), "EchelleImporter", this);
    auto* ladderRow = new QHBoxLayout;
    ladderRow->addWidget(Ladders, 1);
    ladderRow->addWidget(newLadder);
    ladderRow->addWidget(RestoreButton);
    ladderRow->addWidget(exportButton);
    ladderRow->addWidget(importButton);
    Name = new QLineEdit(this);
    Name->setObjectName(QStringLiteral("EchelleNom"));
    Name->setMaxLength(int(MaxLadderNameBytes));

    Belts = new QListWidget(this);
    Belts->setObjectName(QStringLiteral("EchelleCeintures"));
    Belts->setAccessibleName(QStringLiteral("Ceintures, de la première à la dernière"));
    QPushButton* add = Button(QStringLiteral("Ajouter une ceinture"), "EchelleAjouter", this);
    QPushButton* remove = Button(QStringLiteral("Retirer"), "EchelleRetirer", this);
    QPushButton* up = Button(QStringLiteral("Monter"), "EchelleMonter", this);
    QPushButton* down = Button(QStringLiteral("Descendre"), "EchelleDescendre", this);
    auto* beltButtons = new QVBoxLayout;
    for (QPushButton* button : {add, remove, up, down})
        beltButtons->addWidget(button);
    beltButtons->addStretch(1);

    BeltName = new QComboBox(this);
    BeltName->setObjectName(QStringLiteral("CeintureNom"));
    BeltName->setEditable(true);
    // Without this, Enter in the editable box would add the typed name to the list of colours.
    BeltName->setInsertPolicy(QComboBox::NoInsert);
    for (const QString& colour : BeltColourNames())
        BeltName->addItem(BeltMark(colour.toStdString()), colour);
    Questions = Spin("CeintureQuestions", 1, MaxBeltQuestions, this);
    Seconds = Spin("CeintureSecondes", 1, MaxBeltSeconds, this);
    Seconds->setSuffix(QStringLiteral(" s"));
    PassMark = Spin("CeintureReussite", 1, MaxBeltQuestions, this);
    Series = new QLabel(this);
    Series->setObjectName(QStringLiteral("CeintureResume"));
    Series->setTextFormat(Qt::PlainText);
    Series->setWordWrap(true);
    SeriesButton = Button(QStringLiteral("Série de la ceinture…"), "CeintureSerie", this);
    auto* beltForm = new QFormLayout;
    beltForm->addRow(QStringLiteral("Couleur"), BeltName);
    beltForm->addRow(QStringLiteral("Questions"), Questions);
    beltForm->addRow(QStringLiteral("Temps pour tout le test"), Seconds);
    beltForm->addRow(QStringLiteral("Réussie avec au moins"), PassMark);
    beltForm->addRow(QStringLiteral("Série"), Series);
    beltForm->addRow(QString(), SeriesButton);

    auto* middle = new QHBoxLayout;
    middle->addWidget(Belts, 1);
    middle->addLayout(beltButtons);
    middle->addLayout(beltForm, 2);

    Note = new QLabel(this);
    Note->setObjectName(QStringLiteral("EchelleNote"));
    Note->setTextFormat(Qt::PlainText);
    Note->setWordWrap(true);
    Note->hide();
    auto* buttons = new QDialogButtonBox(this);
    SaveButton = buttons->addButton(QStringLiteral("Enregistrer"), QDialogButtonBox::ApplyRole);
    SaveButton->setObjectName(QStringLiteral("EchelleEnregistrer"));
    QPushButton* close = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("EchelleFermer"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Échelle"), ladderRow);
    form->addRow(QStringLiteral("Nom"), Name);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(middle, 1);
    column->addWidget(Note);
    column->addWidget(buttons);

    // This signal also fires when code clears or fills the box; ChooseLadder ignores it then, by
    // filling_.
    connect(Ladders, &QComboBox::currentIndexChanged, this,
            Guard([this] { ChooseLadder(Ladders->currentIndex()); }));
    // Renames the working copy and keeps its belts, so a new ladder starts from the one shown.
    // Nothing is stored until Save.
    connect(newLadder, &QPushButton::clicked, this, Guard([this] {
                edited_.Name = "Nouvelle échelle";
                Name->setText(CoreText(edited_.Name));
            }));
    connect(RestoreButton, &QPushButton::clicked, this, Guard([this] { Restore(); }));
    connect(exportButton, &QPushButton::clicked, this, Guard([this] { Export(); }));
    connect(importButton, &QPushButton::clicked, this, Guard([this] { Import(); }));
    // textEdited fires on typing but not on setText, so showing a ladder does not write its name
    // back. The cleaned name goes to the working copy while the field keeps what was typed.
    connect(Name, &QLineEdit::textEdited, this,
            [this](const QString& name) { edited_.Name = CleanLadderName(name.toStdString()); });
    connect(Belts, &QListWidget::currentRowChanged, this, Guard([this] { ShowBelt(); }));
    connect(add, &QPushButton::clicked, this, Guard([this] { AddBelt(); }));
    connect(remove, &QPushButton::clicked, this, Guard([this] { RemoveBelt(); }));
    connect(up, &QPushButton::clicked, this, Guard([this] { MoveBelt(-1); }));
    connect(down, &QPushButton::clicked, this, Guard([this] { MoveBelt(1); }));
    connect(BeltName, &QComboBox::currentTextChanged, this, Guard([this] { TakeBelt(); }));
    for (QSpinBox* spin : {Questions, Seconds, PassMark})
        connect(spin, &QSpinBox::valueChanged, this, Guard([this] { TakeBelt(); }));
    connect(SeriesButton, &QPushButton::clicked, this, Guard([this] { ChooseSeries(); }));
    connect(SaveButton, &QPushButton::clicked, this, Guard([this] { Save(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last: it fills the widgets made above and counts on the connections to show the belts.
    ListLadders(shown);
}

TLadderDialog::~TLadderDialog() = default;

// Reads the ladders again and shows the one named select, or the first when none has that name.
// The working copy is replaced, so edits not saved by then are lost.
void TLadderDialog::ListLadders(const std::string& select) {
    // The :: reaches the function; inside the class, Ladders is the combo box.
    ladders_ = ::Ladders();
    filling_ = true;
    Ladders->clear();
    int index = 0;
    for (std::size_t i = 0; i < ladders_.size(); ++i) {
        Ladders->addItem(CoreText(ladders_[i].Name));
        if (ladders_[i].Name == select)
            index = int(i);
    }
    Ladders->setCurrentIndex(index);
    // Must be cleared before ShowLadder, which does nothing while it is set.
    filling_ = false;
    ShowLadder(index);
}

// Compares the whole working copy with the ladder it was taken from, so an edit undone by hand no
// longer counts. The bounds are checked first because shown_ may not point at a ladder.
bool TLadderDialog::Unsaved() const {
    return shown_ >= 0 && shown_ < int(ladders_.size()) &&
           !(edited_ == ladders_[std::size_t(shown_)]);
}

// Returns true when the caller may go on, at once if nothing was edited. Settled gets Save to run
// according to the answer.
bool TLadderDialog::SettleEdits() {
    if (!Unsaved())
        return true;
    std::string name = CleanLadderName(edited_.Name);
    // With the name field emptied, the question uses the name the ladder had when it was shown.
    if (name.empty())
        name = ladders_[std::size_t(shown_)].Name;
    const QString question =
        QStringLiteral("Enregistrer les modifications de l'échelle « %1 »\u202F?")
            .arg(CoreText(name));
    return Settled(UnsavedQuestion().AskQuestion(question, this), [this] { Save(); });
}

// The close button comes here, and so do Escape and the window's own close box, since QDialog
// sends them to reject. The dialog stays open when SettleEdits returns false.
void TLadderDialog::reject() {
    if (SettleEdits())
        QDialog::reject();
}

void TLadderDialog::ChooseLadder(int index) {
    if (filling_ || index < 0 || index >= int(ladders_.size()) || index == shown_)
        return;
    // Kept by name, not by index: saving inside SettleEdits reloads ladders_, and the same index
    // may then be another ladder.
    const std::string chosen = ladders_[std::size_t(index)].Name;
    if (!SettleEdits()) {
        // The box already shows the new choice, so it is put back on the ladder still being
        // edited.
        filling_ = true;
        Ladders->setCurrentIndex(shown_);
        filling_ = false;
        return;
    }
    // A save lists the ladders again, with the one saved among them.
    ListLadders(chosen);
}

void TLadderDialog::ShowLadder(int index) {
    if (filling_ || index < 0 || index >= int(ladders_.size()))
        return;
    // shown_ and edited_ change together, since Unsaved compares the one with the ladder at the
    // other.
    shown_ = index;
    edited_ = ladders_[std::size_t(index)];
    Name->setText(CoreText(edited_.Name));
    RestoreButton->setEnabled(IsOwnLadder(edited_.Name));
    ShowBelts(0);
}

void TLadderDialog::ShowBelts(int select) {
    filling_ = true;
    Belts->clear();
    for (const TBelt& belt : edited_.Belts)
        Belts->addItem(new QListWidgetItem(BeltMark(belt.Name), CoreText(belt.Name)));
    filling_ = false;
    // The row is brought back within the list: after removing the last of 4 belts, select is 3 and
    // the count 3, so row 2 is chosen. An empty list gives -1, no selection.
    Belts->setCurrentRow(std::min(select, Belts->count() - 1));
    // Called directly as well, because setCurrentRow sends no signal when the row does not change,
    // as with an empty list.
    ShowBelt();
}

// The pointer goes into edited_.Belts: it holds only until a belt is added or removed or the
// working copy is replaced. Null when no row is selected.
TBelt* TLadderDialog::Current() {
    const int row = Belts->currentRow();
    if (row < 0 || row >= int(edited_.Belts.size()))
        return nullptr;
    return &edited_.Belts[std::size_t(row)];
}

void TLadderDialog::ShowBelt() {
    if (filling_)
        return;
    const TBelt* belt = Current();
    for (QWidget* control :
         std::initializer_list<QWidget*>{BeltName, Questions, Seconds, PassMark, SeriesButton})
        control->setEnabled(belt != nullptr);
    if (!belt)
        return;
    // Each setter below sends a signal that leads to TakeBelt. Without the flag, the first one
    // would write the previous belt's values, still in the other controls, into this belt.
    filling_ = true;
    BeltName->setCurrentText(CoreText(belt->Name));
    Questions->setValue(belt->Questions);
    Seconds->setValue(belt->Seconds);
    // The maximum goes first, or the value would be cut to the previous belt's: coming from a belt
    // of 10 questions, a mark of 18 out of 20 would show as 10.
    PassMark->setMaximum(belt->Questions);
    PassMark->setValue(belt->PassMark);
    Series->setText(SeriesSummary(belt->Series));
    filling_ = false;
}

void TLadderDialog::TakeBelt() {
    TBelt* belt = Current();
    if (filling_ || !belt)
        return;
    belt->Name = CleanName(BeltName->currentText().toStdString(), MaxBeltNameBytes);
    belt->Questions = Questions->value();
    belt->Seconds = Seconds->value();
    // Keeps the mark within the number of questions: going from 20 questions to 15 with a mark of
    // 18 lowers the box to 15, and that is the value stored next.
    PassMark->setMaximum(belt->Questions);
    belt->PassMark = PassMark->value();
    if (QListWidgetItem* item = Belts->currentItem()) {
        item->setText(CoreText(belt->Name));
        item->setIcon(BeltMark(belt->Name));
    }
}

// The new belt is a copy of the selected one, with its questions, time, mark and series, placed
// just after it; with no selection it goes first, as the row is then -1.
void TLadderDialog::AddBelt() {
    if (edited_.Belts.size() >= MaxBelts)
        return;
    TBelt belt;
    if (const TBelt* current = Current())
        belt = *current;
    // A name the ladder does not hold yet: a pupil's belts are known by name.
    belt.Name = "nouvelle";
    // Tries "nouvelle", then "nouvelle 2", "nouvelle 3" and so on until no belt has the name.
    // MaxBelts bounds the list, so the search ends.
    for (int number = 2;
         std::ranges::any_of(edited_.Belts, [&](const TBelt& b) { return b.Name == belt.Name; });
         ++number)
        belt.Name = "nouvelle " + std::to_string(number);
    const int at = Belts->currentRow() + 1;
    edited_.Belts.insert(edited_.Belts.begin() + at, belt);
    ShowBelts(at);
}

void TLadderDialog::RemoveBelt() {
    const int row = Belts->currentRow();
    if (row < 0 || edited_.Belts.size() <= 1) // a ladder has a belt at least
        return;
    edited_.Belts.erase(edited_.Belts.begin() + row);
    // The same row is asked for, which now holds the next belt; ShowBelts falls back to the last
    // one if there is none.
    ShowBelts(row);
}

// by is -1 for up and 1 for down; a move past either end does nothing. The selection follows the
// belt, so pressing again moves the same one further.
void TLadderDialog::MoveBelt(int by) {
    const int row = Belts->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= int(edited_.Belts.size()))
        return;
    std::swap(edited_.Belts[std::size_t(row)], edited_.Belts[std::size_t(to)]);
    ShowBelts(to);
}

void TLadderDialog::ChooseSeries() {
    TBelt* belt = Current();
    if (!belt)
        return;
    // The dialog works on a copy, so the belt is changed only once the choice is accepted, and
    // then with the normalised series.
    TSeriesSettings series = belt->Series;
    if (!EditSeries(series))
        return;
    belt->Series = Normalised(series);
    Series->setText(SeriesSummary(belt->Series));
}

void TLadderDialog::Save() {
    std::vector<std::string> names;
    // The checks come before SaveLadder, so a ladder with an empty or repeated belt name, or
    // without a name of its own, throws before anything is saved.
    for (const TBelt& belt : edited_.Belts) {
        if (belt.Name.empty() || std::ranges::find(names, belt.Name) != names.end())
            throw EPlatformError(QStringLiteral("Chaque ceinture doit avoir un nom à elle"));
        names.push_back(belt.Name);
    }
    if (CleanLadderName(edited_.Name).empty())
        throw EPlatformError(QStringLiteral("L'échelle doit avoir un nom"));
    SaveLadder(edited_);
    const std::string name = CleanLadderName(edited_.Name);
    Note->setText(QStringLiteral("« %1 » enregistrée").arg(CoreText(name)));
    Note->show();
    // Reloading replaces the working copy with the ladder as stored and selects it under its
    // cleaned name.
    ListLadders(name);
}

// Removes the saved ladder of this name, then shows what the list now holds under it, or the first
// ladder if the name is gone. Edits in progress are dropped with it.
void TLadderDialog::Restore() {
    const std::string name = edited_.Name;
    RemoveSavedLadder(name);
    ListLadders(name);
}

void TLadderDialog::Export() {
    // A slash would be read as a folder in the suggested file name: "CM1/CM2" becomes "CM1-CM2".
    ExportDialog.FileName = CoreText(edited_.Name).replace(QLatin1Char('/'), QLatin1Char('-'));
    if (!ChooseFile(ExportDialog))
        return;
    // Writes the working copy, edits not yet saved included.
    WriteLadderFile(ExportDialog.FileName, edited_);
}

void TLadderDialog::Import() {
    if (!ChooseFile(ImportDialog))
        return;
    const QString path = ImportDialog.FileName;
    const TLadderReading reading = ReadLadderFile(path);
    // Only the working copy changes: shown_ still points at the ladder selected before, so an
    // imported ladder that differs from it counts as unsaved, and closing asks about it. If the
    // reading throws, the edits in progress stay.
    edited_ = reading.Ladder;
    Name->setText(CoreText(edited_.Name));
    ShowBelts(0);
    const QString note = LadderImportNote(path, reading);
    Note->setText(note.isEmpty()
                      ? QStringLiteral("« %1 » importé\u202F: enregistrez pour le garder")
                            .arg(CoreText(edited_.Name))
                      : note);
    Note->show();
}
