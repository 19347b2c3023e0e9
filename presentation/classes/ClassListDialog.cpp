/*
 * Runs the window where a class is chosen, edited, printed and reviewed, working on copies of the
 * class files held in files_. A combo box entry goes through FileIndex to its file: Shown gives
 * that file whatever its state, Editable only when it is usable, and the methods that change
 * pupils or ladder start from Editable. An edit changes the copy, is written by Save and is then
 * redrawn by ShowClass. ListClasses replaces files_, so no pointer from Shown or Editable may be
 * used after it. While filling_ is set, the combo boxes' handlers return at once. Refusals are
 * thrown as EPlatformError from handlers wrapped in Guard.
 */
#include "ClassListDialog.h"
#include "CoreText.h"

#include "AdaptedDisplayDialog.h"
#include "AdaptedText.h"
#include "BeltColours.h"
#include "ClassImport.h"
#include "ClassPrinting.h"
#include "ClassReviewDialog.h"
#include "ErrorReport.h"
#include "Errors.h"
#include "FileNames.h"
#include "LadderDialog.h"
#include "LadderFiles.h"
#include "ModuleLoading.h"
#include "Modules.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

// The order is that of the header labels given in the constructor. kColumns is the count and must
// stay last, so a new column goes before it with its label at the same place.
enum TColumn { kFirstName, kLastName, kBelt, kLastTest, kDue, kProfile, kColumns };

// Auto-default is turned off because a QDialog would otherwise let Enter, typed in a name field,
// click a button as well as send returnPressed.
QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// Starts hidden, so an empty label takes no room in the column: whoever sets the text must also
// show it.
QLabel* NoteLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText); // names and files' names are never markup
    label->setWordWrap(true);
    label->hide();
    return label;
}

// The flags leave out ItemIsEditable but keep the cell selectable, since "Retirer" and "Affichage
// adapté…" work from the selected rows.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// "jaune : 16 sur 20, le 09/03/2026"
QString LastTestText(const TPupil& pupil) {
    // LastTest is empty for a pupil without a test, so it must be checked before it is
    // dereferenced below.
    if (!pupil.LastTest)
        return QStringLiteral("—");
    const TBeltTest& test = *pupil.LastTest;
    return QStringLiteral("%1\u202F: %2 sur %3, le %4")
        .arg(CoreText(test.Belt))
        .arg(test.Right)
        .arg(test.Questions)
        .arg(CoreText(FrenchDayText(test.Day)));
}

// How the print module shows its errors: in the window's report.
void ShowInReport(const QString& text) {
    ErrorReport().Show(text);
}

// Only the text for many has a %1 to fill: the text for one spells out its own 1. With "1 élève
// ajouté" and "%1 élèves ajoutés", a count of 3 gives "3 élèves ajoutés".
QString Counted(qsizetype count, const char* one, const char* many) {
    return count == 1 ? QString::fromUtf8(one) : QString::fromUtf8(many).arg(count);
}

} // namespace

