// A series of decimals and fractions through the windows: made from the CM2 preset, saved and
// opened again, practised with a comma and with a point, projected with its fractions stacked,
// printed with them stacked too.
#include "ClockRandom.h"
#include "PracticeDialog.h"
#include "PracticeWindow.h"
#include "PreparedCaption.h"
#include "SeanceFixture.h"
#include "SeriesDialog.h"
#include "StackedCaption.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace {

using namespace std::chrono_literals;

// The answer of a file's line, as the file writes it: after its "@?=".
QString AnswerOf(const QString& line) {
    return line.mid(line.indexOf(QStringLiteral("@?=")) + 3);
}

// Ink on a white page inside a box of the image.
bool Inked(const QImage& image, const QRectF& box) {
    const QRect pixels = box.toAlignedRect().intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if ((image.pixel(x, y) | 0xff000000) != qRgb(255, 255, 255))
                return true;
    return false;
}

// Where the parts of a fraction stand: the numerator's box above the bar, the bar above the
// denominator's, the three one above the other.
void ExpectStacked(const TStackedText::TPlaced& f) {
    EXPECT_LE(f.NumeratorBox.bottom(), f.Bar.top() + 1);
    EXPECT_LE(f.Bar.bottom(), f.DenominatorBox.top() + 1);
    EXPECT_GT(f.NumeratorBox.height(), 0);
    EXPECT_GT(f.DenominatorBox.height(), 0);
    for (const QRectF& part : {f.NumeratorBox, f.DenominatorBox}) {
        EXPECT_GE(part.left(), f.Bar.left()) << "a part inside the bar's width";
        EXPECT_LE(part.right(), f.Bar.right());
    }
}

// The results file goes to a data folder under a home of the test's own; the draws follow a
// seed, so that the series is the same at every run.
class DecimalsWindowTest : public SeanceTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        services.Random = &random;
        SeanceTest::SetUp();
    }
    void TearDown() override {
        SeanceTest::TearDown();
        qputenv("HOME", oldHome);
    }

    // "Série guidée…", the CM2 preset loaded, its series made; then saved and opened again.
    QString MakeSaveAndReopenTheCM2Series() {
        Find<QAction>(Role::SerieGuidee)->trigger();
        auto* dialog = Find<TSeriesDialog>(Role::DialogueSerie);
        auto* list = dialog->findChild<QComboBox*>(QString::fromLatin1(Role::Prereglages.Liste));
        list->setCurrentIndex(list->findText(QStringLiteral("CM2"), Qt::MatchStartsWith));
        QTest::mouseClick(
            dialog->findChild<QPushButton*>(QString::fromLatin1(Role::Prereglages.Charger)),
            Qt::LeftButton);
        Click(Role::CreerSerie);
        EXPECT_GT(form->ExerciseSet().Count(), 0);
        const QString path = Path(QStringLiteral("cm2.zfo"));
        Save(path);
        Open(path);
        EXPECT_TRUE(report.Shown.isEmpty());
        return path;
    }
    QStringList Lines(const QString& path) const {
        QStringList lines = QString::fromUtf8(ReadAll(path)).split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines;
    }

    void StartPractice() {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TPracticeDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            dialog->Names->setEditText(QStringLiteral("Inès"));
            dialog->Seconds->setValue(0);
            dialog->findChild<QPushButton*>(Role::Entrainement::Commencer)->click();
        });
        Find<QAction>(Role::SEntrainer)->trigger();
        ASSERT_TRUE(seen);
        ASSERT_NE(form->Practice(), nullptr);
        QApplication::processEvents();
    }
    template <class T> T* Practising(const char* name) const {
        auto* control = form->Practice()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Type(const QString& answer) {
        auto* field = Practising<QLineEdit>(Role::Entrainement::Reponse);
        QTest::keyClicks(field, answer);
        EXPECT_EQ(field->text(), answer) << "the field takes a number as a pupil types it";
        QTest::keyClick(field, Qt::Key_Return);
    }
    QString Verdict() const { return Practising<QLabel>(Role::Entrainement::Verdict)->text(); }

    TClockRandom random{20260901};
    QTemporaryDir home;
    QByteArray oldHome;
};

