#include "Unit1.h"

#include "CaptionFitting.h"
#include "ClassroomKeys.h"
#include "Creation.h"
#include "EdgeLayout.h"
#include "ErrorReport.h"
#include "ExerciseFileWriter.h"
#include "SettingsRules.h"
#include "Slideshow.h"
#include "Worksheet.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMessageBox>
#include <QMimeData>

namespace {

TRangeSetting RangeOf(const QRadioButton* custom, const TSpinEdit* low, const TSpinEdit* high) {
    return {custom->isChecked(), low->value(), high->value()};
}

// A kind's settings, its range read before its count.
TKindSetting KindOf(const QCheckBox* tick, const QRadioButton* custom, const TSpinEdit* low,
                    const TSpinEdit* high, const TSpinEdit* count) {
    TKindSetting kind{tick->isChecked(), 0, RangeOf(custom, low, high)};
    if (count)
        kind.Count = count->value();
    return kind;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), SaveDialog1(TFileDialog::TMode::Save, this),
      OpenDialog1(TFileDialog::TMode::Open, this) {
    setupUi(this);
    InstallEdgeLayouts(this);
    stepper_.emplace(Exercises, TStepperView{Label2, Label3, Label4, Label5, Label6, Label11,
                                             Label14, Label15, CheckBox5});
    viewer_.emplace(Viewer, TViewerView{Memo1, Label16, Label17, CheckBox6});
    SaveDialog1.DefaultExt = QStringLiteral("zfo");
    OpenDialog1.DefaultExt = QStringLiteral("zfo");
    OpenDialog1.Filter = QStringLiteral("Math|*.zfo");
    setWindowState(Qt::WindowMaximized);
    setAcceptDrops(true);
    new TClassroomKeys(this); // the window owns it
    WireEvents();
    FormCreate();
}

TForm1::~TForm1() = default;

// Connected after setupUi, so loading the design runs no reaction. Every handler goes
// through the guard, which reports a platform error and lets the program go on.
void TForm1::WireEvents() {
    connect(Button1, &QPushButton::clicked, this, Guard([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guard([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, Guard([this] { Button3Click(); }));
    connect(Button5, &QPushButton::clicked, this, Guard([this] { Button5Click(); }));
    connect(CheckBox5, &QCheckBox::toggled, this, Guard([this] { CheckBox5Click(); }));
    connect(Button4, &QPushButton::clicked, this, Guard([this] { Button4Click(); }));
    connect(Button6, &QPushButton::clicked, this, Guard([this] { Button6Click(); }));
    connect(SpinEdit1, &TSpinEdit::changed, this, Guard([this] { SpinEdit1Change(); }));
    connect(SpinEdit2, &TSpinEdit::changed, this, Guard([this] { SpinEdit2Change(); }));
    connect(SpinEdit3, &TSpinEdit::changed, this, Guard([this] { SpinEdit3Change(); }));
    connect(SpinEdit4, &TSpinEdit::changed, this, Guard([this] { SpinEdit4Change(); }));
    connect(SpinEdit5, &TSpinEdit::changed, this, Guard([this] { SpinEdit5Change(); }));
    connect(SpinEdit6, &TSpinEdit::changed, this, Guard([this] { SpinEdit6Change(); }));
    connect(SpinEdit9, &TSpinEdit::changed, this, Guard([this] { SpinEdit9Change(); }));
    connect(SpinEdit10, &TSpinEdit::changed, this, Guard([this] { SpinEdit10Change(); }));
    connect(SpinEdit11, &TSpinEdit::changed, this, Guard([this] { SpinEdit11Change(); }));
    connect(SpinEdit12, &TSpinEdit::changed, this, Guard([this] { SpinEdit12Change(); }));
    connect(SpinEdit7, &TSpinEdit::changed, this, Guard([this] { SpinEdit7Change(); }));
    connect(SpinEdit13, &TSpinEdit::changed, this, Guard([this] { SpinEdit7Change(); }));
    connect(SpinEdit8, &TSpinEdit::changed, this, Guard([this] { SpinEdit8Change(); }));
    connect(SpinEdit14, &TSpinEdit::changed, this, Guard([this] { SpinEdit8Change(); }));
    connect(Ouvrir1, &QAction::triggered, this, Guard([this] { Ouvrir1Click(); }));
    connect(Opration1, &QAction::triggered, this, Guard([this] { Opration1Click(); }));
    connect(Raccourcis1, &QAction::triggered, this, Guard([this] { Raccourcis1Click(); }));
    connect(Imprimer1, &QAction::triggered, this, Guard([this] { Imprimer1Click(); }));
    connect(Button7, &QPushButton::clicked, this, Guard([this] { Button7Click(); }));
    connect(Button9, &QPushButton::clicked, this, Guard([this] { Button9Click(); }));
    connect(CheckBox6, &QCheckBox::toggled, this, Guard([this] { CheckBox6Click(); }));
    connect(Button8, &QPushButton::clicked, this, Guard([this] { Button8Click(); }));
    Panel9->installEventFilter(this); // its resize runs Panel9Resize
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel9 && event->type() == QEvent::Resize)
        Guarded([this] { Panel9Resize(); });
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::SetRandomSource(TRandomSource* random) {
    random_ = random ? random : &clockRandom_;
}

void TForm1::FormCreate() {
    clockRandom_.SeedFromClock();
    PageControl1->setCurrentWidget(TabSheet1);
}

void TForm1::Opration1Click() {
    PageControl1->setCurrentWidget(TabSheet1);
}

// "Créer"
void TForm1::Button1Click() {
    CheckBox5->setChecked(false); // runs the solution box's reaction on the old set
    Exercises.NextPos = 1;
    if (!CheckBox1->isChecked() && !CheckBox2->isChecked() && !CheckBox3->isChecked() &&
        !CheckBox4->isChecked())
        CheckBox1->setChecked(true);
    TCreationSettings settings;
    settings.Addition = KindOf(CheckBox1, RadioButton2, SpinEdit1, SpinEdit2, SpinEdit9);
    settings.Subtraction = KindOf(CheckBox2, RadioButton4, SpinEdit3, SpinEdit4, SpinEdit10);
    settings.Multiplication = KindOf(CheckBox3, RadioButton6, SpinEdit5, SpinEdit6, SpinEdit11);
    // Divisions read both their ranges, divisors first, before their count.
    settings.Division = KindOf(CheckBox4, RadioButton8, SpinEdit7, SpinEdit8, nullptr);
    settings.Quotient = RangeOf(RadioButton10, SpinEdit13, SpinEdit14);
    settings.Division.Count = SpinEdit12->value();
    CreateExercises(Exercises, settings, *random_);
    stepper_->Handover(Button2);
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
    if (Panel1->isVisible()) {
        MaximiseWindow(this);
        Panel1->hide();
    } else {
        Panel1->show();
    }
    SettleLayout(this);
    FitCaptionFont(Label15);
}

// "Enregistrer"
void TForm1::Button6Click() {
    SaveDialog1.InitialDir = ProgramFolder();
    if (!SaveDialog1.Execute())
        return;
    SaveExerciseFile(SaveDialog1.FileName, Exercises);
}

void TForm1::Ouvrir1Click() {
    OpenDialog1.InitialDir = ProgramFolder();
    if (!OpenDialog1.Execute())
        return;
    OpenExerciseFile(OpenDialog1.FileName);
}

void TForm1::OpenExerciseFile(const QString& path) {
    viewer_->Open(path, [this] { LayOutFileTab(); });
    PageControl1->setCurrentWidget(TabSheet2);
    // Not the memo: a key meant for the viewer ("S", Space) would edit the file.
    Button7->setFocus();
}

void TForm1::Imprimer1Click() {
    PrintWorksheet(Exercises, this);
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
    const QString path = urls.front().toLocalFile();
    Guarded([this, &path] {
        OpenDialog1.FileName = path;
        OpenExerciseFile(path);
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
    panel30->setVisible(!panel30->isVisible());
    SettleLayout(this);
    FitCaptionFont(Label16);
    FitCaptionFont(Label17);
}

void TForm1::Panel9Resize() {
    SetEdgeExtent(Panel14, Panel13->height() / 2);
}

void TForm1::LayOutFileTab() {
    if (QWidget* shown = PageControl1->currentWidget(); shown && shown != TabSheet2)
        TabSheet2->setGeometry(shown->geometry());
    LayOutNow(TabSheet2);
    Panel9Resize();
}

void TForm1::SpinEdit1Change() {
    ApplyRangeRule({CheckBox1, RadioButton2, SpinEdit1, SpinEdit2});
}
void TForm1::SpinEdit2Change() {
    ApplyRangeRule({CheckBox1, RadioButton2, SpinEdit1, SpinEdit2});
}
void TForm1::SpinEdit3Change() {
    ApplyRangeRule({CheckBox2, RadioButton4, SpinEdit3, SpinEdit4});
}
void TForm1::SpinEdit4Change() {
    ApplyRangeRule({CheckBox2, RadioButton4, SpinEdit3, SpinEdit4});
}
void TForm1::SpinEdit5Change() {
    ApplyRangeRule({CheckBox3, RadioButton6, SpinEdit5, SpinEdit6});
}
void TForm1::SpinEdit6Change() {
    ApplyRangeRule({CheckBox3, RadioButton6, SpinEdit5, SpinEdit6});
}
// The division groups share two reactions: the low fields order the quotients, the high
// fields the divisors, and both select the divisors' custom range.
void TForm1::SpinEdit7Change() {
    ApplyRangeRule({CheckBox4, RadioButton8, SpinEdit13, SpinEdit14});
}
void TForm1::SpinEdit8Change() {
    ApplyRangeRule({CheckBox4, RadioButton8, SpinEdit7, SpinEdit8});
}
void TForm1::SpinEdit9Change() {
    CheckBox1->setChecked(true);
}
void TForm1::SpinEdit10Change() {
    CheckBox2->setChecked(true);
}
void TForm1::SpinEdit11Change() {
    CheckBox3->setChecked(true);
}
void TForm1::SpinEdit12Change() {
    CheckBox4->setChecked(true);
}

void TForm1::FitCaptionFont(QLabel* label) {
    ::FitCaptionFont(label);
}