// The settings, clock and random source are kept by reference and must outlive the dialog. The
// order of the body matters at its end: the ladders are listed and all the controls built before
// ListClasses draws the first class.
TClassListDialog::TClassListDialog(TSettings& settings, const TDayClock& days,
                                   TRandomSource& random, TDialogBackend* fileDialogs,
                                   QWidget* parent)
    : QDialog(parent), ImportDialog(TFileDialog::TMode::Open, this, fileDialogs),
      settings_(settings), days_(days), random_(random), fileDialogs_(fileDialogs) {
    setObjectName(QStringLiteral("MaClasse"));
    setWindowTitle(QStringLiteral("Ma classe"));
    ImportDialog.Filter = QStringLiteral("Listes d'élèves|*.csv *.txt *.tsv|Tous les fichiers|*");
    ImportDialog.Title = QStringLiteral("Importer une liste d'élèves");

    Classes = new QComboBox(this);
    Classes->setObjectName(QStringLiteral("ClasseChoix"));
    Classes->setAccessibleName(QStringLiteral("Classe"));
    Classes->setMinimumContentsLength(16);
    NewClassName = new QLineEdit(this);
    NewClassName->setObjectName(QStringLiteral("ClasseNouveauNom"));
    NewClassName->setPlaceholderText(QStringLiteral("Nom d'une nouvelle classe"));
    // The limit is in bytes but the field counts characters, and "é" takes two bytes in UTF-8.
    // This only bounds the typing: NewClass gives the byte limit to CleanName.
    NewClassName->setMaxLength(int(MaxClassNameBytes));
    NewClassButton = Button(QStringLiteral("Nouvelle classe"), "ClasseNouvelle", this);
    RenameButton = Button(QStringLiteral("Renommer la classe…"), "ClasseRenommer", this);
    RemoveClassButton = Button(QStringLiteral("Supprimer la classe…"), "ClasseSupprimer", this);
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(Classes, 1);
    classRow->addWidget(RenameButton);
    classRow->addWidget(RemoveClassButton);
    auto* newClassRow = new QHBoxLayout;
    newClassRow->addWidget(NewClassName, 1);
    newClassRow->addWidget(NewClassButton);
    newClassRow->addStretch(1);

    LadderChoice = new QComboBox(this);
    LadderChoice->setObjectName(QStringLiteral("ClasseEchelle"));
    LadderChoice->setAccessibleName(QStringLiteral("Ceintures"));
    LaddersButton =
        Button(QStringLiteral("Modifier les ceintures…"), "ClasseModifierEchelles", this);
    auto* ladderRow = new QHBoxLayout;
    ladderRow->addWidget(LadderChoice, 1);
    ladderRow->addWidget(LaddersButton);
    // Must come before ListClasses, since ShowClass looks for the class's ladder in ladders_ and
    // selects its entry here.
    ListLadders();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Classe\u202F:"), classRow);
    form->addRow(QString(), newClassRow);
    form->addRow(QStringLiteral("Ceintures\u202F:"), ladderRow);

    Problem = NoteLabel("ClasseProbleme", this);
    QPalette warning = Problem->palette();
    warning.setColor(QPalette::WindowText, QColor(0xa0, 0x10, 0x10));
    Problem->setPalette(warning);

    Pupils = new QTableWidget(0, kColumns, this);
    Pupils->setObjectName(QStringLiteral("ClasseEleves"));
    Pupils->setAccessibleName(QStringLiteral("Élèves"));
    Pupils->setHorizontalHeaderLabels({QStringLiteral("Prénom"), QStringLiteral("Nom"),
                                       QStringLiteral("Ceinture"), QStringLiteral("Dernier test"),
                                       QStringLiteral("À revoir"), QStringLiteral("Affichage")});
    Pupils->setSelectionBehavior(QAbstractItemView::SelectRows);
    Pupils->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Pupils->verticalHeader()->hide();
    // This sets the mode of every column, so it must come before the call that gives kProfile a
    // mode of its own, or it would undo it.
    Pupils->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Pupils->horizontalHeader()->setStretchLastSection(true);
    // A profile's summary takes the room left, cut short if need be: whole in its tooltip.
    Pupils->horizontalHeader()->setSectionResizeMode(kProfile, QHeaderView::Stretch);
    Pupils->setMinimumSize(640, 300);

    FirstName = new QLineEdit(this);
    FirstName->setObjectName(QStringLiteral("ClassePrenom"));
    FirstName->setPlaceholderText(QStringLiteral("Prénom"));
    FirstName->setMaxLength(int(MaxPupilNameBytes));
    LastName = new QLineEdit(this);
    LastName->setObjectName(QStringLiteral("ClasseNom"));
    LastName->setPlaceholderText(QStringLiteral("Nom (facultatif)"));
    LastName->setMaxLength(int(MaxPupilNameBytes));
    AddButton = Button(QStringLiteral("Ajouter"), "ClasseAjouter", this);
    RemoveButton = Button(QStringLiteral("Retirer"), "ClasseRetirer", this);
    ImportButton = Button(QStringLiteral("Importer…"), "ClasseImporter", this);
    ProfileButton = Button(QStringLiteral("Affichage adapté…"), "ClasseAffichage", this);
    auto* editRow = new QHBoxLayout;
    editRow->addWidget(FirstName, 1);
    editRow->addWidget(LastName, 1);
    editRow->addWidget(AddButton);
    editRow->addSpacing(16);
    editRow->addWidget(RemoveButton);
    editRow->addWidget(ImportButton);
    editRow->addWidget(ProfileButton);
    Note = NoteLabel("ClasseNoteImport", this);
    DiplomasButton = Button(QStringLiteral("Imprimer les diplômes…"), "ClasseDiplomes", this);
    BeltSheetsButton =
        Button(QStringLiteral("Imprimer la ceinture…"), "ClasseImprimerCeinture", this);
    ReviewButton = Button(QStringLiteral("Ce que la classe doit revoir"), "ClasseARevoir", this);
    auto* classRowButtons = new QHBoxLayout;
    classRowButtons->addWidget(DiplomasButton);
    classRowButtons->addWidget(BeltSheetsButton);
    classRowButtons->addWidget(ReviewButton);
    classRowButtons->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    CloseButton = buttons->addButton(QStringLiteral("Fermer"), QDialogButtonBox::RejectRole);
    CloseButton->setObjectName(QStringLiteral("ClasseFermer"));
    // Enter adds a pupil or makes a class: it must not close the list as well.
    CloseButton->setAutoDefault(false);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(Problem);
    column->addWidget(Pupils, 1);
    column->addLayout(editRow);
    column->addWidget(Note);
    column->addLayout(classRowButtons);
    column->addWidget(buttons);

    // This signal also comes when the code changes the index, which is why ListClasses sets
    // filling_ while it fills the box.
    connect(Classes, &QComboBox::currentIndexChanged, this,
            Guard([this] { Choose(Classes->currentIndex()); }));
    // activated comes only from the user's choice, so selecting the class's ladder in ShowClass
    // does not write the class again.
    connect(LadderChoice, &QComboBox::activated, this,
            Guard([this] { ChooseLadder(LadderChoice->currentIndex()); }));
    connect(NewClassButton, &QPushButton::clicked, this, Guard([this] { NewClass(); }));
    connect(NewClassName, &QLineEdit::returnPressed, this, Guard([this] { NewClass(); }));
    connect(RenameButton, &QPushButton::clicked, this, Guard([this] { RenameClass(); }));
    connect(RemoveClassButton, &QPushButton::clicked, this, Guard([this] { RemoveClass(); }));
    connect(AddButton, &QPushButton::clicked, this, Guard([this] { AddPupil(); }));
    connect(FirstName, &QLineEdit::returnPressed, this, Guard([this] { AddPupil(); }));
    connect(LastName, &QLineEdit::returnPressed, this, Guard([this] { AddPupil(); }));
    connect(RemoveButton, &QPushButton::clicked, this, Guard([this] { RemovePupils(); }));
    connect(ImportButton, &QPushButton::clicked, this, Guard([this] { ImportPupils(); }));
    connect(ProfileButton, &QPushButton::clicked, this, Guard([this] { AdaptPupil(); }));
    connect(Pupils, &QTableWidget::itemSelectionChanged, this, [this] { FollowSelection(); });
    connect(LaddersButton, &QPushButton::clicked, this, Guard([this] { EditLadders(); }));
    connect(DiplomasButton, &QPushButton::clicked, this, Guard([this] { PrintDiplomas(); }));
    connect(BeltSheetsButton, &QPushButton::clicked, this, Guard([this] { PrintBelts(); }));
    connect(ReviewButton, &QPushButton::clicked, this, Guard([this] { ShowReview(); }));
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);

    // Last, because it ends in ShowClass, which uses the table, the buttons and ladders_. If no
    // class has the saved name any more, "Aucune classe" is selected and saved instead.
    ListClasses(settings_.ChosenClass());
}

