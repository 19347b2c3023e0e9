#include "Unit1.h"
#include "ui_Unit1.h"

#include "CapNote.h"
#include "ClassListDialog.h"
#include "ClassSeance.h"
#include "ClassroomKeys.h"
#include "CoreText.h"
#include "Creation.h"
#include "EdgeLayout.h"
#include "ErrorReport.h"
#include "Errors.h"
#include "ExerciseFileWriter.h"
#include "FileCommands.h"
#include "FilePlace.h"
#include "GroupChoice.h"
#include "GroupClassSeance.h"
#include "GroupSeanceRun.h"
#include "GroupSeanceScreens.h"
#include "ModuleLoading.h"
#include "Modules.h"
#include "PracticeChoice.h"
#include "PracticeDialog.h"
#include "PracticeWindow.h"
#include "QuestionSources.h"
#include "RefitOnResize.h"
#include "ResultsFile.h"
#include "SeanceDialog.h"
#include "SeanceRun.h"
#include "SeanceScreens.h"
#include "Series.h"
#include "SettingsNote.h"
#include "SettingsRules.h"
#include "SpinEdit.h"
#include "SystemVoice.h"
#include "Voice.h"
#include "VoiceDialog.h"
#include "VoiceNote.h"
#include "WindowSettling.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTimer>

TForm1::TForm1(const TFormServices& services, QWidget* parent)
    : QMainWindow(parent), SaveDialog1(TFileDialog::TMode::Save, this, services.FileDialogs),
      OpenDialog1(TFileDialog::TMode::Open, this, services.FileDialogs),
      ui_(std::make_unique<Ui::TForm1>()),
      random_(services.Random ? services.Random : &clockRandom_),
      unguessable_(services.Random ? services.Random : &systemRandom_),
      fileDialogs_(services.FileDialogs),
      seanceClock_(services.Clock ? services.Clock : &steadyClock_),
      days_(services.Days ? services.Days : &localDays_),
      classOnLoopback_(services.ClassOnLoopback), voice_(services.Voice) {
    ui_->setupUi(this);
    InstallEdgeLayouts(this);
    const Ui::TForm1& u = *ui_;
    kinds_ = {
        {{
            {u.CheckBox1, u.RadioButton1, u.RadioButton2, u.SpinEdit1, u.SpinEdit2, u.SpinEdit9},
            {u.CheckBox2, u.RadioButton3, u.RadioButton4, u.SpinEdit3, u.SpinEdit4, u.SpinEdit10},
            {u.CheckBox3, u.RadioButton5, u.RadioButton6, u.SpinEdit5, u.SpinEdit6, u.SpinEdit11},
            {u.CheckBox4, u.RadioButton7, u.RadioButton8, u.SpinEdit7, u.SpinEdit8, u.SpinEdit12},
        }},
        {u.CheckBox4, u.RadioButton9, u.RadioButton10, u.SpinEdit13, u.SpinEdit14, u.SpinEdit12},
        u.CheckBoxMelanger,
        u.CheckBoxSansDoublon};
    creationTab_ = {u.TabSheet1, u.Button2, u.Button5,  u.CheckBox5,
                    u.Button4,   u.Panel1,  {u.Label15}};
    fileTab_ = {u.TabSheet2,           u.Button7, u.Button9, u.CheckBox6, u.Button8, u.panel30,
                {u.Label16, u.Label17}};
    stepper_.emplace(Exercises, TStepperView{u.Label2, u.Label3, u.Label4, u.Label5, u.Label6,
                                             u.Label11, u.Label14, u.Label15, u.CheckBox5});
    viewer_.emplace(Viewer, TViewerView{u.Memo1, u.Label16, u.Label17, u.CheckBox6, u.Label18});
    memoRecovery_.emplace(*viewer_, Viewer, *u.Memo1->document());
    for (const TTabControls* tab : {&creationTab_, &fileTab_})
        for (QLabel* display : tab->Displays)
            RefitOnResize(display);
    capNote_.emplace(u.StatusBar1);
    // Beside the note on the limit: what "sans doublon" had to repeat.
    repeatNote_ = new QLabel(u.StatusBar1);
    repeatNote_->setObjectName(QStringLiteral("Label20"));
    repeatNote_->setTextFormat(Qt::PlainText);
    u.StatusBar1->addWidget(repeatNote_, 1);
    voiceNote_.emplace(u.StatusBar1);
    savedNote_.emplace(u.StatusBar1);
    sheetNote_.emplace(u.StatusBar1);
    SaveDialog1.DefaultExt = QStringLiteral("zfo");
    OpenDialog1.DefaultExt = QStringLiteral("zfo");
    SaveDialog1.Filter = QStringLiteral("Exercices Zifrano|*.zfo");
    // Any text file opens, one exercise a line.
    OpenDialog1.Filter = QStringLiteral("Math|*.zfo|Tous les fichiers|*");
    setWindowState(Qt::WindowMaximized);
    setAcceptDrops(true);
    addAction(u.Enregistrer1); // in no menu: its shortcut works through the window
    new TClassroomKeys(this, [this]() -> const TTabControls& { return ShownTab(); });
    // Before the wiring: the saved state is shown as it was, no reaction reworks it.
    WriteCreationSettings(kinds_, settings_.Creation());
    settingsNote_.emplace(u.StatusBar1);
    settingsNote_->Show(settings_.TakeNote()); // a settings file set aside as it was read
    WireEvents();
    FormCreate();
    if (voice_) { // the system's takes these when it is made
        TakeRememberedVoice(*voice_);
        voiceNote_->Watch(*voice_);
    }
}

