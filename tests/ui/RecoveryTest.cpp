// The copies that keep the teacher's work when a run cannot finish: a save in place cut short,
// edits not saved when the session ends (SIGTERM, a logout). The next start offers them.

#include "EventWait.h"
#include "FirstFrame.h"
#include "FormFixture.h"
#include "RecoveryCopies.h"
#include "Roles.h"
#include "SessionEnd.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTextCursor>
#include <QTimer>

#include <csignal>
#include <deque>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QByteArray Earlier = "7+5=?@?=12\r\n8+11=?@?=19\r\n";
const QByteArray Edited = "7+5=?@?=12\r\n8+11=?@?=19\r\n2+2=?@?=4\r\n";
const QByteArray HalfWritten = "( -4 )x3=?@";

// Answers the start-up question about a kept copy by clicking the named button, and keeps what
// each question said; with no answer left it decides later, noted as unexpected.
class TCopyQuestionAnswers {
public:
    explicit TCopyQuestionAnswers(std::deque<const char*> buttons) : buttons_(std::move(buttons)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->objectName() != QLatin1String(Role::CopieGardee::Question))
                return;
            Texts << box->text();
            const char* button = Role::CopieGardee::PlusTard;
            if (buttons_.empty()) {
                ++Unexpected;
            } else {
                button = buttons_.front();
                buttons_.pop_front();
            }
            if (auto* b = box->findChild<QAbstractButton*>(QLatin1String(button)))
                b->click();
        });
        timer_.start(10);
    }
    QStringList Texts;
    int Unexpected = 0;

private:
    std::deque<const char*> buttons_;
    QTimer timer_;
};

class RecoveryTest : public FormTest {
protected:
    void SetUp() override {
        SetRecoveryFolder(Path(QStringLiteral("recuperation")));
        FormTest::SetUp();
    }
    void TearDown() override {
        FormTest::TearDown();
        SetRecoveryFolder(processRecovery);
    }

    // The next run of the program, started as main() starts it, up to its first frame and what
    // follows it.
    void StartAgain() {
        form.reset();
        form = std::make_unique<TForm1>(services);
        AfterFirstFrameOfProgram(form.get(), QString());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->repaint();
        QCoreApplication::processEvents();
    }

    void Edit() {
        auto* memo = Find<QPlainTextEdit>(Role::Memo);
        memo->moveCursor(QTextCursor::End);
        memo->insertPlainText(QStringLiteral("\n2+2=?@?=4"));
    }

    const QString processRecovery = RecoveryFolder();
};

struct OfferCase {
    const char* Name;
    const char* Button;
    QByteArray FileAfter;
    bool CopyStays; // offered again at the next start
};

void PrintTo(const OfferCase& c, std::ostream* out) {
    *out << c.Name;
}

class CopyLeftByAKill : public RecoveryTest, public testing::WithParamInterface<OfferCase> {};