TClassListDialog::~TClassListDialog() = default;

// The pointer leads into files_ and holds only until the next ListClasses. The file may be
// unusable: use Editable before changing anything.
const TClassFile* TClassListDialog::Shown() const {
    const int index = FileIndex(Classes->currentIndex());
    if (index < 0)
        return nullptr;
    return &files_[std::size_t(index)];
}

// With two files, entries 1 and 2 give 0 and 1. Entry 0, and the -1 of an empty combo box, fall
// below zero and give -1, so a result that is not negative can index files_ directly.
int TClassListDialog::FileIndex(int entry) const {
    // "Aucune classe" stands first: the files follow it in their order.
    const int index = entry - 1;
    return index >= 0 && index < int(files_.size()) ? index : -1;
}

// Casting const away is sound here: this method is not const, so the files_ that Shown points into
// is not either.
TClassFile* TClassListDialog::Editable() {
    auto* file = const_cast<TClassFile*>(Shown());
    return file && file->Usable() ? file : nullptr;
}

// Reads the class files again and selects the class of that name, so a caller that has made,
// renamed or set aside a file needs only to pass the name to show next.
void TClassListDialog::ListClasses(const QString& chosen) {
    files_ = ClassFiles();
    // Clearing the box and adding its first entry both change the current index. Without the flag,
    // Choose would run on a half-filled list and overwrite the saved class with none.
    filling_ = true;
    Classes->clear();
    // Without a class the practice asks for a prénom typed: that choice stays offered.
    Classes->addItem(QStringLiteral("Aucune classe"));
    // Entry 0 is "Aucune classe", which stays selected when no file has the chosen name.
    int index = 0;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const QString name = CoreText(files_[i].List.Name);
        Classes->addItem(files_[i].Usable() ? name
                                            : name + QStringLiteral(" (fichier inutilisable)"));
        // The bare name is compared, not the entry's text, so an unusable class is found in spite
        // of its suffix. The entry just added is the last one, hence count() - 1.
        if (name == chosen)
            index = Classes->count() - 1;
    }
    Classes->setCurrentIndex(index);
    filling_ = false;
    // Called by hand because the signals were ignored during the filling, and only once filling_
    // is off, since Choose would return at once otherwise.
    Choose(index);
}