TForm1::~TForm1() {
    // The memo outlives the members as a child widget: its signals reach them no more.
    disconnect(ui_->Memo1->document(), nullptr, this, nullptr);
    EndSeance(); // its windows go before the window they belong to
    practice_.reset();
}

// Connected after setupUi, so loading the design runs no reaction. Every handler goes
// through the guard, which reports a platform error and lets the program go on.
void TForm1::WireEvents() {
    const Ui::TForm1& u = *ui_;
    connect(u.Button1, &QPushButton::clicked, this, Guard([this] { Button1Click(); }));
    connect(u.Button2, &QPushButton::clicked, this, Guard([this] { Button2Click(); }));
    connect(u.Button3, &QPushButton::clicked, this, Guard([this] { Button3Click(); }));
    connect(u.Button5, &QPushButton::clicked, this, Guard([this] { Button5Click(); }));
    connect(u.CheckBox5, &QCheckBox::toggled, this, Guard([this] { CheckBox5Click(); }));
    connect(u.Button4, &QPushButton::clicked, this, Guard([this] { Button4Click(); }));
    connect(u.Button6, &QPushButton::clicked, this, Guard([this] { Button6Click(); }));
    connect(u.SpinEdit1, &TSpinEdit::changed, this, Guard([this] { SpinEdit1Change(); }));
    connect(u.SpinEdit2, &TSpinEdit::changed, this, Guard([this] { SpinEdit2Change(); }));
    connect(u.SpinEdit3, &TSpinEdit::changed, this, Guard([this] { SpinEdit3Change(); }));
    connect(u.SpinEdit4, &TSpinEdit::changed, this, Guard([this] { SpinEdit4Change(); }));
    connect(u.SpinEdit5, &TSpinEdit::changed, this, Guard([this] { SpinEdit5Change(); }));
    connect(u.SpinEdit6, &TSpinEdit::changed, this, Guard([this] { SpinEdit6Change(); }));
    connect(u.SpinEdit9, &TSpinEdit::changed, this, Guard([this] { SpinEdit9Change(); }));
    connect(u.SpinEdit10, &TSpinEdit::changed, this, Guard([this] { SpinEdit10Change(); }));
    connect(u.SpinEdit11, &TSpinEdit::changed, this, Guard([this] { SpinEdit11Change(); }));
    connect(u.SpinEdit12, &TSpinEdit::changed, this, Guard([this] { SpinEdit12Change(); }));
    connect(u.SpinEdit7, &TSpinEdit::changed, this, Guard([this] { SpinEdit7Change(); }));
    connect(u.SpinEdit13, &TSpinEdit::changed, this, Guard([this] { SpinEdit7Change(); }));
    connect(u.SpinEdit8, &TSpinEdit::changed, this, Guard([this] { SpinEdit8Change(); }));
    connect(u.SpinEdit14, &TSpinEdit::changed, this, Guard([this] { SpinEdit8Change(); }));
    connect(u.SpinEdit1, &TSpinEdit::editingDone, this, Guard([this] { SpinEdit1EditingDone(); }));
    connect(u.SpinEdit2, &TSpinEdit::editingDone, this, Guard([this] { SpinEdit2EditingDone(); }));
    connect(u.SpinEdit3, &TSpinEdit::editingDone, this, Guard([this] { SpinEdit3EditingDone(); }));
    connect(u.SpinEdit4, &TSpinEdit::editingDone, this, Guard([this] { SpinEdit4EditingDone(); }));
    connect(u.SpinEdit5, &TSpinEdit::editingDone, this, Guard([this] { SpinEdit5EditingDone(); }));
    connect(u.SpinEdit6, &TSpinEdit::editingDone, this, Guard([this] { SpinEdit6EditingDone(); }));
    connect(u.SpinEdit7, &TSpinEdit::editingDone, this, Guard([this] { SpinEdit7EditingDone(); }));
    connect(u.SpinEdit13, &TSpinEdit::editingDone, this, Guard([this] { SpinEdit7EditingDone(); }));
    connect(u.SpinEdit8, &TSpinEdit::editingDone, this, Guard([this] { SpinEdit8EditingDone(); }));
    connect(u.SpinEdit14, &TSpinEdit::editingDone, this, Guard([this] { SpinEdit8EditingDone(); }));
    connect(u.Ouvrir1, &QAction::triggered, this, Guard([this] { Ouvrir1Click(); }));
    connect(u.Opration1, &QAction::triggered, this, Guard([this] { Opration1Click(); }));
    connect(u.Reglagesdefaut1, &QAction::triggered, this,
            Guard([this] { Reglagesdefaut1Click(); }));
    connect(u.SerieGuidee1, &QAction::triggered, this, Guard([this] { SerieGuidee1Click(); }));
    connect(u.Raccourcis1, &QAction::triggered, this, Guard([this] { Raccourcis1Click(); }));
    connect(u.Imprimer1, &QAction::triggered, this, Guard([this] { Imprimer1Click(); }));
    connect(u.LancerSeance1, &QAction::triggered, this, Guard([this] { LancerSeance1Click(); }));
    connect(u.Voix1, &QAction::triggered, this, Guard([this] { Voix1Click(); }));
    connect(u.EnregistrerFichier1, &QAction::triggered, this,
            Guard([this] { EnregistrerFichier1Click(); }));
    connect(u.Enregistrer1, &QAction::triggered, this, Guard([this] { Enregistrer1Click(); }));
    connect(u.Quitter1, &QAction::triggered, this, Guard([this] { Quitter1Click(); }));
    connect(u.SEntrainer1, &QAction::triggered, this, Guard([this] { SEntrainer1Click(); }));
    connect(u.Progres1, &QAction::triggered, this, Guard([this] { Progres1Click(); }));
    connect(u.MaClasse1, &QAction::triggered, this, Guard([this] { MaClasse1Click(); }));
    connect(u.Memo1, &QPlainTextEdit::textChanged, this, [this] { UpdateCommands(); });
    // Saved, or another file opened: a copy of the edits kept at a session's end has done.
    connect(u.Memo1->document(), &QTextDocument::modificationChanged, this, [this](bool edited) {
        if (!edited)
            memoRecovery_->Drop();
    });
    connect(u.PageControl1, &QTabWidget::currentChanged, this, [this] { UpdateCommands(); });
    connect(u.Button7, &QPushButton::clicked, this, Guard([this] { Button7Click(); }));
    connect(u.Button9, &QPushButton::clicked, this, Guard([this] { Button9Click(); }));
    connect(u.CheckBox6, &QCheckBox::toggled, this, Guard([this] { CheckBox6Click(); }));
    connect(u.Button8, &QPushButton::clicked, this, Guard([this] { Button8Click(); }));
    connect(u.PageControl1, &QTabWidget::currentChanged, this,
            Guard([this] { PageControl1Change(); }));
    u.Panel9->installEventFilter(this); // its resize runs Panel9Resize
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Panel9 && event->type() == QEvent::Resize)
        Guarded([this] { Panel9Resize(); });
    return QMainWindow::eventFilter(watched, event);
}

