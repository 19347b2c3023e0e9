#pragma once

#include "Errors.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <functional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// What a body run in a child process threw: a platform error's message and, for an input/output
// error, its system error number.
struct ChildOutcome {
    bool Skipped = false; // the child could not become an unprivileged user
    bool Threw = false;
    int ErrorCode = 0;
    QString Message;
    int KilledBy = 0; // the signal that ended the child, when it may be killed
};

enum class ChildUser { Same, Unprivileged };
// Whether the test expects the child to end by a signal (as a program killed mid-save).
enum class ChildEnd { Exits, MayBeKilled };

// Limits, signals and users of a test stay in the child. Unprivileged: root reads and writes
// through any permission, so as root the child becomes nobody (uid and gid 65534) first.
inline ChildOutcome RunInChild(ChildUser user, const std::function<void()>& body,
                               ChildEnd end = ChildEnd::Exits) {
    constexpr int CannotDrop = 77;
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        if (user == ChildUser::Unprivileged && ::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0 ||
                ::geteuid() == 0)
                ::_exit(CannotDrop);
        }
        QByteArray report = "0 0\n";
        try {
            body();
        } catch (const EInOutError& e) {
            report = "1 " + QByteArray::number(e.ErrorCode()) + '\n' + e.ErrorMessage().toUtf8();
        } catch (const EPlatformError& e) {
            report = "1 0\n" + e.ErrorMessage().toUtf8();
        }
        const bool sent = ::write(channel[1], report.constData(), size_t(report.size())) ==
                          ssize_t(report.size());
        ::_exit(sent ? 0 : 1); // no test teardown, no leak report in the child
    }
    ::close(channel[1]);
    QByteArray report;
    char chunk[512];
    for (ssize_t got; (got = ::read(channel[0], chunk, sizeof chunk)) > 0;)
        report.append(chunk, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildOutcome outcome;
    if (WIFEXITED(status) && WEXITSTATUS(status) == CannotDrop) {
        outcome.Skipped = true;
        return outcome;
    }
    if (end == ChildEnd::MayBeKilled && WIFSIGNALED(status)) {
        outcome.KilledBy = WTERMSIG(status);
        return outcome;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    const qsizetype lineEnd = report.indexOf('\n');
    const QList<QByteArray> head = report.first(lineEnd < 0 ? 0 : lineEnd).split(' ');
    if (head.size() == 2) {
        outcome.Threw = head[0] == "1";
        outcome.ErrorCode = head[1].toInt();
        outcome.Message = QString::fromUtf8(report.sliced(lineEnd + 1));
    }
    return outcome;
}

// A table of cases run in children, each with a scratch folder that the unprivileged child
// reaches too.
template <class TCase> class ChildFolderTest : public testing::TestWithParam<TCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    }

    QTemporaryDir dir_;
    const QDir root{dir_.path()};
};
