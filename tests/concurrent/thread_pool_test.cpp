/*
 * Tests the order, deletion, reservation, expiry and shutdown of thread pools. The first tests
 * queue tasks behind a Blockade and read a log after its destructor has let the queue run dry
 * under a limit of one thread, so the order is fixed. The later ones let threads expire, start
 * tasks from several threads at once and end the application while a task still runs.
 */
#include "concurrent/task.h"
#include "support/application.h"
#include "support/threads.h"

#include <tovrane/object/thread.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>

namespace Tovrane::test {
namespace {

TEST(ThreadPool, QueuesByPriorityWhileItIsFull)
{
    YThreadPool pool;
    std::string order;
    {
        const Blockade blockade(pool);
        for (const auto &[name, priority] : {std::pair('b', 0), {'c', 5}, {'d', 5}, {'e', -1}})
            pool.start(new Task([&order, name] { order += name; }), priority);
        Task refused([&] { order += '!'; });
        EXPECT_FALSE(pool.tryStart(&refused));
        EXPECT_FALSE(pool.tryStart(nullptr));
        pool.start(nullptr);
        EXPECT_EQ(pool.activeThreadCount(), 1);
    }
    EXPECT_EQ(order, "cdbe");
    EXPECT_EQ(pool.activeThreadCount(), 0);
}

TEST(ThreadPool, DeletesATaskAfterItsLastRunWithoutHoldingItsLock)
{
    YThreadPool pool;
    std::string log;
    Task kept([&] { log += 'k'; });
    kept.setAutoDeleteEnabled(false);
    {
        const Blockade blockade(pool);
        // The one object is queued twice and may be deleted only after its second run. Its
        // deletion starts another task, which could hang if the pool still held its lock.
        auto *twice = new Task([&] { log += 'r'; }, [&] { log += 'd', pool.start(&kept); });
        pool.start(twice);
        pool.start(twice);
    }
    EXPECT_EQ(log, "rrdk");
}

TEST(ThreadPool, ReservationsHoldWorkBackUntilTheyAreReleased)
{
    YThreadPool pool;
    YSemaphore ran;
    const Blockade blockade(pool);
    pool.reserveThread();
    // The Blockade's thread and the reservation fill both places, so the task below waits until
    // releaseThread.
    pool.setMaxThreadCount(2);
    pool.start(new Task([&] { ran.release(); }));
    EXPECT_EQ(pool.activeThreadCount(), 2);
    EXPECT_FALSE(ran.tryAcquire(1, 30));
    pool.releaseThread();
    ran.acquire();
}

TEST(ThreadPool, RestartsAnExpiredThreadEvenWithoutRoom)
{
    YThreadPool pool;
    pool.setExpiryTimeout(1);
    pool.setMaxThreadCount(0);
    YThread *threads[2];
    for (YThread *&thread : threads) {
        YSemaphore ran;
        pool.start(new Task([&] { thread = YThread::currentThread(), ran.release(); }));
        ran.acquire();
        // Waits until the thread has expired, so the second round has to start it again; the equal
        // pointers show that the pool reused the object.
        thread->wait();
        EXPECT_EQ(pool.activeThreadCount(), 0);
    }
    EXPECT_EQ(threads[0], threads[1]);
}

TEST(ThreadPool, RunsEveryTaskOnceWhileThreadsComeAndGo)
{
    constexpr int starters = 4;
    constexpr int tasksEach = 100;
    std::array<std::atomic<int>, starters *tasksEach> runs = {};
    std::atomic<int> deletions = 0;
    YThreadPool pool;
    pool.setExpiryTimeout(1);
    pool.setMaxThreadCount(3);

    runOnThreads(starters, [&](int starter) {
        for (int i = 0; i < tasksEach; ++i) {
            auto *child = new Task([&, i, starter] { ++runs[starter * tasksEach + i]; },
                                   [&] { ++deletions; });
            pool.start(new Task([&, child, i] { pool.start(child, i % 5); }), i % 3);
            YThread::msleep(i % 4);
            // The starters wait at different steps, starter 0 at i = 0, 40 and 80 and starter 3 at
            // 3, 43 and 83, so a wait can overlap with the others' starts.
            if (i % 40 == starter)
                pool.waitForDone();
        }
    });
    pool.waitForDone();
    EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), std::ssize(runs));
    EXPECT_EQ(deletions, std::ssize(runs));
}

TEST(ThreadPool, TheApplicationOutwaitsTheGlobalPool)
{
    std::atomic<bool> done = false;
    {
        const Application application;
        // The sleep outlasts the block unless the application's destructor waits for the pool.
        YThreadPool::globalInstance()->start(new Task([&] { YThread::msleep(50), done = true; }));
    }
    EXPECT_TRUE(done);
}

} // namespace
} // namespace Tovrane::test
