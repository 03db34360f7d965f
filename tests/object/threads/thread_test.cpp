/*
 * Takes threads through their whole life: start, event loop, exit, restart, termination and
 * destruction. The fixture gives each test a fresh thread, a log of its signals, and two
 * semaphores: the thread releases reached to show how far it has come, and the test releases
 * proceed to let it go on. Most tests end a run with wait() and then compare the log, in which
 * "sf" is a normal run and "stf" a terminated one.
 */
#include "support/events.h"
#include "support/messages.h"

#include <tovrane/core/semaphore.h>
#include <tovrane/core/sys_info.h>
#include <tovrane/object/abstract_event_dispatcher.h>
#include <tovrane/object/guarded_pointer.h>
#include <tovrane/object/timer.h>

#include <windows.h>

namespace Tovrane::test {
namespace {

/// Writes the signals of a thread into `log`, by their first letters.
struct SignalLog {
    explicit SignalLog(YThread &thread)
    {
        started.listenTo(&thread, SIGNAL(started()));
        terminated.listenTo(&thread, SIGNAL(terminated()));
        finished.listenTo(&thread, SIGNAL(finished()));
    }

    std::string log;
    Slot started{[this] { log += 's'; }};
    Slot terminated{[this] { log += 't'; }};
    Slot finished{[this] { log += 'f'; }};
};

// The order of the members counts: signals needs the thread when it is built, and is destroyed
// before it.
class Threads : public testing::Test {
protected:
    MessageCatcher catcher;
    Application application;
    YSemaphore reached, proceed;
    Thread thread;
    SignalLog signals{thread};
};

TEST_F(Threads, RunWithTheirOwnObjectAndDispatcher)
{
    thread.work = [&] {
        EXPECT_EQ(YThread::currentThread(), &thread);
        EXPECT_EQ(YAbstractEventDispatcher::instance()->thread(), &thread);
        // A thread that waits on itself would never wake, so the call fails at once and leaves the
        // warning that is checked below.
        EXPECT_FALSE(thread.wait());
        proceed.acquire();
    };
    // There is nothing to wait for before the first start, yet the thread does not count as
    // finished either.
    EXPECT_TRUE(thread.wait());
    EXPECT_FALSE(thread.isFinished());

    for (int run = 0; run < 2; ++run) {
        thread.start();
        // Starting a running thread again changes nothing; a second run would add letters to the
        // "sfsf" of the two rounds.
        thread.start();
        EXPECT_TRUE(thread.isRunning());
        EXPECT_FALSE(thread.isFinished());
        EXPECT_FALSE(thread.wait(0));
        proceed.release();
        EXPECT_TRUE(thread.wait());
        EXPECT_FALSE(thread.isRunning());
        EXPECT_TRUE(thread.isFinished());
        EXPECT_EQ(YAbstractEventDispatcher::instance(&thread), nullptr);
        EXPECT_EQ(catcher.take(), Messages{"YThread::wait: Thread tried to wait on itself"});
    }
    EXPECT_EQ(signals.log, "sfsf");
}

TEST_F(Threads, ObeyAnExitHoweverEarlyItComes)
{
    int returned = -1;
    thread.work = [&] { returned = thread.exec(); };
    for (int round = 0; round < 100; ++round) {
        thread.start();
        // A delay of 0 to 3 ms lets the exit hit different stages of the start, also before exec()
        // is reached. The code must come through in each case.
        YThread::msleep(round % 4);
        thread.exit(round);
        ASSERT_TRUE(thread.wait());
        ASSERT_EQ(returned, round);
    }
}

TEST_F(Threads, RunALoopAgainAfterAnExit)
{
    thread.work = [&] {
        for (int code : {1, 2}) {
            Slot exit([&] { thread.exit(code); });
            YTimer::singleShot(0, &exit, SLOT(call()));
            EXPECT_EQ(thread.exec(), code);
        }
    };
    // An exit asked for before the start must be forgotten, or the first exec() would return 0
    // instead of 1.
    thread.quit();
    thread.start();
    EXPECT_TRUE(thread.wait());
}

TEST_F(Threads, TakePostsAndExitsWhileTheyStartAndEnd)
{
    YObject resident;
    resident.moveToThread(&thread);
    std::atomic<bool> done = false;
    // Declared last and thus destroyed first, while the resident and the flag it uses still exist.
    Thread pest([&] {
        while (!done) {
            YCoreApplication::postEvent(&resident, new YTimerEvent(1));
            YCoreApplication::removePostedEvents(&resident);
            thread.quit();
        }
    });
    pest.start();
    for (int round = 0; round < 100; ++round) {
        thread.start();
        // Nothing but the pest ends these runs, so a quit() that got lost for good would hang
        // here.
        ASSERT_TRUE(thread.wait());
    }
    done = true;
}

TEST_F(Threads, AreOutlastedByWaitAndTheDestructor)
{
    for (const bool destroy : {false, true}) {
        auto *shortLived = new YThread;
        bool slotHasReturned = false;
        // The slot runs while the thread is already marked as finished. The pause gives wait() and
        // the destructor time to return too early, which slotHasReturned would reveal.
        Slot slow([&] {
            EXPECT_TRUE(shortLived->isFinished());
            reached.release();
            Sleep(50);
            slotHasReturned = true;
        });
        slow.listenTo(shortLived, SIGNAL(finished()));
        shortLived->start();
        shortLived->quit();
        reached.acquire();

        if (!destroy) {
            EXPECT_TRUE(shortLived->wait());
            EXPECT_TRUE(slotHasReturned);
        }
        delete shortLived;
        EXPECT_TRUE(slotHasReturned);
    }
}

TEST_F(Threads, CanBeRestartedByASlotOfFinished)
{
    thread.work = [&] { EXPECT_NE(YAbstractEventDispatcher::instance(), nullptr); };
    // The count includes the current call: calls 1 and 2 start the thread again, call 3 releases
    // the semaphore. That makes three runs, and the test does not go on to wait() before the last
    // of them is ending.
    Slot restart([&] { restart.calls < 3 ? thread.start() : reached.release(); });
    restart.listenTo(&thread, SIGNAL(finished()));
    thread.start();
    reached.acquire();
    EXPECT_TRUE(thread.wait());
    EXPECT_EQ(signals.log, "sfsfsf");
}

TEST_F(Threads, CanBeDeletedByASlotOfFinished)
{
    auto *doomed = new Thread([&] {
        reached.release();
        Sleep(INFINITE);
    });
    Slot destroy([&] { delete doomed; });
    destroy.listenTo(doomed, SIGNAL(finished()));
    doomed->start();
    reached.acquire();
    // The signal is emitted before terminate() returns, so the thread object is deleted in the
    // middle of this call and must not be used afterwards.
    doomed->terminate();
    EXPECT_EQ(destroy.calls, 1);
}

TEST_F(Threads, DeleteTheObjectsThatAskAsLateAsFinished)
{
    YGuardedPointer<YObject> outsideLoops, atTheEnd;
    // The worker lives in the thread and the thread object in this one, so the call is queued.
    YGuardedPointer<YObject> worker = new YObject;
    worker->moveToThread(&thread);
    YObject::connect(&thread, SIGNAL(finished()), worker, SLOT(deleteLater()));
    thread.work = [&] {
        outsideLoops = new YObject;
        outsideLoops->deleteLater();
        atTheEnd = new YObject;
        // A direct call asks for the deletion while the signal is being emitted, which is the
        // latest moment. It must still be carried out before wait() returns.
        YObject::connect(&thread, SIGNAL(finished()), atTheEnd,
                                         SLOT(deleteLater()), Yx::DirectConnection);
    };
    thread.start();
    EXPECT_TRUE(thread.wait());
    EXPECT_TRUE(outsideLoops.isNull());
    EXPECT_TRUE(atTheEnd.isNull());
    EXPECT_TRUE(worker.isNull());
}

TEST_F(Threads, CanBeKilledInsideALoopAndStartedAgain)
{
    thread.work = [&] {
        Slot stall([&] {
            reached.release();
            Sleep(INFINITE);
        });
        (new YObject)->startTimer(1000);
        // The timer calls the slot from within the loop, so the thread dies while its dispatcher
        // is delivering an event and another timer is still active.
        YTimer::singleShot(0, &stall, SLOT(call()));
        thread.exec();
    };
    thread.start();
    reached.acquire();
    thread.terminate();
    EXPECT_EQ(signals.log, "stf");
    thread.quit();

    thread.work = nullptr;
    thread.start();
    thread.quit();
    EXPECT_TRUE(thread.wait());
    EXPECT_EQ(signals.log, "stfsf");
}

TEST_F(Threads, DeferATerminationWhileItIsDisabled)
{
    bool enablesAgain = false;
    thread.work = [&] {
        Thread::setTerminationEnabled(false);
        reached.release();
        proceed.acquire();
        if (enablesAgain) {
            Thread::setTerminationEnabled(true);
            ADD_FAILURE() << "The thread lives on";
        }
    };
    // The request that the first run never answers must not end the second before it begins.
    for (const char *expected : {"sf", "stf"}) {
        // The first run never allows termination again and ends normally, as "sf". The second
        // allows it, and the pending request ends the thread inside that call, before the failure
        // is reached.
        thread.start();
        reached.acquire();
        thread.terminate();
        EXPECT_TRUE(thread.isRunning());
        proceed.release();
        EXPECT_TRUE(thread.wait());
        EXPECT_EQ(std::exchange(signals.log, ""), expected);
        enablesAgain = true;
    }
}

TEST_F(Threads, ThatEndThemselvesCountAsTerminated)
{
    // Whether the thread leaves through the system or terminates itself, the usual end of its
    // function is skipped. Both signals must come nevertheless.
    const std::function<void()> endings[] = {[] { ExitThread(0); }, [&] { thread.terminate(); }};
    for (const auto &ending : endings) {
        thread.work = ending;
        thread.start();
        EXPECT_TRUE(thread.wait());
        EXPECT_TRUE(thread.isFinished());
        EXPECT_EQ(std::exchange(signals.log, ""), "stf");
    }
}

TEST_F(Threads, MapTheirPriorities)
{
    const bool isDosBased = YSysInfo::WindowsVersion & YSysInfo::DosFamily;
    // The index is the value of the priority, from idle to time critical. Systems of the DOS
    // family take -2 and 2 for the two extremes.
    const int levels[] = {isDosBased ? -2 : -15, -2, -1, 0, 1, 2, isDosBased ? 2 : 15};
    thread.work = [&] {
        EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_ABOVE_NORMAL);
        for (int priority = 0; priority < std::ssize(levels); ++priority) {
            thread.setPriority(YThread::Priority(priority));
            EXPECT_EQ(GetThreadPriority(GetCurrentThread()), levels[priority]);
        }
        // The refused value leaves the last one from the loop in place.
        thread.setPriority(YThread::InheritPriority);
        EXPECT_EQ(thread.priority(), YThread::TimeCriticalPriority);
    };
    YThread::currentThread()->setPriority(YThread::HighPriority);
    thread.start();
    // The new thread takes the priority its starter had at start(), so this later change must not
    // reach it.
    YThread::currentThread()->setPriority(YThread::NormalPriority);
    thread.wait();

