#include "SessionEnd.h"
#include "EventWait.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <csignal>

namespace {

void TestsOwnHandler(int) {}

// SIGTERM (a shutdown) and SIGHUP (the terminal gone) reach the window's thread through its
// event loop: what the program keeps runs there, then it quits. Two signals before the loop runs
// again are one end. The test's own handler is back once the watch goes.
TEST(SessionEnd, ATerminationSignalKeepsWhatWouldBeLostThenQuits) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        struct sigaction own {
        }, earlier{};
        own.sa_handler = TestsOwnHandler;
        sigemptyset(&own.sa_mask);
        ASSERT_EQ(::sigaction(signal, &own, &earlier), 0);
        QStringList calls;
        {
            const TSessionEnd end([](const std::function<bool()>&) { return true; },
                                  [&calls] { calls << "terminated"; },
                                  [&calls] { calls << "quit"; });
            ASSERT_EQ(::raise(signal), 0); // the process lives on: the handler only wakes the loop
            ASSERT_EQ(::raise(signal), 0);
            EXPECT_TRUE(calls.isEmpty()) << "ran inside the signal handler";
            EXPECT_TRUE(RunUntil([&calls] { return calls.size() >= 2; }));
            QCoreApplication::processEvents();
            EXPECT_EQ(calls, QStringList({"terminated", "quit"}));
        }
        struct sigaction now {};
        ASSERT_EQ(::sigaction(signal, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, &TestsOwnHandler);
        ::sigaction(signal, &earlier, nullptr);
    }
}

} // namespace