// A hard-linked file whose save in place was killed part way: the copy of its earlier content,
// kept as the writer keeps it, is offered at the next start, and the answer is done under both
// of its names.
TEST_P(CopyLeftByAKill, IsOfferedAtTheNextStart) {
    const OfferCase& c = GetParam();
    const QString path = Write(QStringLiteral("serie.zfo"), Earlier);
    const QString other = Path(QStringLiteral("eleve.zfo"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    QString copyPath;
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        TKeptCopy copy(fd, off_t(Earlier.size()), QFile::encodeName(path));
        ::close(fd);
        copy.Keep(); // as a kill leaves it
        copyPath = copy.Path();
    }
    ASSERT_TRUE(WriteFile(path, HalfWritten)); // in place: the new text, cut short
    TCopyQuestionAnswers answers({c.Button});

    StartAgain();

    ASSERT_EQ(answers.Texts.size(), 1);
    EXPECT_EQ(answers.Unexpected, 0);
    const QString& text = answers.Texts.front();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Une copie de serie.zfo a été gardée\u202F: son "
                                               "enregistrement du ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("le fichier peut être incomplet")));
    EXPECT_TRUE(text.contains(QStringLiteral("Fichier\u202F: ") + path)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Copie\u202F: ") + copyPath)) << text.toStdString();
    for (const QString& name : {path, other})
        EXPECT_EQ(ReadAll(name), c.FileAfter) << name.toStdString();
    EXPECT_EQ(QFileInfo::exists(copyPath), c.CopyStays);
    EXPECT_EQ(LeftRecoveryCopies().size(), c.CopyStays ? 1U : 0U);
    EXPECT_TRUE(report.Shown.isEmpty()) << report.Shown.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CopyLeftByAKill,
    testing::Values(OfferCase{"RemettreLaCopie", Role::CopieGardee::Remettre, Earlier, false},
                    OfferCase{"GarderLeFichier", Role::CopieGardee::Garder, HalfWritten, false},
                    OfferCase{"DeciderPlusTard", Role::CopieGardee::PlusTard, HalfWritten, true}),
    [](const testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.Name); });

// SIGTERM with edits not saved: they go to a copy, the window closes without asking, the file is
// untouched; the next start offers the copy, and "Remettre la copie" writes the edits.
TEST_F(RecoveryTest, SigtermKeepsTheEditsForTheNextStart) {
    const QString path = Write(QStringLiteral("lundi.zfo"), Earlier);
    Open(path);
    Edit();
    bool quit = false;
    {
        const TSessionEnd end(
            [this](const std::function<bool()>& mayAsk) { return form->CommitSessionData(mayAsk); },
            [this] { form->SessionTerminated(); }, [&quit] { quit = true; });
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_TRUE(RunUntil([&quit] { return quit; }));
    }
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(question.Asked.empty());
    EXPECT_EQ(ReadAll(path), Earlier);
    TCopyQuestionAnswers answers({Role::CopieGardee::Remettre});

    StartAgain();

    ASSERT_EQ(answers.Texts.size(), 1);
    EXPECT_TRUE(answers.Texts.front().startsWith(
        QStringLiteral("Une copie de lundi.zfo a été gardée\u202F: le programme a été fermé le ")))
        << answers.Texts.front().toStdString();
    EXPECT_TRUE(answers.Texts.front().contains(QStringLiteral("ses modifications n'étaient pas "
                                                              "enregistrées")));
    EXPECT_EQ(ReadAll(path), Edited);
    EXPECT_TRUE(LeftRecoveryCopies().empty());
    EXPECT_TRUE(report.Shown.isEmpty()) << report.Shown.join('\n').toStdString();
}

struct LogoutCase {
    const char* Name;
    bool Edited;
    bool MayAsk; // the session manager lets the program ask
    TUnsavedAnswer Answer;
    bool SessionEnds;
    QByteArray FileAfter;
    bool CopyKept;
    bool CloseAsks; // closing the window afterwards asks about the edits
};

void PrintTo(const LogoutCase& c, std::ostream* out) {
    *out << c.Name;
}

class LogoutRequest : public RecoveryTest, public testing::WithParamInterface<LogoutCase> {};

// The desktop asks before it logs out: the program's own question where it may ask, a copy of
// the edits where it may not; "Annuler" keeps the session. The close that follows asks nothing
// the teacher has answered already.
TEST_P(LogoutRequest, AsksOrKeepsACopy) {
    const LogoutCase& c = GetParam();
    const QString path = Write(QStringLiteral("mardi.zfo"), Earlier);
    Open(path);
    if (c.Edited)
        Edit();
    question.Answers = {c.Answer};
    int mayAskCalls = 0;

    const bool ends = form->CommitSessionData([&] {
        ++mayAskCalls;
        return c.MayAsk;
    });

    EXPECT_EQ(ends, c.SessionEnds);
    EXPECT_EQ(mayAskCalls, c.Edited ? 1 : 0) << "asked the session manager for nothing to ask";
    EXPECT_EQ(question.Asked.size(), c.Edited && c.MayAsk ? 1U : 0U);
    EXPECT_EQ(ReadAll(path), c.FileAfter);
    question.Asked.clear();
    EXPECT_TRUE(form->close());
    EXPECT_EQ(question.Asked.size(), c.CloseAsks ? 1U : 0U);
    form.reset(); // the run ends
    const std::vector<TRecoveryCopy> left = LeftRecoveryCopies();
    ASSERT_EQ(left.size(), c.CopyKept ? 1U : 0U);
    if (c.CopyKept) {
        EXPECT_EQ(left.front().Kind, TCopyKind::UnsavedEdits);
        EXPECT_EQ(left.front().File, path);
        EXPECT_EQ(ReadAll(left.front().Copy), Edited);
    }
    EXPECT_TRUE(report.Shown.isEmpty()) << report.Shown.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogoutRequest,
    testing::Values(
        LogoutCase{"NothingEdited", false, true, TUnsavedAnswer::Save, true, Earlier, false, false},
        LogoutCase{"MayNotAsk", true, false, TUnsavedAnswer::Save, true, Earlier, true, false},
        LogoutCase{"Enregistrer", true, true, TUnsavedAnswer::Save, true, Edited, false, false},
        LogoutCase{"NePasEnregistrer", true, true, TUnsavedAnswer::Discard, true, Earlier, false,
                   false},
        // The session goes on, and so do the edits: a later close asks about them.
        LogoutCase{"Annuler", true, true, TUnsavedAnswer::Cancel, false, Earlier, false, true}),
    [](const testing::TestParamInfo<LogoutCase>& info) { return std::string(info.param.Name); });

// A copy kept at a logout that did not happen has done its work once the edits are saved, or
// once the teacher answers for edits made since.
TEST_F(RecoveryTest, TheCopyGoesOnceTheEditsAreSettled) {
    const QString path = Write(QStringLiteral("jeudi.zfo"), Earlier);
    const auto keptAtLogout = [this] { return form->CommitSessionData([] { return false; }); };
    Open(path);
    Edit();
    ASSERT_TRUE(keptAtLogout());
    Find<QAction>(Role::EnregistrerFichier)->trigger();
    EXPECT_EQ(ReadAll(path), Edited);
    Edit();
    ASSERT_TRUE(keptAtLogout());
    Edit(); // more edits than the copy holds: closing asks
    question.Answers = {TUnsavedAnswer::Discard};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(question.Asked, std::vector<QString>{path});
    form.reset();
    EXPECT_TRUE(LeftRecoveryCopies().empty());
    EXPECT_EQ(QDir(RecoveryFolder()).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(report.Shown.isEmpty()) << report.Shown.join('\n').toStdString();
}

} // namespace