// Entries stand in the order of ladders_ with "(aucune)" after them: with three ladders, 0 to 2
// are ladders and 3 is none. ShowClass and ChooseLadder both count on this. The refill loses the
// class's selection, which ShowClass then restores.
void TClassListDialog::ListLadders() {
    ladders_ = Ladders();
    filling_ = true;
    LadderChoice->clear();
    for (const TLadder& ladder : ladders_)
        LadderChoice->addItem(CoreText(ladder.Name));
    LadderChoice->addItem(QStringLiteral("(aucune)"));
    filling_ = false;
}

// Works without a usable class too: the editor then opens on the name found in the file, or on an
// empty one without a class. The ladders are read again however the dialog was closed, and the
// class is redrawn because its belts depend on them.
void TClassListDialog::EditLadders() {
    const TClassFile* file = Shown();
    TLadderDialog dialog(file ? file->List.Ladder : std::string(), settings_, fileDialogs_, this);
    dialog.exec();
    ListLadders();
    ShowClass();
}

// The index is an entry of the combo box, not a place in files_. The class is remembered by its
// name, so the choice still holds if the files come back in another order.
void TClassListDialog::Choose(int index) {
    if (filling_)
        return;
    const int file = FileIndex(index);
    settings_.SetChosenClass(file >= 0 ? CoreText(files_[std::size_t(file)].List.Name) : QString());
    ShowClass();
}