const TTabControls& TForm1::ShownTab() const {
    return ui_->PageControl1->currentWidget() == fileTab_.Page ? fileTab_ : creationTab_;
}

void TForm1::FormCreate() {
    clockRandom_.SeedFromClock();
    ui_->PageControl1->setCurrentWidget(creationTab_.Page);
    FollowChosenClass();
}

// The class chosen in "Ma classe…", as the commands need it: its belts' tests are séances.
void TForm1::FollowChosenClass() {
    classBelts_ = OffersBelts(DeviceClassOf(settings_));
    UpdateCommands();
}

// The title names the file while the file tab is shown.
void TForm1::PageControl1Change() {
    setWindowTitle(WindowTitle(Viewer.Path, &ShownTab() == &fileTab_));
}

void TForm1::Opration1Click() {
    ui_->PageControl1->setCurrentWidget(creationTab_.Page);
}

// "Réglages par défaut": the settings of the very first start, on the tab that shows them.
void TForm1::Reglagesdefaut1Click() {
    WriteCreationSettings(kinds_, FirstStartSettings());
    ui_->PageControl1->setCurrentWidget(creationTab_.Page);
}

// Saved when the window closes, and at each "Créer": a classroom computer is often switched
// off with the program still open, and the settings a set was made from are the ones worth
// finding next lesson.
void TForm1::SaveSettings() {
    settings_.SetCreation(ReadCreationSettings(kinds_));
}

