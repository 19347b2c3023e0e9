// Printing and the progress chart are modules that the window loads on their first use.

#include "FormFixture.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

namespace {

class PartsTest : public FormTest {
protected:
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
};

TEST_F(PartsTest, TheWorksheetPrintsOnFirstUse) {
    const QString pdf = Path(QStringLiteral("fiche.pdf"));
    ASSERT_TRUE(PrintToPdf(pdf));
    EXPECT_TRUE(report.Shown.isEmpty()) << report.Shown.join(QLatin1Char('|')).toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(5), QByteArray("%PDF-"));
}

// The module has its own copy of the code it uses: its errors must still reach the window's box.
TEST_F(PartsTest, AFailureInAModuleReachesTheWindowsReport) {
    ASSERT_TRUE(PrintToPdf(Path(QStringLiteral("absent/fiche.pdf"))));
    ASSERT_EQ(report.Shown.size(), 1);
    EXPECT_TRUE(report.Shown[0].startsWith(QStringLiteral("Fichier introuvable.\n")))
        << report.Shown[0].toStdString();
}

TEST_F(PartsTest, TheProgressWindowOpensOnFirstUse) {
    form->findChild<QAction*>(Role::ProgresMenu)->trigger();
    EXPECT_TRUE(report.Shown.isEmpty()) << report.Shown.join(QLatin1Char('|')).toStdString();
    ASSERT_NE(form->Progress(), nullptr);
    EXPECT_TRUE(form->Progress()->isVisible());
}

TEST_F(PartsTest, AMissingModuleIsReportedAndTheWindowGoesOn) {
    SetPartFolder(Path(QStringLiteral("vide")));
    form->findChild<QAction*>(Role::ProgresMenu)->trigger();
    Click(Role::Creer);
    form->findChild<QAction*>(Role::Imprimer)->trigger();
    ASSERT_EQ(report.Shown.size(), 2);
    EXPECT_TRUE(report.Shown[0].startsWith(
        QStringLiteral("Impossible de charger le module zifrano-progress")));
    EXPECT_TRUE(report.Shown[1].startsWith(
        QStringLiteral("Impossible de charger le module zifrano-print")));
    EXPECT_EQ(form->Progress(), nullptr);
    EXPECT_TRUE(form->isVisible());
}

} // namespace
