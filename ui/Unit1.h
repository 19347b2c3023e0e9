#pragma once

#include "ui_Unit1.h"

#include "ClockRandom.h"
#include "ExerciseSet.h"
#include "FileDialog.h"
#include "Stepper.h"
#include "Viewer.h"

#include <QMainWindow>

#include <optional>

class QLabel;

// The one window. Handlers are named after their control and event and delegate to the
// stepper, the viewer, the writer and the settings rules.
class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The one exercise set and the file tab's state, for the window's whole life.
    TExerciseSet Exercises;
    TViewerState Viewer;

    TFileDialog SaveDialog1;
    TFileDialog OpenDialog1;

    // Tests draw from a scripted source; nullptr puts back the window's own generator.
    void SetRandomSource(TRandomSource* random);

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
    void Panel9Resize();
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

    void FitCaptionFont(QLabel* label);

    // Opens an exercise file in the file tab as "Fichier" › "Ouvrir" does once a name is
    // chosen (a dropped file, a file given at start-up).
    void OpenExerciseFile(const QString& path);
    void Raccourcis1Click();
    void Imprimer1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void WireEvents();
    // Gives the file tab its final geometry even while it is not on screen.
    void LayOutFileTab();

    TClockRandom clockRandom_{0}; // seeded from the clock once, by FormCreate
    TRandomSource* random_ = &clockRandom_;
    std::optional<TStepper> stepper_; // made once setupUi has made the controls
    std::optional<TViewer> viewer_;
};
