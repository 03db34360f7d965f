/*
 * Drives the Win32 event dispatcher and YEventLoop with real thread messages, timers and calls
 * from other threads. The fixture installs a message filter that logs each message in `seen` and
 * swallows it, then makes one pass so that a test starts with nothing pending. Several tests would
 * hang instead of failing if a wake-up got lost, since they wait without a time limit.
 */
#include "support/events.h"
#include "support/messages.h"
#include "support/threads.h"

#include <tovrane/object/private/event_dispatcher_win32.h>
#include <tovrane/object/timer.h>

#include <windows.h>

namespace Tovrane::test {
namespace {

/// Calls `slot` from the event loop of its thread.
void callSoon(Slot &slot)
{
    // The call is queued as an event, so the slot has to live until the loop gets to it.
    YMetaObject::invokeMethod(&slot, "call", Yx::QueuedConnection);
}

class Dispatcher : public testing::Test {
protected:
    Dispatcher()
    {
        // The list is static, because the filter can capture nothing, and so still holds the
        // messages of the previous test.
        seen.clear();
        dispatcher.setEventFilter([](void *message) {
            seen.push_back(static_cast<MSG *>(message)->message);
            return true;
        });
        loop.processEvents();
    }

    static void postMessage(UINT message, WPARAM wParam = 0)
    {
        // Without a window the message goes to the queue of the calling thread.
        ASSERT_TRUE(winPostMessage(nullptr, message, wParam, 0));
    }

    using Seen = std::vector<UINT>;
    static inline Seen seen;