void TForm1::closeEvent(QCloseEvent* event) {
    // At a session's end the edits are in a recovery copy, and nothing may wait for an answer.
    const bool editsKept = terminating_ || memoRecovery_->Current();
    if (terminating_)
        practice_.reset(); // a round stopped unfinished, not recorded
    // The program's other windows go with it: a pupil's round in progress asks first.
    if ((practice_ && practice_->isVisible() && !practice_->close()) ||
        (!editsKept && !MayDropFileEdits())) {
        event->ignore();
        return;
    }
    if (!editsKept)
        memoRecovery_->Drop(); // the edits were answered for
    if (progress_)
        progress_->close();
    EndSeance();
    // A value still being typed is ordered as leaving its field would, so what is kept is what
    // the next "Créer" would have read.
    Guarded([this] { FinishSettingsEdits(kinds_); });
    SaveSettings();
    QMainWindow::closeEvent(event);
}

void TForm1::SerieGuidee1Click() {
    if (!seriesDialog_) {
        seriesDialog_ = new TSeriesDialog(settings_.Series(), settings_, fileDialogs_, this);
        connect(seriesDialog_, &TSeriesDialog::createRequested, this,
                Guard([this] { CreerSerieClick(); }));
    }
    seriesDialog_->open();
}

// As "Créer" does: the series replaces the set and its first exercise is shown.
void TForm1::CreerSerieClick() {
    settings_.SetSeries(seriesDialog_->Settings());
    ui_->CheckBox5->setChecked(false);
    const TSeries series = DrawSeries(seriesDialog_->Settings(), *random_);
    FillSet(Exercises, series);
    ShowCreationNotes({}); // the notes were about the set the series replaces
    ui_->PageControl1->setCurrentWidget(creationTab_.Page);
    Handover();
    if (!series.Notes.empty())
        ShowSeriesNotes(series.Notes, this);
}

// "Créer"
void TForm1::Button1Click() {
    FinishSettingsEdits(kinds_);       // reached by a key, the focus may still be in a field
    ui_->CheckBox5->setChecked(false); // runs the solution box's reaction on the old set
    const TCreationSettings settings = ReadCreationSettings(kinds_);
    // The creation makes additions then; the box shows it.
    if (NoKindTicked(settings))
        kinds_[TKindRow::Addition].Tick->setChecked(true);
    ShowCreationNotes(CreateExercises(Exercises, settings, *random_));
    Handover();
    // Pressed from the keyboard or clicked, "Créer" keeps Space and Enter: hand the focus to
    // no control, so that those keys step the new set instead of making another.
    if (ui_->Button1->hasFocus())
        setFocus();
    SaveSettings();
}