// Saved as a teacher writes such lines, opened again, every answer of the file is right when
// typed, a decimal's with a comma or a point alike.
TEST_F(DecimalsWindowTest, ACM2SeriesSavedReopenedAndPractised) {
    const QString path = MakeSaveAndReopenTheCM2Series();
    const QStringList lines = Lines(path);
    ASSERT_EQ(lines.size(), form->ExerciseSet().Count());
    const auto decimals = std::ranges::count_if(
        lines, [](const QString& line) { return AnswerOf(line).contains(QLatin1Char(',')); });
    const auto fractions = std::ranges::count_if(
        lines, [](const QString& line) { return line.contains(QLatin1Char('/')); });
    EXPECT_GE(decimals, 2) << "the preset's decimals";
    EXPECT_GE(fractions, 1) << "the preset's fractions";
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(QStringLiteral("@?="))) << line.toStdString();

    StartPractice();
    bool point = false;
    for (const QString& line : lines) {
        QString answer = AnswerOf(line);
        if (answer.contains(QLatin1Char(','))) {
            if (point)
                answer.replace(QLatin1Char(','), QLatin1Char('.'));
            point = !point;
        }
        Type(answer);
        if (&line != &lines.back()) { // the last one leads to the end, which counts them all
            EXPECT_EQ(Verdict(), QStringLiteral("Juste\u202F!")) << line.toStdString();
        }
    }
    EXPECT_EQ(Practising<QLabel>(Role::Entrainement::Resultat)->text(),
              QStringLiteral("Résultat\u202F: %1 sur %1").arg(lines.size()));
}

// The answer of a line written by hand, typed "0,75" once and "0.75" once: right both times.
TEST_F(DecimalsWindowTest, ACommaAndAPointAreBothRight) {
    Open(Write(QStringLiteral("decimaux.zfo"),
               "0,5+0,25=?@?=0,75\r\n0,5+0,25=?@?=0,75\r\nLe quart de 20=?@?=5\r\n"));
    StartPractice();
    EXPECT_EQ(Practising<QLabel>(Role::Entrainement::Question)->text(),
              QStringLiteral("0,5\u2009+\u20090,25\u2009=\u2009?"));
    Type(QStringLiteral("0,75"));
    EXPECT_EQ(Verdict(), QStringLiteral("Juste\u202F!"));
    Type(QStringLiteral("0.75"));
    EXPECT_EQ(Verdict(), QStringLiteral("Juste\u202F!"));
    Type(QStringLiteral("5"));
    EXPECT_EQ(Practising<QLabel>(Role::Entrainement::Resultat)->text(),
              QStringLiteral("Résultat\u202F: 3 sur 3"));
}

// A fraction in practice stands stacked in the question, and is typed "3/5".
TEST_F(DecimalsWindowTest, PractiseAFractionStacked) {
    Open(Write(QStringLiteral("fractions.zfo"), "2/5+1/5=?@?=3/5\r\n2/6+1/6=?@?=3/6\r\n"));
    StartPractice();
    auto* question = Practising<TStackedCaption>(Role::Entrainement::Question);
    ASSERT_NE(question, nullptr);
    const std::vector<TStackedText::TPlaced> placed = question->Fractions();
    ASSERT_EQ(placed.size(), 2U);
    EXPECT_EQ(placed[0].Numerator, QStringLiteral("2"));
    EXPECT_EQ(placed[0].Denominator, QStringLiteral("5"));
    for (const TStackedText::TPlaced& fraction : placed)
        ExpectStacked(fraction);
    EXPECT_GT(question->font().pointSize(), 20) << "as large as its place holds";
    Type(QStringLiteral("3/5"));
    EXPECT_EQ(Verdict(), QStringLiteral("Juste\u202F!"));
    Type(QStringLiteral("1/2")); // equivalent to 3/6
    EXPECT_EQ(Practising<QLabel>(Role::Entrainement::Resultat)->text(),
              QStringLiteral("Résultat\u202F: 2 sur 2"));
}

// A fraction's correction and its line of "À revoir" stand stacked as the question does.
TEST_F(DecimalsWindowTest, AFractionsCorrectionIsStacked) {
    Open(Write(QStringLiteral("fractions.zfo"), "3/8+5/8=?@?=1\r\n"));
    StartPractice();
    Type(QStringLiteral("8/16"));
    ASSERT_TRUE(form->Practice()->Correcting());
    QApplication::processEvents();
    auto* verdict = Practising<TStackedCaption>(Role::Entrainement::Verdict);
    ASSERT_NE(verdict, nullptr);
    const std::vector<TStackedText::TPlaced> placed = verdict->Fractions();
    ASSERT_EQ(placed.size(), 2U) << verdict->text().toStdString();
    EXPECT_EQ(placed[1].Numerator, QStringLiteral("5"));
    EXPECT_EQ(placed[1].Denominator, QStringLiteral("8"));
    for (const TStackedText::TPlaced& fraction : placed) {
        ExpectStacked(fraction);
        EXPECT_TRUE(verdict->contentsRect().contains(fraction.NumeratorBox.toAlignedRect()));
        EXPECT_TRUE(verdict->contentsRect().contains(fraction.DenominatorBox.toAlignedRect()));
    }
    QTest::keyClick(Practising<QLineEdit>(Role::Entrainement::Reponse), Qt::Key_Return);
    auto* missed = Practising<QListWidget>(Role::Entrainement::Erreurs);
    ASSERT_EQ(missed->count(), 1);
    QApplication::processEvents();
    EXPECT_GT(missed->visualItemRect(missed->item(0)).height(),
              QFontMetrics(missed->font()).height() * 3 / 2)
        << "a stacked line is taller than one of text";
}