    MessageCatcher catcher;
    Application application;
    YEventLoop loop;
    // Declared after the application, which has to exist before its thread's dispatcher can be
    // looked up.
    YAbstractEventDispatcher &dispatcher = *YAbstractEventDispatcher::instance();
};

TEST_F(Dispatcher, ReportsWhetherThereWasWork)
{
    EXPECT_FALSE(dispatcher.hasPendingEvents());
    EXPECT_FALSE(loop.processEvents());

    postMessage(WM_APP);
    EXPECT_TRUE(dispatcher.hasPendingEvents());
    EXPECT_TRUE(loop.processEvents());

    Slot slot;
    callSoon(slot);
    EXPECT_TRUE(YCoreApplication::hasPendingEvents());
    // Does not block, as the queued call is already there.
    EXPECT_TRUE(loop.processEvents(YEventLoop::WaitForMoreEvents));
    EXPECT_EQ(slot.calls, 1);
    EXPECT_FALSE(loop.processEvents());
}

TEST_F(Dispatcher, IsWokenByAPostFromAnotherThread)
{
    Slot posted, awake;
    // Posts at the last moment before the wait, when the check for pending work is already over.
    Slot poster([&] { runOnThreads(1, [&](int) { callSoon(posted); }); });
    poster.listenTo(&dispatcher, SIGNAL(aboutToBlock()));
    awake.listenTo(&dispatcher, SIGNAL(awake()));

    EXPECT_TRUE(loop.processEvents(YEventLoop::WaitForMoreEvents));
    EXPECT_EQ(posted.calls, 1);
    EXPECT_EQ(awake.calls, 2);
}

TEST_F(Dispatcher, HoldsExcludedInputBackInOrder)
{
    for (UINT message : {WM_KEYDOWN, WM_APP, WM_MOUSEWHEEL})
        postMessage(message);
    loop.processEvents(YEventLoop::ExcludeUserInput);
    EXPECT_EQ(seen, Seen{WM_APP});

    postMessage(WM_APP + 1);
    loop.processEvents();
    // The messages held back come first and in their old order, before the one posted later.
    EXPECT_EQ(seen, (Seen{WM_APP, WM_KEYDOWN, WM_MOUSEWHEEL, WM_APP + 1}));
}

TEST_F(Dispatcher, HandlesATimerMessageOnceACycle)
{
    // The second message for timer 7 is dropped in this pass, while 8 counts as a timer of its
    // own.
    for (WPARAM id : {7, 8, 7})
        postMessage(WM_TIMER, id);
    loop.processEvents();
    EXPECT_EQ(seen, (Seen{WM_TIMER, WM_TIMER}));
}

TEST_F(Dispatcher, QuitsTheApplicationOnAQuitMessage)
{
    PostQuitMessage(5);
    EXPECT_FALSE(loop.processEvents());
    // The application has already quit, so the loop refuses to start. The code 5 of the message is
    // not passed on, here or below.
    EXPECT_EQ(loop.exec(), -1);

    PostQuitMessage(5);
    EXPECT_EQ(YCoreApplication::exec(), 0);
}

TEST_F(Dispatcher, StaysTheOnlyOneOfItsThread)
{
    // The surplus dispatcher must not unseat the first one, neither when it is made nor when it is
    // deleted.
    delete new YEventDispatcherWin32;
    EXPECT_EQ(YAbstractEventDispatcher::instance(), &dispatcher);
    EXPECT_EQ(catcher.take(), Messages{"YAbstractEventDispatcher: An event dispatcher has already "
                                       "been created for this thread"});
}

TEST_F(Dispatcher, ClosesDownFromAnotherThread)
{
    YObject object;
    object.startTimer(1);
    object.startTimer(1000);
    // Timers of a short and a long interval both have to go, although the call comes from a thread
    // that does not own them.
    runOnThreads(1, [&](int) { dispatcher.closingDown(); });
    EXPECT_TRUE(dispatcher.registeredTimers(&object).isEmpty());
}

using EventLoop = Dispatcher;

TEST_F(EventLoop, NestsButDoesNotRunTwice)
{
    YEventLoop inner;
    Slot endInner([&] {
        EXPECT_EQ(YCoreApplication::loopLevel(), 2);
        inner.exit(3);
    });
    Slot nest([&] {
        // The loop is already running here, so this call returns -1 at once with a warning, and
        // the running one carries on.
        EXPECT_EQ(loop.exec(), -1);
        callSoon(endInner);
        EXPECT_EQ(inner.exec(), 3);
        EXPECT_TRUE(loop.isRunning());
        loop.exit(4);
    });
    callSoon(nest);

    EXPECT_FALSE(loop.isRunning());
    EXPECT_EQ(loop.exec(), 4);
    EXPECT_FALSE(loop.isRunning());
    EXPECT_EQ(
        catcher.take(),
        Messages{YString()
                     .sprintf("YEventLoop::exec: instance %p has already called exec()", &loop)
                     .toLatin1()
                     .constData()});
}

TEST_F(EventLoop, ExitsThoughANestedPassTookTheWakeUp)
{
    Slot slot([&] {
        loop.exit(1);
        // This pass may use up the wake-up that exit() sent, so exec() has to look at its exit
        // state before it waits again.
        YCoreApplication::processEvents();
    });
    callSoon(slot);
    EXPECT_EQ(loop.exec(), 1);
}

TEST_F(EventLoop, CanBeDestroyedAsSoonAsAnotherThreadHasEndedIt)
{
    for (int round = 0; round < 100; ++round) {
        auto *shortLived = new YEventLoop;
        // Lives outside the slot, so that it can be joined after the loop is gone. The thread may
        // still be inside exit() when exec() returns, and many rounds give that overlap a chance
        // to occur.
        std::thread ender;
        Slot slot([&] { ender = std::thread([&] { shortLived->exit(round); }); });
        callSoon(slot);
        EXPECT_EQ(shortLived->exec(), round);
        delete shortLived;
        ender.join();
    }
}

TEST_F(EventLoop, ProcessesForALimitedTime)
{
    YTimer endless;
    Slot ticks;
    ticks.listenTo(&endless, SIGNAL(timeout()));
    // A timer of interval zero is always due, so there is work for as long as the time limit
    // lasts.
    endless.start(0);
    // Even a limit of zero allows one pass.
    loop.processEvents(YEventLoop::AllEvents, 0);
    EXPECT_GE(ticks.calls, 1);

    const DWORD start = GetTickCount();
    YCoreApplication::processEvents(YEventLoop::AllEvents, 50);
    EXPECT_GE(GetTickCount() - start, 50u);

    endless.stop();
    // Has to return although nothing is due and the limit is huge: with a time limit the wait flag
    // does not block.
    loop.processEvents(YEventLoop::WaitForMoreEvents, INT_MAX);
}

TEST(EventLoopWithoutApplication, DoesNotRun)
{
    MessageCatcher catcher;
    YEventLoop loop;
    EXPECT_FALSE(loop.processEvents());
    EXPECT_EQ(loop.exec(), -1);
    // One message covers making the loop and both attempts to use it.
    EXPECT_EQ(catcher.take(), Messages{"YEventLoop: Cannot be used without YApplication"});
}

} // namespace
} // namespace Tovrane::test
