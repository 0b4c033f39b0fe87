/*
 * Exercises the state that the hub's workers share and the object that runs those workers. Log
 * lines and print jobs are put in and taken out again in order. Workers hold the state by shared
 * pointer, and it shows which of them are alive. Stopping clears its run flag and waits for them,
 * but leaves behind one that does not end in time.
 */
#include "core/HubState.h"
#include "core/WorkerThreads.h"

#include "Polling.h"
#include "Printers.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <stdexcept>

using namespace std::chrono_literals;

TEST(HubState, LogLineHasLocalTimePrefixAndNoControlCharacters)
{
    const QDateTime time(QDate(2024, 3, 9), QTime(7, 5, 4));
    EXPECT_EQ(HubState::FormatLogLine(time, QStringLiteral("Downloaded a.jpg")),
              QStringLiteral("240309 070504: Downloaded a.jpg"));
    // Carriage return, line feed, tab, bell, delete and U+0085 vanish, while the blank and the
    // accented letter stay.
    EXPECT_EQ(HubState::FormatLogLine(time, QStringLiteral("iPad\r\n\t\u0007\u007f\u0085 1 \u00e9")),
              QStringLiteral("240309 070504: iPad 1 \u00e9"));

    HubState state;
    state.AddLogLine(QStringLiteral("first"));
    state.AddLogLine(QStringLiteral("second"));
    const QStringList lines = state.TakeLogLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{6} \\d{6}: first$")).match(lines[0]).hasMatch());
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(": second")));
    EXPECT_TRUE(state.TakeLogLines().isEmpty());
}

TEST(HubState, PrintQueueRefusesExactDuplicatesOnly)
{
    HubState state;
    EXPECT_TRUE(state.QueuePrintJob(QStringLiteral("/d/a.xml")));
    EXPECT_FALSE(state.QueuePrintJob(QStringLiteral("/d/a.xml")));
    EXPECT_TRUE(state.QueuePrintJob(QStringLiteral("/d/A.xml")));
    EXPECT_EQ(state.PrintQueue(), (QStringList{QStringLiteral("/d/a.xml"), QStringLiteral("/d/A.xml")}));
    EXPECT_EQ(state.TakePrintJob(), QStringLiteral("/d/a.xml"));
    // Duplicates are judged against what is still waiting: once taken, the same path may be queued
    // again and goes to the end.
    EXPECT_TRUE(state.QueuePrintJob(QStringLiteral("/d/a.xml")));
    EXPECT_EQ(state.TakePrintJob(), QStringLiteral("/d/A.xml"));
    EXPECT_EQ(state.TakePrintJob(), QStringLiteral("/d/a.xml"));
    EXPECT_EQ(state.TakePrintJob(), std::nullopt);
}

TEST(WorkerThreads, IdleWorkersStopAtOnceAndFailuresAreLogged)
{
    auto state = std::make_shared<HubState>();
    state->SetRunning(true);
    WorkerThreads workers(state);
    workers.Start(HubWorker::Accept, IdleWorker);
    // The exception must not leave the thread, which would end the program; its text becomes the
    // one log line.
    workers.Start(HubWorker::Print, [](const std::shared_ptr<HubState>&) { throw std::runtime_error("no printer"); });
    EXPECT_TRUE(state->IsAlive(HubWorker::Accept));

    EXPECT_TRUE(workers.Stop());
    EXPECT_FALSE(state->AnyAlive());
    EXPECT_FALSE(state->IsRunning());
    const QStringList lines = state->TakeLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(": no printer")));
}

TEST(WorkerThreads, StopGoesOnWithoutAWorkerThatDoesNotEnd)
{
    // Declared outside the block because the detached worker reads it after the block has ended.
    std::atomic<bool> release = false;
    std::weak_ptr<HubState> watch;
    {
        auto state = std::make_shared<HubState>();
        watch = state;
        state->SetRunning(true);
        WorkerThreads workers(state);
        workers.Start(HubWorker::Purge, IdleWorker);
        // A print job waiting for its image ignores the run flag until it is done.
        workers.Start(HubWorker::Print, [&release](const std::shared_ptr<HubState>& shared) {
            pollUntil([&release] { return release.load(); }, 60000);
            shared->AddLogLine(QStringLiteral("job done"));
        });

        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(workers.Stop());
        // Stop gives the print worker close to two seconds before it goes on without it.
        EXPECT_GE(std::chrono::steady_clock::now() - started, 1900ms);
        EXPECT_FALSE(state->IsAlive(HubWorker::Purge));
        EXPECT_TRUE(state->IsAlive(HubWorker::Print));
    }
    // The window's share is gone; the detached worker still holds the state.
    ASSERT_FALSE(watch.expired());
    release = true;
    // The worker was the last owner, so the state is freed once its function returns.
    EXPECT_TRUE(pollUntil([&watch] { return watch.expired(); }));
}