// Projected, a fraction's numerator stands over its bar over its denominator, all drawn.
TEST_F(DecimalsWindowTest, ProjectedWithAStackedFraction) {
    const QString path = MakeSaveAndReopenTheCM2Series();
    const std::vector<TQuestion> questions = QuestionsOfLines(CoreLines(Lines(path)));
    const auto first = std::ranges::find_if(
        questions, [](const TQuestion& q) { return TStackedText(CoreText(q.Shown)).Stacks(); });
    ASSERT_NE(first, questions.end()) << "the CM2 series shows a fraction";
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TSeanceDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        dialog->Seconds->setValue(5);
        dialog->AnswerAfter->setChecked(false);
        dialog->findChild<QPushButton*>(QString::fromLatin1(Role::Seance::Commencer))->click();
    });
    Find<QAction>(Role::LancerSeance)->trigger();
    ASSERT_TRUE(seen);
    QApplication::processEvents();
    ASSERT_NE(Run(), nullptr);
    for (auto q = questions.begin(); q != first; ++q)
        Wait(5s);
    EXPECT_EQ(Question(), CoreText(first->Shown));
    auto* caption = Projection()->findChild<TPreparedCaption*>(Role::Seance::ProjectionQuestion);
    ASSERT_NE(caption, nullptr);
    const std::vector<TStackedText::TPlaced> placed = caption->Fractions();
    ASSERT_FALSE(placed.empty());
    const QImage shown = caption->grab().toImage();
    for (const TStackedText::TPlaced& fraction : placed) {
        ExpectStacked(fraction);
        EXPECT_TRUE(Inked(shown, fraction.NumeratorBox));
        EXPECT_TRUE(Inked(shown, fraction.DenominatorBox));
        EXPECT_TRUE(Inked(shown, fraction.Bar));
        // No slash between them: the bar is the fraction's only line.
        EXPECT_FALSE(Inked(shown, QRectF(fraction.Bar.left(), fraction.NumeratorBox.bottom() + 1,
                                         fraction.Bar.width(),
                                         fraction.Bar.top() - fraction.NumeratorBox.bottom() - 2)));
    }
    EXPECT_GT(placed.front().DenominatorBox.height(), caption->height() / 8)
        << "as large as the projection holds";
}

// Printed from the file: the worksheet stacks a fraction's numerator over its denominator.
TEST_F(DecimalsWindowTest, PrintedWithFractionsStacked) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Open(Write(QStringLiteral("fractions.zfo"), "23/57+11/57=?@?=34/57\r\n0,5+0,25=?@?=0,75\r\n"));
    const QString pdf = Path(QStringLiteral("fiche.pdf"));
    bool printed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(name, nullptr);
        name->setText(pdf);
        printed = true;
        dialog->accept();
    });
    Find<QAction>(Role::Imprimer)->trigger();
    ASSERT_TRUE(printed);
    EXPECT_TRUE(report.Shown.isEmpty());

    QProcess run;
    run.start(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                          pdf, QStringLiteral("-")});
    ASSERT_TRUE(run.waitForFinished(30000));
    std::vector<std::pair<QString, QRectF>> words;
    QXmlStreamReader xml(run.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("word"))
            continue;
        const auto at = [&](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toDouble();
        };
        const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
        words.emplace_back(xml.readElementText(), box);
    }
    // Each numerator over a denominator, on the questions' page and in the key: "23" over "57",
    // "11" over "57", and the key's "34" over "57".
    const auto over = [&](const QString& up, const QString& down) {
        int found = 0;
        for (const auto& [a, top] : words)
            for (const auto& [b, bottom] : words)
                if (a == up && b == down && top.bottom() <= bottom.top() + 1 &&
                    std::abs(top.center().x() - bottom.center().x()) < top.width() &&
                    bottom.top() - top.bottom() < top.height())
                    ++found;
        return found;
    };
    EXPECT_GE(over(QStringLiteral("23"), QStringLiteral("57")), 2) << "question and key";
    EXPECT_GE(over(QStringLiteral("11"), QStringLiteral("57")), 2);
    EXPECT_GE(over(QStringLiteral("34"), QStringLiteral("57")), 1) << "the key's answer";
    const bool slashed = std::ranges::any_of(
        words, [](const auto& word) { return word.first.contains(QStringLiteral("/57")); });
    EXPECT_FALSE(slashed) << "no fraction printed flat";
    const bool decimal = std::ranges::any_of(
        words, [](const auto& word) { return word.first == QStringLiteral("0,75"); });
    EXPECT_TRUE(decimal) << "the decimal's answer, with its comma";
}

} // namespace
