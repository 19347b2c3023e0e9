// A guided series after "Créer la série": run as a séance, and printed as a worksheet.
#include "SeanceFixture.h"
#include "SeriesDialog.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>

namespace {

using namespace std::chrono_literals;

class SeriesWindowTest : public SeanceTest {
protected:
    template <class T> T* Choice(const char* key) {
        T* w = Find<TSeriesDialog>(Role::DialogueSerie)->findChild<T*>(QString::fromLatin1(key));
        EXPECT_NE(w, nullptr) << key;
        return w;
    }
    // Five of the doubles of 10..13 and the halves of 10 and 12: a half at least, in order.
    void DoublesAndHalves() {
        Find<QAction>(Role::SerieGuidee)->trigger();
        // From choices that ask for nothing, not the level's preset of a first opening.
        Find<TSeriesDialog>(Role::DialogueSerie)->SetSettings(TSeriesSettings{});
        Choice<QSpinBox>("doubles.nombre")->setValue(5);
        Choice<QSpinBox>("doubles.de")->setValue(10);
        Choice<QSpinBox>("doubles.a")->setValue(13);
        Choice<QCheckBox>("serie.melanger")->setChecked(false);
        Click(Role::CreerSerie);
        ASSERT_EQ(form->ExerciseSet().Count(), 5);
    }
    // The wording of the set's exercise, as the series asks it.
    QString Wording(std::int32_t pos) const {
        const TOperation& op = form->ExerciseSet().Operations[static_cast<std::size_t>(pos)];
        return (op.Kind == TKind::Division ? QStringLiteral("Moitié de %1")
                                           : QStringLiteral("Double de %1"))
            .arg(op.Operand1);
    }
    std::int64_t Answer(std::int32_t pos) const {
        return form->ExerciseSet().Operations[static_cast<std::size_t>(pos)].Solution;
    }
};

// The creation tab shows the wording as written, accents included.
TEST_F(SeriesWindowTest, StepsThroughTheWordingOnTheCreationTab) {
    DoublesAndHalves();
    for (std::int32_t pos = 1; pos <= 5; ++pos) {
        EXPECT_EQ(Text(Role::Exercice), Wording(pos) + QStringLiteral("=?"));
        Click(Role::Avancer);
    }
}

// The séance shows the series' own wording, and its answer after the time.
TEST_F(SeriesWindowTest, RunsAsASeanceInItsOwnWording) {
    DoublesAndHalves();
    LaunchWith(5, true);
    ASSERT_NE(Run(), nullptr);
    auto* answer = Projection()->findChild<QLabel*>(Role::Seance::ProjectionReponse);
    for (std::int32_t pos = 1; pos <= 5; ++pos) {
        EXPECT_TRUE(Question().startsWith(Wording(pos))) << Question().toStdString();
        EXPECT_TRUE(Question().contains(QLatin1Char('?')));
        Wait(5s);
        EXPECT_TRUE(answer->isVisible());
        EXPECT_EQ(answer->text(), QString::number(Answer(pos)));
        Wait(5s);
    }
}

// "Imprimer la fiche…" through Qt's print dialog to a PDF file: the series' questions, then its
// answers.
TEST_F(SeriesWindowTest, PrintsAsAWorksheet) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    DoublesAndHalves();
    const QString path = Path(QStringLiteral("fiche.pdf"));
    bool printed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The print-to-file entry of Qt's own dialog, its file name field.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        printed = true;
        dialog->accept();
    });
    Find<QAction>(Role::Imprimer)->trigger();
    ASSERT_TRUE(printed);
    EXPECT_TRUE(report.Shown.isEmpty());
    QProcess run;
    run.start(pdftotext,
              {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    ASSERT_TRUE(run.waitForFinished(30000));
    const QString text = QString::fromUtf8(run.readAllStandardOutput()).simplified();
    for (std::int32_t pos = 1; pos <= 5; ++pos)
        EXPECT_TRUE(text.contains(Wording(pos))) << Wording(pos).toStdString();
    // The answer key follows the questions.
    const qsizetype key = text.lastIndexOf(Wording(5));
    EXPECT_GT(key, text.indexOf(Wording(5)));
    EXPECT_TRUE(text.mid(key).contains(QString::number(Answer(5))));
}

} // namespace
