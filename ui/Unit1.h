#pragma once

#include "CapNote.h"
#include "ClockRandom.h"
#include "Controls.h"
#include "ExerciseSet.h"
#include "FileDialog.h"
#include "FileLimit.h"
#include "LocalDayClock.h"
#include "MemoRecovery.h"
#include "Question.h"
#include "QuestionClock.h"
#include "SavedNote.h"
#include "SeriesDialog.h"
#include "Settings.h"
#include "SettingsNote.h"
#include "Stepper.h"
#include "SystemRandom.h"
#include "Viewer.h"
#include "VoiceNote.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TForm1;
}
struct TRangeRule;
class TClassSeance;
class TGroupClassSeance;
class TGroupSeanceRun;
class TGroupSeanceScreens;
class TSeanceRun;
class TSeanceScreens;
class TPracticeWindow;
class TVoice;
class QLabel;

// What the window works with from outside itself, given when it is made and kept for its whole
// life (each one must outlive it). One left empty is the program's own: the steady clock, the
// window's generator seeded from the clock, the system's voice made when first needed, Qt's
// file dialogs. Tests give theirs: a clock they move, scripted draws, a recording voice,
// scripted dialogs.
struct TFormServices {
    const TQuestionClock* Clock = nullptr; // the séance's and the practice's time
    const TDayClock* Days = nullptr;       // the day of the review boxes and belts
    TRandomSource* Random = nullptr;       // creation, guided series and practice draws
    TVoice* Voice = nullptr;               // given the choice kept from the runs before
    TDialogBackend* FileDialogs = nullptr; // opening, saving, the presets' files
    bool ClassOnLoopback = false;          // the class's server on 127.0.0.1 alone
};