// The status bar shows while either note has something to say.
void TForm1::ShowCreationNotes(const TCreationResult& result) {
    repeatNote_->setText(CoreText(RepeatNote(result)));
    capNote_->Show(result); // shows the bar while any of its notes says something
}

void TForm1::Handover() {
    creationTab_.Forward->setEnabled(true);
    stepper_->Advance();
    UpdateCommands();
}

void TForm1::Button2Click() {
    stepper_->Advance();
}
void TForm1::Button3Click() {
    stepper_->Restart();
}
void TForm1::Button5Click() {
    stepper_->Back();
}
void TForm1::CheckBox5Click() {
    stepper_->SolutionToggled();
}

// "Diaporama" of the creation tab
void TForm1::Button4Click() {
    QWidget* settings = creationTab_.SettingsPanel;
    if (settings->isVisible()) {
        MaximiseWindow(this);
        settings->hide();
    } else {
        settings->show();
    }
    SettleLayout(this); // the displays' new sizes refit them
}

// "Enregistrer"
void TForm1::Button6Click() {
    if (!ChooseFile(SaveDialog1))
        return;
    SaveExerciseFile(SaveDialog1.FileName, Exercises);
    savedNote_->Show(SaveDialog1.FileName);
}

void TForm1::Ouvrir1Click() {
    if (!MayDropFileEdits() || !ChooseFile(OpenDialog1))
        return;
    OpenExerciseFile(OpenDialog1.FileName);
}

void TForm1::OpenExerciseFile(const QString& path) {
    viewer_->Open(path, [this] { LayOutFileTab(); });
    openedFile_ = QFileInfo(path).fileName();
    UpdateCommands();
    ui_->PageControl1->setCurrentWidget(fileTab_.Page);
    PageControl1Change(); // another file while the tab was already shown
    // On no control: the memo would take a key meant for the viewer ("S", Space) as an edit,
    // and a button would keep Space and the arrows.
    setFocus();
}

namespace {

// How the modules show their errors: in the window's report.
void ShowInReport(const QString& text) {
    ErrorReport().Show(text);
}

} // namespace

void TForm1::Imprimer1Click() {
    if (!ui_->Imprimer1->isEnabled())
        return;
    const auto print = ModuleEntry<TPrintWorksheetEntry>(kPrintModule, kPrintEntry);
    const bool file = ShownTab().Page == fileTab_.Page;
    const std::vector<std::string> lines = file ? FileLines() : std::vector<std::string>();
    sheetNote_->Printing(PastFileQuestions(lines));
    const auto printed = qScopeGuard([this] { sheetNote_->Printed(); });
    // The version adaptée starts from the practice's own profile; each pupil's is in the class.
    TWorksheetVersion version{false, settings_.Practice().Profile};
    QString pdf = settings_.WorksheetPdf();
    if (print(QuestionsOf(file ? TQuestionSource::File : TQuestionSource::Set, lines), this,
              ShowInReport, &version, &pdf))
        settings_.SetWorksheetPdf(pdf);
}

void TForm1::EnregistrerFichier1Click() {
    if (!Viewer.Opened)
        return;
    viewer_->Save();
    savedNote_->Show(Viewer.Path);
}

void TForm1::Enregistrer1Click() {
    if (ShownTab().Page == fileTab_.Page) {
        if (Viewer.Opened)
            EnregistrerFichier1Click();
    } else if (ui_->Button6->isEnabled()) {
        Button6Click();
    }
}

void TForm1::Quitter1Click() {
    close();
}

bool TForm1::MayDropFileEdits() {
    return SettleUnsavedEdits(*viewer_, Viewer.Path, this);
}

void TForm1::SessionTerminated() {
    try {
        memoRecovery_->Keep();
    } catch (const EPlatformError& error) {
        // No one is there to answer a message: the session's log has it.
        qWarning("%s", qUtf8Printable(ReportText(error)));
    }
    terminating_ = true;
    close();
}

