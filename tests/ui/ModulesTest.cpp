// Printing, the progress chart and the voice are modules that the window loads on their first
// use.

#include "EventWait.h"
#include "FormFixture.h"
#include "ScratchSpeechHome.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

namespace {

class ModulesTest : public FormTest {
protected:
    // The voice is the system's, made by its module.
    void SetUp() override {
        services.Voice = nullptr;
        FormTest::SetUp();
    }

    // "Imprimer la fiche…" on a new set, Qt's print dialog answered with a PDF file. False when
    // no print dialog came.
    bool PrintToPdf(const QString& pdf) {
        Click(Role::Creer);
        bool asked = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QPrintDialog*>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                answer.stop();
                asked = true;
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(pdf);
                // done(), not accept(): accept() would read the printer back from the dialog.
                dialog->done(QDialog::Accepted);
            }
        });
        answer.start(10);
        form->findChild<QAction*>(Role::Imprimer)->trigger();
        return asked;
    }

    // "Voix…" on the system's voice, its dialog looked at by inspect once the voice has
    // answered, then cancelled. False when no dialog came.
    bool LookAtVoiceDialog(const std::function<void(QDialog&)>& inspect) {
        bool shown = false;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QLatin1String(Role::Voix::Dialogue))
                return;
            answer.stop();
            shown = true;
            // The voice is looked for on its own thread, the dialog open meanwhile.
            const auto* note = dialog->findChild<QLabel*>(Role::Voix::Note);
            EXPECT_TRUE(
                RunUntil([&] { return note->text() != QStringLiteral("Recherche de la voix…"); }));
            inspect(*dialog);
            dialog->reject();
        });
        answer.start(10);
        form->findChild<QAction*>(Role::VoixMenu)->trigger();
        return shown;
    }
};

TEST_F(ModulesTest, TheWorksheetPrintsOnFirstUse) {
    const QString pdf = Path(QStringLiteral("fiche.pdf"));
    ASSERT_TRUE(PrintToPdf(pdf));
    EXPECT_TRUE(report.Shown.isEmpty()) << report.Shown.join(QLatin1Char('|')).toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(5), QByteArray("%PDF-"));
}

// The module has its own copy of the code it uses: its errors must still reach the window's box.
TEST_F(ModulesTest, AFailureInAModuleReachesTheWindowsReport) {
    ASSERT_TRUE(PrintToPdf(Path(QStringLiteral("absent/fiche.pdf"))));
    ASSERT_EQ(report.Shown.size(), 1);
    EXPECT_TRUE(report.Shown[0].startsWith(QStringLiteral("Fichier introuvable.\n")))
        << report.Shown[0].toStdString();
}

TEST_F(ModulesTest, TheProgressWindowOpensOnFirstUse) {
    form->findChild<QAction*>(Role::ProgresMenu)->trigger();
    EXPECT_TRUE(report.Shown.isEmpty()) << report.Shown.join(QLatin1Char('|')).toStdString();
    ASSERT_NE(form->Progress(), nullptr);
    EXPECT_TRUE(form->Progress()->isVisible());
}

// The window is the one owner of its "Progrès" window: opened again, it replaces the one before,
// which is gone, and it goes with the window.
TEST_F(ModulesTest, TheProgressWindowIsTheWindowsChildAlone) {
    auto* progress = form->findChild<QAction*>(Role::ProgresMenu);
    progress->trigger();
    const QPointer<QWidget> first = form->Progress();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), form.get());
    progress->trigger();
    EXPECT_TRUE(first.isNull()) << "the one before is deleted";
    const QPointer<QWidget> second = form->Progress();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(form->findChildren<QWidget*>(QString::fromLatin1(Role::Progres::Fenetre)).size(), 1);
    form.reset();
    EXPECT_TRUE(second.isNull()) << "deleted once, with the window";
}

// Made by its module, the voice is Qt's over speech-dispatcher: its French voices are listed
// where a dispatcher is installed (this test starts its own, ready before the voice is asked
// for), none otherwise.
TEST_F(ModulesTest, TheVoiceIsMadeByItsModuleOnFirstUse) {
    const bool dispatcher =
        !QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty();
    const TScratchSpeechHome home;
    if (dispatcher) {
        ASSERT_TRUE(TScratchSpeechHome::StartDispatcher()) << "the test's dispatcher did not start";
    }
    int listed = -1;
    bool noted = false;
    ASSERT_TRUE(LookAtVoiceDialog([&](QDialog& dialog) {
        listed = dialog.findChild<QComboBox*>(Role::Voix::Liste)->count();
        noted = dialog.findChild<QWidget*>(Role::Voix::Note)->isVisibleTo(&dialog);
    }));
    EXPECT_TRUE(report.Shown.isEmpty()) << report.Shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(listed > 0, dispatcher) << listed << " French voices";
    EXPECT_EQ(noted, !dispatcher);
}

TEST_F(ModulesTest, AMissingModuleIsReportedAndTheWindowGoesOn) {
    SetModuleFolder(Path(QStringLiteral("vide")));
    form->findChild<QAction*>(Role::ProgresMenu)->trigger();
    Click(Role::Creer);
    form->findChild<QAction*>(Role::Imprimer)->trigger();
    // Without its module the voice is silent, as where none is installed: the dialog says so.
    int listed = -1;
    bool noted = false;
    ASSERT_TRUE(LookAtVoiceDialog([&](QDialog& dialog) {
        listed = dialog.findChild<QComboBox*>(Role::Voix::Liste)->count();
        noted = dialog.findChild<QWidget*>(Role::Voix::Note)->isVisibleTo(&dialog);
    }));
    ASSERT_EQ(report.Shown.size(), 3);
    EXPECT_TRUE(report.Shown[0].startsWith(
        QStringLiteral("Impossible de charger le module zifrano-progress")));
    EXPECT_TRUE(report.Shown[1].startsWith(
        QStringLiteral("Impossible de charger le module zifrano-print")));
    EXPECT_TRUE(report.Shown[2].startsWith(
        QStringLiteral("Impossible de charger le module zifrano-voice")));
    EXPECT_EQ(listed, 0);
    EXPECT_TRUE(noted);
    EXPECT_EQ(form->Progress(), nullptr);
    EXPECT_TRUE(form->isVisible());
}

} // namespace