// The one window. Handlers are named after their control and event and delegate to the
// stepper, the viewer, the writer and the settings rules. Its controls are its own: others
// find them by object name.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(const TFormServices& services = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    // For tests to read back: the one exercise set, the file tab's state and the window's two
    // file dialogs. They change through the window's controls only.
    [[nodiscard]] const TExerciseSet& ExerciseSet() const noexcept { return Exercises; }
    [[nodiscard]] const TViewerState& ViewerState() const noexcept { return Viewer; }
    [[nodiscard]] const TFileDialog& SaveDialog() const noexcept { return SaveDialog1; }
    [[nodiscard]] const TFileDialog& OpenDialog() const noexcept { return OpenDialog1; }

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void CheckBox5Click();
    void CheckBox6Click();
    void Ouvrir1Click();
    void Opration1Click();
    void Reglagesdefaut1Click();
    // "Série guidée…" and its "Créer la série"
    void SerieGuidee1Click();
    void CreerSerieClick();
    void Panel9Resize();
    void PageControl1Change();
    void SpinEdit1Change();
    void SpinEdit2Change();
    void SpinEdit3Change();
    void SpinEdit4Change();
    void SpinEdit5Change();
    void SpinEdit6Change();
    void SpinEdit7Change();
    void SpinEdit8Change();
    void SpinEdit9Change();
    void SpinEdit10Change();
    void SpinEdit11Change();
    void SpinEdit12Change();
    // A range field's edit is done (Enter, focus out, a step, a value set in code).
    void SpinEdit1EditingDone();
    void SpinEdit2EditingDone();
    void SpinEdit3EditingDone();
    void SpinEdit4EditingDone();
    void SpinEdit5EditingDone();
    void SpinEdit6EditingDone();
    void SpinEdit7EditingDone();
    void SpinEdit8EditingDone();

    // Opens an exercise file in the file tab as "Fichier" › "Ouvrir" does once a name is
    // chosen (a dropped file, a file given at start-up).
    void OpenExerciseFile(const QString& path);
    void Raccourcis1Click();
    // "Imprimer la fiche…": the set, or on the file tab the memo's lines as they are now.
    void Imprimer1Click();
    void EnregistrerFichier1Click();
    // Ctrl+S: the set on the creation tab, the file on the file tab.
    void Enregistrer1Click();
    void Quitter1Click();
    // "Séance" › "Lancer une séance…": the dialog, then the séance in windows of its own.
    void LancerSeance1Click();
    // The séance under way, or nullptr; and its windows.
    [[nodiscard]] TSeanceRun* Seance() const noexcept { return seance_.get(); }
    [[nodiscard]] TSeanceScreens* SeanceScreens() const noexcept { return seanceScreens_.get(); }
    [[nodiscard]] TClassSeance* ClassSeance() const noexcept { return class_.get(); }
    [[nodiscard]] QWidget* ClassResults() const noexcept { return classResults_; }
    // The séance of two groups under way, or nullptr; and its windows.
    [[nodiscard]] TGroupSeanceRun* GroupSeance() const noexcept { return groupSeance_.get(); }
    [[nodiscard]] TGroupSeanceScreens* GroupSeanceScreens() const noexcept {
        return groupScreens_.get();
    }
    [[nodiscard]] TGroupClassSeance* GroupClassSeance() const noexcept { return groupClass_.get(); }
    // "Entraînement" › "S'entraîner…": the dialog, then the practice window (same clock).
    void SEntrainer1Click();
    [[nodiscard]] TPracticeWindow* Practice() const noexcept { return practice_.get(); }
    // "Entraînement" › "Ma classe…": the classes, their pupils and belts.
    void MaClasse1Click();
    // "Séance" › "Voix…": the voice, its rate and volume, tried and remembered.
    void Voix1Click();
    // "Entraînement" › "Progrès…": the results file read afresh, the last pupil's first.
    void Progres1Click();
    // The "Progrès" window, a TProgressWindow made by its module.
    // "Enregistré : cm1.zfo" after a save, for a few seconds.
    [[nodiscard]] const TSavedNote& SavedNote() const noexcept { return *savedNote_; }
    // "Fiche limitée aux 200 premières lignes" while a cut file is printed, and a few seconds
    // after.
    [[nodiscard]] const TSheetLimitNote& SheetLimitNote() const noexcept { return *sheetNote_; }
    [[nodiscard]] QWidget* Progress() const noexcept { return progress_; }

    // The session ends under the program (SIGTERM, SIGHUP): the file tab's unsaved edits go to a
    // recovery copy that the next start offers, and the window closes without asking anything.
    void SessionTerminated();
    // The desktop asks before it logs out: the unsaved-edits question where mayAsk() allows it,
    // else a recovery copy. False asks the desktop to stay ("Annuler", a failed save, no copy).
    bool CommitSessionData(const std::function<bool()>& mayAsk);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void WireEvents();
    // Keeps the creation settings on screen for the next run.
    void SaveSettings();
    // The tab on screen, for the classroom keys.
    [[nodiscard]] const TTabControls& ShownTab() const;
    // What the creation could not do as asked, in the status bar: the limit of the set, the
    // repeats of "sans doublon".
    void ShowCreationNotes(const TCreationResult& result);
    // The end of a creation: enable "Avancer" for good and show the first exercise.
    void Handover();
    // Gives the file tab its final geometry even while it is not on screen.
    void LayOutFileTab();
    // The quotients' pair, with the divisors' custom range to select.
    [[nodiscard]] TRangeRule QuotientRule() const;
    // "Lancer une séance…" is on while there is something to show (a set, a file, the chosen
    // class's belts to test), "Imprimer la fiche…" while the tab shown has something to print,
    // "Enregistrer le fichier" while a file is open.
    void UpdateCommands();
    // Whether the class chosen in "Ma classe…" has belts, read again from its files.
    void FollowChosenClass();
    // True when the window may drop the file tab's edits (asked first when there are some).
    bool MayDropFileEdits();
    [[nodiscard]] bool FileHasLines() const;
    // The file tab's lines as they are now, up to those a séance, a round or a sheet takes.
    [[nodiscard]] std::vector<std::string> FileLines() const;
    // The set's exercises, or the questions of the file's lines.
    [[nodiscard]] std::vector<TQuestion> QuestionsOf(TQuestionSource source,
                                                     const std::vector<std::string>& lines) const;
    // Closes the séance's windows, then the séance.
    void EndSeance();
    [[nodiscard]] TVoice& Voice();
    // Gives the voice the choice kept from the runs before.
    void TakeRememberedVoice(TVoice& voice) const;

    // The one exercise set and the file tab's state, for the window's whole life.
    TExerciseSet Exercises;
    TViewerState Viewer;
    TFileDialog SaveDialog1;
    TFileDialog OpenDialog1;

    TSettings settings_; // what is kept from one run to the next
    std::unique_ptr<Ui::TForm1> ui_;
    TCreationControls kinds_;
    TTabControls creationTab_;
    TTabControls fileTab_;
    TClockRandom clockRandom_{0}; // seeded from the clock once, by FormCreate
    TRandomSource* random_;
    TSystemRandom systemRandom_;
    TRandomSource* unguessable_;      // the class's code and tokens: the system's, unless a test's
    std::optional<TStepper> stepper_; // made once setupUi has made the controls
    std::optional<TViewer> viewer_;
    std::optional<TCapNote> capNote_;     // what the limit of the set left out
    QLabel* repeatNote_ = nullptr;        // what "sans doublon" repeated
    std::optional<TSavedNote> savedNote_; // what was saved last, for a few seconds
    std::optional<TSheetLimitNote> sheetNote_;
    std::optional<TVoiceNote> voiceNote_;   // a voice that stopped answering
    TSeriesDialog* seriesDialog_ = nullptr; // made when first opened
    TDialogBackend* fileDialogs_;           // nullptr: Qt's
    // A settings file set aside at start.
    std::optional<TSettingsNote> settingsNote_;
    TSteadyQuestionClock steadyClock_;
    const TQuestionClock* seanceClock_;
    TLocalDayClock localDays_;
    const TDayClock* days_;
    std::unique_ptr<TSeanceRun> seance_;
    std::unique_ptr<TSeanceScreens> seanceScreens_; // observes seance_, so goes first
    std::unique_ptr<TClassSeance> class_;           // observes seance_; seanceScreens_ shows it
    bool classOnLoopback_;
    bool classBelts_ = false; // the chosen class's ladder has belts, whose tests are séances
    QPointer<QWidget> classResults_; // the last séance's, a window that Qt deletes with this one
    std::unique_ptr<TGroupSeanceRun> groupSeance_;
    std::unique_ptr<TGroupSeanceScreens> groupScreens_; // observes groupSeance_
    std::unique_ptr<TGroupClassSeance> groupClass_;     // observes groupSeance_ after the screens
    std::unique_ptr<TPracticeWindow> practice_;
    std::unique_ptr<TVoice> systemVoice_;
    TVoice* voice_; // nullptr: the system's
    // A window of its own that Qt deletes with this one, as its child.
    QPointer<QWidget> progress_;
    QString openedFile_;
    std::optional<TMemoRecovery> memoRecovery_; // the edits kept when the session ended
    bool terminating_ = false;                  // closing for SIGTERM: nothing is asked
};