// Draws from the copy in files_ and does not read the class file again, so an edit must be in that
// copy before this is called. It handles three cases: no class, a class that cannot be used, whose
// problem is shown over an empty table, and a usable one.
void TClassListDialog::ShowClass() {
    const TClassFile* file = Shown();
    const bool editable = file && file->Usable();
    Problem->setText(file ? file->Problem : QString());
    Problem->setVisible(file && !file->Usable());
    for (QWidget* control : std::initializer_list<QWidget*>{
             RenameButton, LadderChoice, FirstName, LastName, AddButton, RemoveButton,
             DiplomasButton, BeltSheetsButton, ReviewButton})
        control->setEnabled(editable);
    RemoveClassButton->setEnabled(file != nullptr);
    // Without a class, an import makes one; a class that cannot be used takes none.
    ImportButton->setEnabled(!file || editable);
    // Emptied before the early return, so the pupils of the class shown before never stay under
    // another one. This also drops the selection: callers that want a row selected do it
    // afterwards.
    Pupils->setRowCount(0);
    FollowSelection();
    if (!editable)
        return;
    const TClassList& list = file->List;
    // Null when the class has no ladder or names one that is not found. The name in the class is
    // left as it is: only what is drawn changes.
    const TLadder* ladder = FindLadder(ladders_, list.Ladder);
    filling_ = true;
    // The ladder is an element of ladders_, so its distance from the start is its entry's number.
    // Without one, the last entry, "(aucune)", is selected.
    LadderChoice->setCurrentIndex(ladder ? int(ladder - ladders_.data())
                                         : LadderChoice->count() - 1);
    filling_ = false;
    // Parallel to list.Pupils: overview[i] goes with pupil i. The table's row i is that same
    // pupil, which lets the other methods use a row number as an index into Pupils.
    const std::vector<TPupilOverview> overview = ClassOverview(list, ladder, days_.Today());
    Pupils->setRowCount(int(list.Pupils.size()));
    for (std::size_t i = 0; i < list.Pupils.size(); ++i) {
        const TPupil& pupil = list.Pupils[i];
        const TPupilOverview& row = overview[i];
        const int r = int(i);
        Pupils->setItem(r, kFirstName, Cell(CoreText(pupil.FirstName)));
        Pupils->setItem(r, kLastName, Cell(CoreText(pupil.LastName)));
        if (!row.Belt.empty()) {
            // The colour's name is written beside its mark: never the colour alone.
            QTableWidgetItem* belt =
                Cell(row.Completed ? CoreText(row.Belt) + QStringLiteral(" (toutes obtenues)")
                                   : CoreText(row.Belt));
            belt->setIcon(BeltMark(row.Belt));
            Pupils->setItem(r, kBelt, belt);
        } else {
            Pupils->setItem(r, kBelt, Cell(QStringLiteral("—")));
        }
        Pupils->setItem(r, kLastTest, Cell(LastTestText(pupil)));
        // When the reviews have a problem the count means nothing, so a "?" stands in its place
        // and the reason goes into the tooltip.
        QTableWidgetItem* due =
            Cell(row.ReviewProblem.isEmpty() ? QString::number(row.Due) : QStringLiteral("?"));
        if (!row.ReviewProblem.isEmpty())
            due->setToolTip(row.ReviewProblem);
        Pupils->setItem(r, kDue, due);
        // Said in words: "Par défaut" would only crowd the column.
        QTableWidgetItem* profile =
            Cell(pupil.Profile.IsDefault() ? QStringLiteral("—") : ProfileSummary(pupil.Profile));
        if (!pupil.Profile.IsDefault())
            profile->setToolTip(profile->text());
        Pupils->setItem(r, kProfile, profile);
    }
    // At once, not at the next layout: a prénom just added is never shown cut.
    Pupils->resizeColumnsToContents();
}

// A profile belongs to one pupil, so the button needs exactly one selected row. ShowClass calls
// this as well, because a change of class matters even when the selection stays empty.
void TClassListDialog::FollowSelection() {
    ProfileButton->setEnabled(Editable() && Pupils->selectionModel()->selectedRows().size() == 1);
}

void TClassListDialog::Save() {
    if (TClassFile* file = Editable())
        WriteClassFile(*file);
}

// Checks filling_ as Choose does, and does nothing for a class that cannot be written.
void TClassListDialog::ChooseLadder(int index) {
    TClassFile* file = Editable();
    if (filling_ || !file)
        return;
    // "(aucune)" has the index ladders_.size(), so with three ladders an index of 3 clears the
    // name, as does -1. The class keeps the ladder's name, not its number.
    file->List.Ladder =
        index >= 0 && index < int(ladders_.size()) ? ladders_[std::size_t(index)].Name : "";
    Save();
    ShowClass();
}

// All the checks come before the file is written, and the field is cleared only after that. A
// refusal thrown on the way leaves the typed name there to be corrected. ImportPupils also calls
// this, once it has filled the field.
void TClassListDialog::NewClass() {
    const std::string name = CleanName(NewClassName->text().toStdString(), MaxClassNameBytes);
    if (name.empty())
        return;
    // files_ includes the classes that cannot be used, so they count towards the limit too.
    if (std::ssize(files_) >= MaxClasses)
        throw EPlatformError(QStringLiteral("Il y a déjà %1 classes").arg(MaxClasses));
    RefuseName(name, {});
    TClassFile file{NewClassPath(CoreText(name)), {name, {}, {}}, {}};
    // A new class starts on the first ladder. When there are none its ladder stays empty, which
    // ShowClass draws as "(aucune)".
    if (!ladders_.empty())
        file.List.Ladder = ladders_.front().Name;
    WriteClassFile(file);
    NewClassName->clear();
    // Reading the list again puts the class at its place among the others, and passing its name
    // makes it the one on screen.
    ListClasses(CoreText(name));
}

