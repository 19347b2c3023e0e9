#pragma once

#include "CoreText.h"
#include "ErrorRecorder.h"
#include "ExerciseText.h"
#include "ModuleLoading.h"
#include "RandomSource.h"
#include "RecordingVoice.h"
#include "Roles.h"
#include "ScriptedDialogs.h"
#include "SpinEdit.h"
#include "TestFiles.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// An exercise as the display shows it.
inline QString ShownText(const TOperation& op, bool withSolution) {
    return CoreText(DisplayText(op, withSolution));
}

// A fresh window, shown at a known size, with the error box and the dialogs scripted. Its
// controls are found by object name, through the roles.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetErrorReport(&report);
        SetUnsavedQuestion(&question);
        // The modules of the build, as the built program finds them beside itself.
        SetModuleFolder(QStringLiteral(ZIFRANO_BUILT_MODULES));
        ASSERT_TRUE(dir.isValid());
        ShowNewForm();
    }
    // A new window made with services, as the next run of the program makes it, shown at the
    // known size.
    void ShowNewForm() {
        form.reset();
        form = std::make_unique<TForm1>(services);
        form->setWindowState(Qt::WindowNoState);
        form->setGeometry(0, 0, 1280, 800);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        form.reset();
        SetErrorReport(nullptr);
        SetUnsavedQuestion(nullptr);
    }

    template <class T> T* Find(const char* name) const {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }
    // "Enregistrer" and "Fichier" › "Ouvrir", the dialog answering as given (nothing: cancelled).
    void Save(const std::optional<QString>& answer) {
        dialogs.Answers.push_back(answer);
        Click(Role::Enregistrer);
    }
    void Open(const std::optional<QString>& answer) {
        dialogs.Answers.push_back(answer);
        Find<QAction>(Role::Ouvrir)->trigger();
        QApplication::processEvents(); // the page is on screen, as the user sees it
    }
    QString Text(const char* label) const { return Find<QLabel>(label)->text(); }

    // A file of the test's own folder.
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString Write(const QString& name, const QByteArray& bytes) const {
        const QString path = Path(name);
        EXPECT_TRUE(WriteFile(path, bytes)) << path.toStdString();
        return path;
    }

    QTemporaryDir dir;
    TRecordedReport report;
    TScriptedDialogs dialogs;
    TRecordingVoice voice;
    TScriptedQuestion question; // before edits are lost; "Ne pas enregistrer" unless scripted
    // What every window of the test is made with: never the system's speech nor Qt's dialogs in
    // a test. A fixture gives its clock or its scripted draws here before SetUp makes the window.
    TFormServices services{.Voice = &voice, .FileDialogs = &dialogs};
    std::unique_ptr<TForm1> form;
};