bool TForm1::CommitSessionData(const std::function<bool()>& mayAsk) {
    if (!viewer_->Unsaved() || memoRecovery_->Current())
        return true;
    if (!mayAsk()) {
        try {
            memoRecovery_->Keep();
            return true;
        } catch (const EPlatformError&) {
            return false; // the edits would be lost: better the desktop waits
        }
    }
    if (!MayDropFileEdits())
        return false;
    // Answered: the close that ends the session asks nothing more.
    ui_->Memo1->document()->setModified(false);
    return true;
}

void TForm1::Raccourcis1Click() {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Raccourcis clavier"),
                    TClassroomKeys::ShortcutsText(), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("RaccourcisClavier"));
    box.setTextFormat(Qt::RichText);
    box.exec();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    // Opened once the drop is over: the question about unsaved edits would otherwise hold the
    // file manager's drag until it is answered.
    QTimer::singleShot(0, this, [this, path = urls.front().toLocalFile()] {
        if (!MayDropFileEdits())
            return;
        Guarded([this, &path] {
            OpenDialog1.FileName = path;
            OpenExerciseFile(path);
        });
    });
}

void TForm1::Button7Click() {
    viewer_->Advance();
}
void TForm1::Button9Click() {
    viewer_->Back();
}
void TForm1::CheckBox6Click() {
    viewer_->AnswerToggled();
}

// "Diaporama" of the file tab
void TForm1::Button8Click() {
    MaximiseWindow(this);
    QWidget* settings = fileTab_.SettingsPanel;
    settings->setVisible(!settings->isVisible());
    SettleLayout(this); // the displays' new sizes refit them
}

void TForm1::Panel9Resize() {
    SetEdgeExtent(ui_->Panel14, ui_->Panel13->height() / 2);
}

void TForm1::LayOutFileTab() {
    QWidget* page = fileTab_.Page;
    if (QWidget* shown = ui_->PageControl1->currentWidget(); shown && shown != page)
        page->setGeometry(shown->geometry());
    LayOutNow(page);
    Panel9Resize();
}

void TForm1::SpinEdit1Change() {
    MarkRange(RuleOf(kinds_[TKindRow::Addition]));
}
void TForm1::SpinEdit2Change() {
    MarkRange(RuleOf(kinds_[TKindRow::Addition]));
}
void TForm1::SpinEdit3Change() {
    MarkRange(RuleOf(kinds_[TKindRow::Subtraction]));
}
void TForm1::SpinEdit4Change() {
    MarkRange(RuleOf(kinds_[TKindRow::Subtraction]));
}
void TForm1::SpinEdit5Change() {
    MarkRange(RuleOf(kinds_[TKindRow::Multiplication]));
}
void TForm1::SpinEdit6Change() {
    MarkRange(RuleOf(kinds_[TKindRow::Multiplication]));
}
// The division groups share two pairs of reactions: the low fields order the quotients, the
// high fields the divisors, and both select the divisors' custom range.
void TForm1::SpinEdit7Change() {
    MarkRange(QuotientRule());
}
void TForm1::SpinEdit8Change() {
    MarkRange(RuleOf(kinds_[TKindRow::Division]));
}
void TForm1::SpinEdit1EditingDone() {
    OrderRange(RuleOf(kinds_[TKindRow::Addition]));
}
void TForm1::SpinEdit2EditingDone() {
    OrderRange(RuleOf(kinds_[TKindRow::Addition]));
}
void TForm1::SpinEdit3EditingDone() {
    OrderRange(RuleOf(kinds_[TKindRow::Subtraction]));
}
void TForm1::SpinEdit4EditingDone() {
    OrderRange(RuleOf(kinds_[TKindRow::Subtraction]));
}
void TForm1::SpinEdit5EditingDone() {
    OrderRange(RuleOf(kinds_[TKindRow::Multiplication]));
}
void TForm1::SpinEdit6EditingDone() {
    OrderRange(RuleOf(kinds_[TKindRow::Multiplication]));
}
void TForm1::SpinEdit7EditingDone() {
    OrderRange(QuotientRule());
}
void TForm1::SpinEdit8EditingDone() {
    OrderRange(RuleOf(kinds_[TKindRow::Division]));
}
TRangeRule TForm1::QuotientRule() const {
    const TKindControls& quotient = kinds_.Quotient;
    return {quotient.Tick, kinds_[TKindRow::Division].Custom, quotient.Low, quotient.High};
}
void TForm1::SpinEdit9Change() {
    kinds_[TKindRow::Addition].Tick->setChecked(true);
}
void TForm1::SpinEdit10Change() {
    kinds_[TKindRow::Subtraction].Tick->setChecked(true);
}
void TForm1::SpinEdit11Change() {
    kinds_[TKindRow::Multiplication].Tick->setChecked(true);
}
void TForm1::SpinEdit12Change() {
    kinds_[TKindRow::Division].Tick->setChecked(true);
}