// Turns the reason from ClassNameRefusal, empty when the name is accepted, into an exception, so a
// caller simply goes on when this returns.
void TClassListDialog::RefuseName(const std::string& name, const QString& own) const {
    if (const QString refusal = ClassNameRefusal(name, files_, own); !refusal.isEmpty())
        throw EPlatformError(refusal);
}

void TClassListDialog::RenameClass() {
    const TClassFile* file = Editable();
    if (!file)
        return;
    const QString now = CoreText(file->List.Name);
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("ClasseNouveauNomDemande"));
    ask.setWindowTitle(QStringLiteral("Renommer la classe"));
    ask.setLabelText(QStringLiteral("Nouveau nom de la classe « %1 »\u202F:").arg(now));
    ask.setTextValue(now);
    // QInputDialog has no setter for the length of its text, so its field is looked up among its
    // children.
    if (auto* field = ask.findChild<QLineEdit*>())
        field->setMaxLength(int(MaxClassNameBytes)); // as the new class's field
    ask.setOkButtonText(QStringLiteral("Renommer"));
    ask.setCancelButtonText(QStringLiteral("Annuler"));
    if (ask.exec() != QDialog::Accepted)
        return;
    const std::string name = CleanName(ask.textValue().toStdString(), MaxClassNameBytes);
    RefuseName(name, file->Path);
    // Compared after cleaning, so a name that comes out the same neither touches the file nor
    // reloads the list.
    if (name == file->List.Name)
        return;
    RenameClassFile(*file, name);
    // file points into files_, which this call replaces, so only the local name is used from here.
    ListClasses(CoreText(name));
}

