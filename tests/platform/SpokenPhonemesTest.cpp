// The words the program writes for decimals and numbers are what the French voice itself says
// for their digits: espeak-ng turns both into the same phonemes (stress marks and pauses aside).
#include "FrenchNumbers.h"
#include "SpokenText.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

#include <string>

namespace {

class SpokenPhonemesTest : public ::testing::Test {
protected:
    void SetUp() override {
        espeak_ = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
        if (espeak_.isEmpty())
            GTEST_SKIP() << "espeak-ng is not installed";
    }
    // What the French voice says for text, as its phonemes, without stress marks, pauses and
    // the silent e it may or may not sound.
    QString Phonemes(const std::string& text) const {
        QProcess run;
        run.start(espeak_, {QStringLiteral("-v"), QStringLiteral("fr"), QStringLiteral("-q"),
                            QStringLiteral("-x"), QString::fromStdString(text)});
        EXPECT_TRUE(run.waitForFinished(30000));
        QString phonemes = QString::fromUtf8(run.readAllStandardOutput());
        phonemes.remove(QRegularExpression(QStringLiteral("['_|@!,\\s]")));
        return phonemes;
    }
    QString espeak_;
};

TEST_F(SpokenPhonemesTest, DecimalsSaidInWordsSoundAsTheirDigits) {
    const struct {
        const char* Question;
        const char* Answer;
        const char* Digits; // the same sentence as the voice reads digits
    } cases[] = {
        {"0,5+0,25=?", "0,75", "0,5 plus 0,25 égale 0,75"},
        {"1-0,3=?", "0,7", "1 moins 0,3 égale 0,7"},
        {"3,45x1000=?", "3450", "3,45 fois 1000 égale 3450"},
        {"0,07+0,3=?", "0,37", "0,07 plus 0,3 égale 0,37"},
        {"1 000,25-0,25=?", "1000", "1000,25 moins 0,25 égale 1000"},
        {"Moitié de 4,6=?", "2,3", "Moitié de 4,6 égale 2,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Question);
        EXPECT_EQ(Phonemes(SpokenAnswer(c.Question, c.Answer)), Phonemes(c.Digits));
    }
}

TEST_F(SpokenPhonemesTest, NumbersInWordsSoundAsTheirDigits) {
    for (const std::uint64_t n : {21ULL, 71ULL, 80ULL, 180ULL, 201ULL, 1001ULL, 80000ULL, 200000ULL,
                                  2000000ULL, 80000000ULL, 999999ULL}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Phonemes(*NumberInWords(n)), Phonemes(std::to_string(n)));
    }
}

} // namespace