bool TForm1::FileHasLines() const {
    return viewer_->HasLines();
}

void TForm1::UpdateCommands() {
    const bool set = Exercises.Count() > 0;
    const bool file = FileHasLines();
    ui_->LancerSeance1->setEnabled(set || file || classBelts_);
    ui_->Imprimer1->setEnabled(ShownTab().Page == fileTab_.Page ? file : set);
    ui_->EnregistrerFichier1->setEnabled(Viewer.Opened);
    // "S'entraîner…" stays enabled as the design has it: the shipped presets always give
    // something to practise.
}

std::vector<std::string> TForm1::FileLines() const {
    return QuestionLines(*ui_->Memo1->document());
}

std::vector<TQuestion> TForm1::QuestionsOf(TQuestionSource source,
                                           const std::vector<std::string>& lines) const {
    if (source == TQuestionSource::File)
        return QuestionsOfLines(lines);
    return QuestionsOfSet(Exercises);
}

TVoice& TForm1::Voice() {
    if (voice_)
        return *voice_;
    if (!systemVoice_) {
        // Made here, looked for only when reading aloud is asked for, on a thread of its own.
        systemVoice_ = MakeSystemVoice();
        TakeRememberedVoice(*systemVoice_);
        voiceNote_->Watch(*systemVoice_);
    }
    return *systemVoice_;
}

// What was never chosen stays as the voice has it.
void TForm1::TakeRememberedVoice(TVoice& voice) const {
    if (const std::optional<TVoiceChoice> remembered = settings_.Voice(voice.Choice()))
        voice.Choose(*remembered);
}

void TForm1::Voix1Click() {
    TVoiceDialog dialog(Voice(), this);
    dialog.exec();
    if (dialog.Chosen())
        settings_.SetVoice(*dialog.Chosen());
}

void TForm1::LancerSeance1Click() {
    const bool set = Exercises.Count() > 0;
    const bool file = FileHasLines();
    if (seance_ || groupSeance_)
        return;
    std::optional<TDeviceClass> chosen = DeviceClassOf(settings_);
    classBelts_ = OffersBelts(chosen);
    if (!set && !file && !classBelts_) {
        UpdateCommands(); // the class's belts are gone since
        return;
    }
    const std::vector<std::string> lines = file ? FileLines() : std::vector<std::string>();
    TSeanceDialog dialog(set, file, PastFileQuestions(lines),
                         ShownTab().Page == fileTab_.Page ? TQuestionSource::File
                                                          : TQuestionSource::Set,
                         settings_.Seance(), this, &Voice());
    // Without a set or a file, the séance is a belt's test and nothing else.
    if (set || file)
        dialog.OfferGroups(PracticeOffer(set, file, settings_, days_->Today()),
                           settings_.SeanceGroups());
    if (chosen && chosen->Ladder)
        dialog.OfferBelts(*chosen->Ladder);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (chosen && dialog.Belt())
        chosen->Belt = *dialog.Belt();
    settings_.SetSeance(dialog.Choices());
    if (dialog.Groups())
        settings_.SetSeanceGroups(dialog.Groups()->Choices());
    TVoice* voice = dialog.ReadAloud() ? &Voice() : nullptr;
    // The chosen class's names and its pupils' own displays are the session's (ClassOptionsOf);
    // the others' devices show the questions as the projection does.
    const TClassOptions classOptions{
        dialog.DeviceCorrections(),  settings_.ClassPort(), classOnLoopback_, {}, {},
        {dialog.ChosenProfile(), {}}};
    const QFont face = creationTab_.Displays.front()->font();
    if (dialog.Groups() && dialog.Groups()->Two()) {
        groupSeance_ = std::make_unique<TGroupSeanceRun>(
            GroupsOfChoice(*dialog.Groups(), Exercises, viewer_->MemoLines(), *random_),
            dialog.Settings(), *seanceClock_, [this] { EndSeance(); }, voice);
        groupScreens_ = std::make_unique<TGroupSeanceScreens>(*groupSeance_, dialog.Screen(), this,
                                                              face, dialog.ChosenProfile());
        if (dialog.Devices())
            groupClass_ = OpenGroupClassSeance(*groupSeance_, *groupScreens_, classOptions,
                                               *seanceClock_, *unguessable_, std::move(chosen));
        groupScreens_->Begin(groupClass_ ? &groupClass_->Session() : nullptr);
        return;
    }
    seance_ = std::make_unique<TSeanceRun>(
        dialog.Belt() ? BeltQuestions(*dialog.Belt(), *random_).Questions
                      : QuestionsOf(dialog.Source(), lines),
        dialog.Settings(), *seanceClock_, [this] { EndSeance(); }, voice);
    seanceScreens_ = std::make_unique<TSeanceScreens>(*seance_, dialog.Screen(), this, face,
                                                      dialog.ChosenProfile());
    if (dialog.Devices())
        class_ = OpenClassSeance(*seance_, *seanceScreens_, classOptions, *seanceClock_,
                                 *unguessable_, std::move(chosen));
    seanceScreens_->Begin(class_ ? &class_->Session() : nullptr);
}