// Starts from Shown, not Editable, so that a class whose file cannot be used can still be removed.
void TClassListDialog::RemoveClass() {
    const TClassFile* file = Shown();
    if (!file)
        return;
    // Copied now because the note at the end needs the name after ListClasses has replaced the
    // file it came from.
    const QString name = CoreText(file->List.Name);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Supprimer la classe"),
                    QStringLiteral("Supprimer la classe « %1 »\u202F?\n\nElle ne sera plus dans "
                                   "la liste. Les résultats de ses élèves dans resultats.csv sont "
                                   "gardés, et son fichier est mis de côté dans le dossier "
                                   "« corbeille » des données de Zifrano.")
                        .arg(name),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("ClasseSuppression"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* remove = box.addButton(QStringLiteral("Supprimer"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel); // Enter must not remove a class
    box.setEscapeButton(cancel);
    box.exec();
    // Compared with the button itself, so that Escape or closing the box counts as a refusal.
    if (box.clickedButton() != remove)
        return;
    // Done before anything changes on screen: if it throws, the class stays listed and chosen.
    const QString aside = SetClassFileAside(file->Path);
    const QString path = file->Path;
    // files_ still holds the class just set aside, so the search skips its path. Of CE1, CE2 and
    // CM1, removing CE1 shows CE2, and removing CM1 shows CE1.
    const auto left = std::ranges::find_if(
        files_, [&path](const TClassFile& other) { return other.Path != path; });
    ListClasses(left != files_.end() ? CoreText(left->List.Name) : QString());
    // Both texts go into one arg call, which fills the places together: a "%2" within a class's
    // name is not taken for a place to fill.
    Note->setText(QStringLiteral("La classe « %1 » est supprimée\u202F: son fichier est gardé "
                                 "dans « %2 »")
                      .arg(name, DisplayFileName(QDir::toNativeSeparators(aside))));
    Note->show();
}

void TClassListDialog::AddPupil() {
    TClassFile* file = Editable();
    if (!file)
        return;
    // The :: is needed because this method hides the free function of the same name, which does
    // the adding and returns null when it adds nothing.
    const TPupil* added =
        ::AddPupil(file->List, FirstName->text().toStdString(), LastName->text().toStdString());
    if (!added) {
        // A full class is worth an error. Any other refusal, such as a field not filled in, is
        // passed over quietly and the fields keep their text.
        if (file->List.Pupils.size() >= MaxPupils)
            throw EPlatformError(QStringLiteral("Une classe a au plus %1 élèves").arg(MaxPupils));
        return;
    }
    // Copied before the sort, which moves the pupils about and would leave the pointer on someone
    // else.
    const std::string name = added->FirstName;
    // Sorted before saving, so that the file, the list in memory and the table's rows keep one
    // order.
    SortPupils(file->List);
    Save();
    FirstName->clear();
    LastName->clear();
    FirstName->setFocus();
    ShowClass();
    // The sort has moved the pupil, so they are found again by prénom, and their place in the list
    // is their row.
    const auto at = std::ranges::find_if(
        file->List.Pupils, [&name](const TPupil& pupil) { return pupil.FirstName == name; });
    Pupils->selectRow(int(at - file->List.Pupils.begin()));
}

void TClassListDialog::RemovePupils() {
    TClassFile* file = Editable();
    if (!file)
        return;
    // The rows are taken before the question is asked, and each is an index into Pupils, since
    // ShowClass fills the table in that order.
    std::set<int> rows;
    for (const QModelIndex& index : Pupils->selectionModel()->selectedRows())
        rows.insert(index.row());
    if (rows.empty() || !ConfirmRemoval(*file, rows))
        return;
    // The list is rebuilt rather than erased in place, so the row numbers stay right throughout:
    // taking rows 1 and 3 from five pupils keeps 0, 2 and 4. The old list, with its moved-out
    // pupils, is replaced just below.
    std::vector<TPupil> kept;
    for (std::size_t i = 0; i < file->List.Pupils.size(); ++i)
        if (!rows.contains(int(i)))
            kept.push_back(std::move(file->List.Pupils[i]));
    file->List.Pupils = std::move(kept);
    Save();
    ShowClass();
}

// rows must not be empty, since the first one is read to name a single pupil. RemovePupils checks
// this before calling.
bool TClassListDialog::ConfirmRemoval(const TClassFile& file, const std::set<int>& rows) {
    const bool one = rows.size() == 1;
    const QString question =
        one ? QStringLiteral("Retirer %1 de la classe\u202F?")
                  .arg(CoreText(file.List.Pupils.at(std::size_t(*rows.begin())).FirstName))
            : QStringLiteral("Retirer ces %1 élèves de la classe\u202F?").arg(rows.size());
    const QString kept = one ? QStringLiteral("Ses résultats dans resultats.csv et son fichier "
                                              "de révisions sont gardés.")
                             : QStringLiteral("Leurs résultats dans resultats.csv et leurs "
                                              "fichiers de révisions sont gardés.");
    QMessageBox box(QMessageBox::Question, QStringLiteral("Retirer"),
                    question + QStringLiteral("\n\n") + kept, QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("ClasseRetrait"));
    box.setTextFormat(Qt::PlainText); // a prénom is never markup
    QPushButton* remove = box.addButton(QStringLiteral("Retirer"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel); // Enter must not take pupils out of the class
    box.setEscapeButton(cancel);
    box.exec();
    // True only for the button itself: Escape and closing the box keep the pupils.
    return box.clickedButton() == remove;
}

void TClassListDialog::ImportPupils() {
    if (!ChooseFile(ImportDialog))
        return;
    const QString path = ImportDialog.FileName;
    // Read before a class is made for it, so a file whose reading throws leaves no empty class
    // behind.
    const TImportedNames imported = ImportNamesFile(path);
    // Tests Shown, so a new class is made only when there is none: an unusable one on screen is
    // left alone and stops the import at the check below.
    if (!Shown()) {
        // NewClass takes its name from this field. Only the last extension is dropped: "CE2.A.csv"
        // gives "CE2.A".
        NewClassName->setText(QFileInfo(path).completeBaseName());
        NewClass();
    }
    // Asked for only now, because NewClass replaces files_. It is null if no class was made, and
    // the import then ends.
    TClassFile* file = Editable();
    if (!file)
        return;
    qsizetype added = 0;
    qsizetype known = 0;
    qsizetype full = 0;
    for (const TImportedName& name : imported.Names) {
        // Both names must match, and the pupils added by earlier lines are searched too. If Lina
        // is in the class and the file has Lina, Tom and Tom again, one is added and two are
        // already known.
        const bool there = std::ranges::any_of(file->List.Pupils, [&name](const TPupil& pupil) {
            return pupil.FirstName == name.FirstName && pupil.LastName == name.LastName;
        });
        if (there)
            ++known;
        else if (::AddPupil(file->List, name.FirstName, name.LastName))
            ++added;
        else
            ++full;
    }
    // Sorted, saved and drawn once after the loop rather than for each name.
    SortPupils(file->List);
    Save();
    ShowClass();
    // The number added is always told, even when it is 0, while the other counts appear only when
    // there is something to say.
    QStringList parts{Counted(added, "1 élève ajouté", "%1 élèves ajoutés")};
    if (known > 0)
        parts << Counted(known, "1 déjà dans la classe", "%1 déjà dans la classe");
    if (imported.Skipped > 0)
        parts << Counted(imported.Skipped, "1 ligne sans prénom ignorée",
                         "%1 lignes sans prénom ignorées");
    if (full > 0)
        parts << Counted(full, "1 de trop pour la classe", "%1 de trop pour la classe");
    Note->setText(QStringLiteral("« %1 »\u202F: ").arg(QFileInfo(path).fileName()) +
                  parts.join(QStringLiteral(", ")));
    Note->show();
}

void TClassListDialog::AdaptPupil() {
    TClassFile* file = Editable();
    const QModelIndexList rows = Pupils->selectionModel()->selectedRows();
    if (!file || rows.size() != 1)
        return;
    const int row = rows.front().row();
    // A reference into the class's own list, so assigning the new profile below changes what Save
    // writes. Nothing may add or remove pupils while the dialog is open.
    TPupil& pupil = file->List.Pupils.at(std::size_t(row));
    TAdaptedDisplayDialog dialog(pupil.Profile, UsualQuestionFace(), this);
    dialog.setWindowTitle(QStringLiteral("Affichage adapté — %1").arg(CoreText(pupil.FirstName)));
    // An unchanged profile is treated like a cancel, which spares writing the file.
    if (dialog.exec() != QDialog::Accepted || dialog.Profile() == pupil.Profile)
        return;
    pupil.Profile = dialog.Profile();
    Save();
    ShowClass();
    // ShowClass has emptied the table and its selection. The same row is still right, since a
    // profile does not change the pupils' order.
    Pupils->selectRow(row);
}

void TClassListDialog::PrintDiplomas() {
    TClassFile* file = Editable();
    if (!file)
        return;
    const std::vector<TDiploma> diplomas = DiplomasToPrint(file->List);
    if (diplomas.empty()) {
        Note->setText(QStringLiteral("Aucun diplôme à imprimer\u202F: aucune ceinture obtenue "
                                     "depuis la dernière impression"));
        Note->show();
        return;
    }
    const auto print = ModuleEntry<TPrintDiplomasEntry>(kPrintModule, kPrintDiplomasEntry);
    // The belts are marked only when the printing reports success, so after a failure or a cancel
    // the same diplomas are offered again. The marks must then be saved, or they would be lost
    // with the window.
    if (!print(diplomas, this, ShowInReport))
        return;
    MarkDiplomasPrinted(file->List);
    Save();
    Note->setText(Counted(qsizetype(diplomas.size()), "1 diplôme imprimé", "%1 diplômes imprimés"));
    Note->show();
}

void TClassListDialog::PrintBelts() {
    const TClassFile* file = Editable();
    if (!file)
        return;
    // A class without a ladder gets no sheets, and so the same note as one whose pupils have no
    // belt left to take.
    const TLadder* ladder = FindLadder(ladders_, file->List.Ladder);
    const std::vector<TWorksheetSheet> sheets =
        ladder ? BeltSheets(file->List, *ladder, random_) : std::vector<TWorksheetSheet>();
    if (sheets.empty()) {
        Note->setText(QStringLiteral("Aucune ceinture à imprimer\u202F: la classe n'a pas "
                                     "d'élève qui ait une ceinture à passer"));
        Note->show();
        return;
    }
    const auto print = ModuleEntry<TPrintSheetsEntry>(kPrintModule, kPrintSheetsEntry);
    // Unlike the diplomas, nothing is recorded in the class afterwards, so a sheet can be printed
    // again at will, with new draws.
    print(sheets, this, ShowInReport);
}

void TClassListDialog::ShowReview() {
    const TClassFile* file = Editable();
    if (!file)
        return;
    int unread = 0;
    // Must run before the dialog is built, because it sets unread, the number of pupils whose
    // reviews could not be read.
    std::vector<TReviewGroup> groups = ClassReviewOf(file->List, days_.Today(), unread);
    TClassReviewDialog dialog(CoreText(file->List.Name), std::move(groups), unread, fileDialogs_,
                              this);
    dialog.exec();
}