    thread.setPriority(YThread::LowPriority);
    EXPECT_EQ(thread.priority(), YThread::InheritPriority);
    EXPECT_EQ(catcher.take(),
              (Messages{"YThread::setPriority: Argument cannot be InheritPriority",
                        "YThread::setPriority: Cannot set priority, thread is not running"}));
}

TEST_F(Threads, GetTheStackTheyAskFor)
{
    constexpr uint size = 8 << 20;
    thread.setStackSize(size);
    thread.work = [] {
        ULONG_PTR low, high;
        GetCurrentThreadStackLimits(&low, &high);
        // The system may round the size up, so more is accepted. The copy in braces lets the
        // lambda use the constant without capturing it.
        EXPECT_GE(high - low, uint{size});
    };
    thread.start();
    thread.wait();
}

TEST_F(Threads, WarnWhenDestroyedWhileRunning)
{
    auto *abandoned = new YThread;
    Slot resident([&] { reached.release(); });
    resident.moveToThread(abandoned);
    YMetaObject::invokeMethod(&resident, "call", Yx::QueuedConnection);
    // The process ends at once, since the thread has lost its object.
    const auto destroy = [&] {
        // The default handler writes to the error stream, where the death test looks for the text;
        // the catcher would keep it.
        yInstallMsgHandler(nullptr);
        abandoned->start();
        reached.acquire();
        delete abandoned;
        std::exit(0);
    };
    EXPECT_EXIT(destroy(), testing::ExitedWithCode(0),
                "YThread: Destroyed while thread is still running");
    // The lambda runs in a child process, so the thread was never started in this one and can be
    // deleted normally.
    delete abandoned;
}

} // namespace
} // namespace Tovrane::test
