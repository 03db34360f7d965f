/*
 * Checks timer ids and the timers of the three mechanisms in `intervals`. The id tests call the
 * allocator directly; those that need exact ids do so in a child process, since ids are shared by
 * the whole process. The Timers fixture connects one YTimer to a Slot; a test starts it, runs the
 * dispatcher and counts the calls. Registered timers and the next free slot show whether anything
 * was left behind.
 */
#include "support/events.h"
#include "support/messages.h"
#include "support/threads.h"

#include <tovrane/object/basic_timer.h>
#include <tovrane/object/private/abstract_event_dispatcher_private.h>
#include <tovrane/object/timer.h>

#include <atomic>

#include <windows.h>

namespace Tovrane::test {
namespace {

using Ids = YAbstractEventDispatcherPrivate;

// The low 24 bits of an id are its slot and the bits above count releases: 0x1000002 is slot 2
// after one release.
constexpr int slotMask = 0xffffff;
/// One interval for each mechanism: posted events, a multimedia timer, a window timer.
constexpr int intervals[] = {0, 2, 15};

/// The slot that the next timer will get.
int nextFreeSlot()
{
    // A released slot is the next to be handed out, so this looks ahead without keeping an id. It
    // does raise the release count, so compare slots and not whole ids.
    const int id = Ids::allocateTimerId();
    Ids::releaseTimerId(id);
    return id & slotMask;
}

void processFor(DWORD milliseconds)
{
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps to zero.
    const DWORD start = GetTickCount();
    processUntil([&] { return GetTickCount() - start > milliseconds; });
}

TEST(TimerIds, CountUpAndCarryTheNumberOfReleases)
{
    const auto inFreshProcess = [] {
        const bool countsUp = Ids::allocateTimerId() == 1 && Ids::allocateTimerId() == 2;
        Ids::releaseTimerId(2);
        // Neither a second release of 2 nor that of a number not handed out counts. The next ids
        // are slot 2 and the unused slot 3, both with a count of one, as the count goes with the
        // free list and not with a slot.
        Ids::releaseTimerId(2);
        Ids::releaseTimerId(100'000);
        return countsUp && Ids::allocateTimerId() == 0x1000002
               && Ids::allocateTimerId() == 0x1000003;
    };
    // Success is exit code 1, from true, so a child that ends with 0 fails the test.
    EXPECT_EXIT(std::exit(inFreshProcess()), testing::ExitedWithCode(true), "");
}

TEST(TimerIds, RunOutWithZero)
{
    const auto inFreshProcess = [] {
        int count = 0;
        // Slots 1 to 0xffffff get handed out; 0 then means that none is free.
        while (Ids::allocateTimerId() != 0)
            ++count;
        Ids::releaseTimerId(5);
        return count == slotMask && Ids::allocateTimerId() == 0x1000005
               && Ids::allocateTimerId() == 0;
    };
    EXPECT_EXIT(std::exit(inFreshProcess()), testing::ExitedWithCode(true), "");
}

TEST(TimerIds, AreNeverHeldByTwoThreads)
{
    // At most 8 threads times 2 ids are held at once, so low slots are expected, and at() throws
    // for one beyond the flags.
    std::vector<std::atomic<bool>> held(4096);
    std::atomic<int> clashes = 0;
    runOnThreads(8, [&](int) {
        for (int round = 0; round < 20'000; ++round) {
            const int ids[] = {Ids::allocateTimerId(), Ids::allocateTimerId()};
            for (int id : ids)
                clashes += id <= 0 || held.at(id & slotMask).exchange(true);
            for (int id : ids) {
                // The flag is cleared before the release; the other way round, another thread
                // could get the slot first and count a false clash.
                held.at(id & slotMask) = false;
                Ids::releaseTimerId(id);
            }
        }
    });
    EXPECT_EQ(clashes, 0);
}

class Timers : public testing::Test {
protected:
    Timers() { ticks.listenTo(&timer, SIGNAL(timeout())); }

    MessageCatcher catcher;
    Application application;
    YAbstractEventDispatcher &dispatcher = *YAbstractEventDispatcher::instance();
    YTimer timer;
    Slot ticks;
};

TEST_F(Timers, RepeatUntilStopped)
{
    for (int interval : intervals) {
        SCOPED_TRACE(interval);
        ticks.calls = 0;
        timer.start(interval);
        EXPECT_TRUE(processUntil([&] { return ticks.calls >= 3; }));

        // A tick is waiting by now, and must not arrive.
        Sleep(40);
        timer.stop();
        ticks.calls = 0;
        processFor(40);
        EXPECT_EQ(ticks.calls, 0);
    }
}

TEST_F(Timers, DoNotFireEarly)
{
    YEventLoop loop;
    YTimer::singleShot(100, &loop, SLOT(quit()));
    const DWORD start = GetTickCount();
    EXPECT_EQ(loop.exec(), 0);
    // The clock is read after the timer was started and moves in coarse steps, hence 80 and not
    // 100.
    EXPECT_GE(GetTickCount() - start, 80u);
}

TEST_F(Timers, OfIntervalZeroFireOnceAPass)
{
    timer.start(0);
    for (int pass = 1; pass <= 3; ++pass) {
        YCoreApplication::processEvents();
        EXPECT_EQ(ticks.calls, pass);
    }
}

TEST_F(Timers, DoNotReenterTheirHandler)
{
    // Handling events for 50 ms inside the slot lets all three intervals fall due again, yet the
    // count must stay at 1.
    ticks.action = [&] {
        processFor(50);
        timer.stop();
    };
    for (int interval : intervals) {
        ticks.calls = 0;
        timer.start(interval);
        EXPECT_TRUE(processUntil([&] { return !timer.isActive(); }));
        EXPECT_EQ(ticks.calls, 1) << interval;
    }
}

TEST_F(Timers, UseWindowMessagesOnlyAboveTenMilliseconds)
{
    // The filter captures nothing, so the count it adds to has to be static.
    static int messages;
    application.setEventFilter([](void *message, long *) {
        messages += static_cast<MSG *>(message)->message == WM_TIMER;
        return false;
    });
    for (int interval : {10, 11}) {
        messages = 0;
        ticks.calls = 0;
        timer.start(interval);
        EXPECT_TRUE(processUntil([&] { return ticks.calls > 0; }));
        EXPECT_EQ(messages > 0, interval == 11);
    }
}

TEST_F(Timers, SingleShotStopsBeforeItEmits)
{
    ticks.action = [&] { EXPECT_FALSE(timer.isActive()); };
    const int id = timer.start(0, true);
    // An id changes with the release count, so the equal id shows that the second start kept the
    // running timer.
    EXPECT_EQ(timer.start(0, true), id);
    processFor(10);
    EXPECT_EQ(ticks.calls, 1);

    timer.setInterval(5);
    EXPECT_EQ(timer.timerId(), -1);
    timer.start();
    timer.setInterval(1);
    const YList<YAbstractEventDispatcher::TimerInfo> registered = {{timer.timerId(), 1}};
    EXPECT_TRUE(dispatcher.registeredTimers(&timer) == registered);
    EXPECT_TRUE(processUntil([&] { return ticks.calls == 2; }));
}

TEST_F(Timers, SingleShotCallsLeaveNothingBehind)
{
    YTimer::singleShot(0, nullptr, SLOT(call()));
    YTimer::singleShot(-1, &ticks, SLOT(call()));
    EXPECT_EQ(catcher.take().size(), 1u);
    EXPECT_TRUE(dispatcher.children().isEmpty());

    YTimer::singleShot(0, &ticks, SLOT(call()));
    // The helper object is a child of the dispatcher until it has fired.
    EXPECT_STREQ(dispatcher.children().first()->className(), "YSingleShotTimer");
    processFor(10);
    EXPECT_EQ(ticks.calls, 1);
    EXPECT_TRUE(dispatcher.children().isEmpty());
}

TEST_F(Timers, BasicTimerHoldsOneTimerForItsScope)
{
    Receiver receiver;
    {
        YBasicTimer basic;
        basic.start(1000, &receiver);
        // This replaces the timer of 1000 ms; leaving the scope then stops the one that remains.
        basic.start(0, &receiver);
        receiver.onEvent = [&](YEvent *event) {
            EXPECT_EQ(static_cast<YTimerEvent *>(event)->timerId(), basic.timerId());
        };
        YCoreApplication::processEvents();
        EXPECT_EQ(receiver.types, std::vector<int>{YEvent::Timer});
    }
    EXPECT_TRUE(dispatcher.registeredTimers(&receiver).isEmpty());
}

TEST_F(Timers, MoveWithTheirObjectAndKeepTheirId)
{
    Thread thread;
    thread.start();
    timer.start(15);
    const int id = timer.timerId();
    timer.moveToThread(&thread);
    // The slot must stay taken during the move, or another timer could get it while this one keeps
    // its id.
    EXPECT_NE(nextFreeSlot(), id & slotMask);

    ticks.action = [&] { EXPECT_EQ(YThread::currentThread(), &thread); };
    EXPECT_TRUE(processUntil([&] { return ticks.calls > 0; }));
    runInThreadOf(&timer, [&] {
        EXPECT_EQ(timer.timerId(), id);
        // The fixture destroys the timer in the main thread, so it is stopped where it runs and
        // then handed back.
        timer.stop();
        timer.moveToThread(application.thread());
    });
}

TEST_F(Timers, ThatAreRefusedKeepNoId)
{
    const int slot = nextFreeSlot();
    runOnThreads(1, [&](int) { timer.start(5); });
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(dispatcher.registerTimer(5, nullptr), 0);
    // A refused timer must give its id back; a slot still held would make the next free one
    // differ.
    EXPECT_EQ(nextFreeSlot(), slot);
    EXPECT_EQ(catcher.take(),
              (Messages{"YObject::startTimer: timers cannot be started from another thread",
                        "YEventDispatcherWin32::registerTimer: invalid arguments"}));
}

TEST_F(Timers, AreStoppedOnlyByValidCallsOfTheirThread)
{
    EXPECT_FALSE(dispatcher.unregisterTimers(&timer));
    timer.start(1000);
    // An unknown id is refused without a message, while 0 and null are reported as invalid
    // arguments.
    EXPECT_FALSE(dispatcher.unregisterTimer(12345));
    EXPECT_FALSE(dispatcher.unregisterTimer(0));
    EXPECT_FALSE(dispatcher.unregisterTimers(nullptr));
    EXPECT_TRUE(dispatcher.registeredTimers(nullptr).isEmpty());
    EXPECT_FALSE(onOtherThread([&] { return dispatcher.unregisterTimer(timer.timerId()); }));
    EXPECT_FALSE(onOtherThread([&] { return dispatcher.unregisterTimers(&timer); }));
    EXPECT_EQ(dispatcher.registeredTimers(&timer).size(), 1);
    EXPECT_EQ(catcher.take(),
              (Messages{"YEventDispatcherWin32::unregisterTimer: invalid argument",
                        "YEventDispatcherWin32::unregisterTimers: invalid argument",
                        "YEventDispatcherWin32:registeredTimers: invalid argument",
                        "YObject::killTimer: timers cannot be stopped from another thread",
                        "YObject::killTimers: timers cannot be stopped from another thread"}));
}

TEST(TimerHandler, MayDestroyTheApplication)
{
    for (int interval : intervals) {
        auto application = std::make_unique<Application>();
        // The slot destroys the application while exec() is still on the stack below it, and
        // exec() must still return, with -1, for each mechanism.
        Slot slot([&] { application.reset(); });
        YTimer::singleShot(interval, &slot, SLOT(call()));
        EXPECT_EQ(YCoreApplication::exec(), -1);
    }
}

} // namespace
} // namespace Tovrane::test