void TForm1::EndSeance() {
    // Its results once it has asked something; not for a séance left on its join screen.
    QWidget* results = nullptr;
    if (class_ && class_->Finished() && !seanceScreens_->Joining())
        results = FinishClassSeance(*class_, ResultsFilePath(), QDateTime::currentDateTime(),
                                    days_->Today(), this);
    if (groupClass_ && groupClass_->Finished() && !groupScreens_->Joining())
        results = FinishGroupClassSeance(*groupClass_, ResultsFilePath(),
                                         QDateTime::currentDateTime(), days_->Today(), this);
    if (results) {
        delete classResults_;
        classResults_ = results;
        classResults_->show();
    }
    seanceScreens_.reset();
    class_.reset();
    seance_.reset();
    groupClass_.reset();
    groupScreens_.reset();
    groupSeance_.reset();
}

void TForm1::SEntrainer1Click() {
    TPracticeOffer offer =
        PracticeOffer(Exercises.Count() > 0, FileHasLines(), settings_, days_->Today());
    const std::vector<std::string> lines = offer.File ? FileLines() : std::vector<std::string>();
    offer.FileCut = PastFileQuestions(lines);
    if (!offer.Set && !offer.File && offer.Presets.empty())
        return;
    TPracticeDialog dialog(std::move(offer),
                           ShownTab().Page == fileTab_.Page ? TQuestionSource::File
                                                            : TQuestionSource::Set,
                           settings_.Practice(), this, &Voice());
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings_.SetPractice(dialog.Choices());
    TPracticeStart start = PracticeOfChoice(dialog, Exercises, lines, openedFile_,
                                            ResultsFilePath(), *random_, *days_);
    start.Setup.Voice = dialog.ReadAloud() ? &Voice() : nullptr;
    practice_.reset(); // the round before stops its voice first
    practice_ = std::make_unique<TPracticeWindow>(std::move(start.Material), std::move(start.Setup),
                                                  creationTab_.Displays.front()->font(),
                                                  *seanceClock_, *unguessable_);
    practice_->move(frameGeometry().center() - practice_->rect().center());
    practice_->show();
    practice_->activateWindow();
}

void TForm1::MaClasse1Click() {
    TClassListDialog dialog(settings_, *days_, *random_, fileDialogs_, this);
    dialog.exec();
    FollowChosenClass();
}

void TForm1::Progres1Click() {
    delete progress_; // the one before, of the results as they were then
    const auto open = ModuleEntry<TProgressWindowEntry>(kProgressModule, kProgressEntry);
    progress_ = open(TResultsFile(ResultsFilePath()), settings_.Practice().Names.value(0), this,
                     ShowInReport);
    progress_->move(frameGeometry().center() - progress_->rect().center());
    progress_->show();
    progress_->activateWindow();
}
