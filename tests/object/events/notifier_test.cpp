/*
 * Checks how notifiers for Windows event handles and for sockets turn outside signals into
 * activated() calls. The fixtures own the handle or the connected sockets, and a test gets rid of
 * its notifiers before the fixture closes what they watch. A test causes a signal with SetEvent()
 * or send(), runs the dispatcher and compares the call count of a Slot. Refused calls are checked
 * through the messages they leave.
 */
#include "support/events.h"
#include "support/messages.h"
#include "support/threads.h"

#include <tovrane/object/private/event_dispatcher_win32.h>
#include <tovrane/object/socket_notifier.h>
#include <tovrane/object/win_event_notifier.h>

#include <deque>

#include <winsock2.h>

namespace Tovrane::test {
namespace {

class HandleNotifier : public testing::Test {
protected:
    ~HandleNotifier() override { CloseHandle(handle); }

    MessageCatcher catcher;
    Application application;
    // Auto-reset and not signalled at first: a wait that succeeds clears the event again, so one
    // SetEvent() stands for one activation.
    const HANDLE handle = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    Slot activations;
};

TEST_F(HandleNotifier, EmitsWhileEnabled)
{
    YWinEventNotifier notifier(handle);
    activations.listenTo(&notifier, SIGNAL(activated(HANDLE)));
    SetEvent(handle);
    YCoreApplication::processEvents();
    EXPECT_EQ(activations.calls, 1);

    // Setting a handle, even the same one, leaves the notifier disabled. Nothing then consumes the
    // next SetEvent(), so the event stays signalled until the notifier is enabled and
    // activateEventNotifiers() finds it, which makes the second call.
    notifier.setHandle(handle);
    EXPECT_FALSE(notifier.isEnabled());
    SetEvent(handle);
    YCoreApplication::processEvents();
    EXPECT_EQ(activations.calls, 1);

    notifier.setEnabled(true);
    yObjectCast<YEventDispatcherWin32 *>(YAbstractEventDispatcher::instance())
        ->activateEventNotifiers();
    EXPECT_EQ(activations.calls, 2);
}

TEST_F(HandleNotifier, StaysAsItWasWhenRefused)
{
    EXPECT_FALSE(onOtherThread([&] { return YWinEventNotifier(handle).isEnabled(); }));

    std::deque<YWinEventNotifier> notifiers;
    // The notifiers at i = 0 to 60 get enabled and the one at i = 61 is refused. The deque keeps
    // the earlier ones in place while it grows.
    for (int i = 0; i < 62; ++i)
        EXPECT_EQ(notifiers.emplace_back(handle).isEnabled(), i < 61);
    // Both calls ask for the opposite of the present state, so a change made from the wrong thread
    // would show.
    runOnThreads(1, [&](int) {
        notifiers.back().setEnabled(true);
        notifiers.front().setEnabled(false);
    });
    EXPECT_FALSE(notifiers.back().isEnabled());
    EXPECT_TRUE(notifiers.front().isEnabled());
    EXPECT_EQ(
        catcher.take(),
        (Messages{"YWinEventNotifier: Cannot have more than 62 enabled at one time",
                  "YWinEventNotifier: event notifiers cannot be enabled from another thread",
                  "YWinEventNotifier: event notifiers cannot be disabled from another thread"}));
}

TEST_F(HandleNotifier, MayBeDeletedAroundTheBlockingWait)
{
    YAbstractEventDispatcher *dispatcher = YAbstractEventDispatcher::instance();
    // Handles what is pending, so that processOneEvent() below gets to its blocking wait.
    YCoreApplication::processEvents();
    const HANDLE quiet = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    auto goesBefore = std::make_unique<YWinEventNotifier>(quiet);
    auto goesAfter = std::make_unique<YWinEventNotifier>(handle);
    activations.listenTo(goesAfter.get(), SIGNAL(activated(HANDLE)));

    // Runs just before the wait: one watched handle goes away at the last moment, and the signal
    // for the other one ends the wait.
    Slot beforeWait([&] {
        goesBefore.reset();
        SetEvent(handle);
    });
    Slot afterWait([&] {
        // While goesBefore still exists the dispatcher has not been about to block yet, so this
        // awake() is not the one to act on.
        if (goesBefore)
            return;
        // The handle of this notifier has ended the wait, yet with the notifier gone no activation
        // may follow. interrupt() lets processOneEvent() return without one.
        goesAfter.reset();
        dispatcher->interrupt();
    });
    beforeWait.listenTo(dispatcher, SIGNAL(aboutToBlock()));
    afterWait.listenTo(dispatcher, SIGNAL(awake()));
    YCoreApplication::processOneEvent();

    EXPECT_FALSE(goesAfter);
    EXPECT_EQ(activations.calls, 0);
    CloseHandle(quiet);
}

TEST_F(HandleNotifier, FollowsItsObjectToAnotherThread)
{
    Thread thread;
    thread.start();
    // On the heap, because it has to be deleted in the thread it was moved to, while that thread
    // still runs.
    auto *notifier = new YWinEventNotifier(handle);
    activations.listenTo(notifier, SIGNAL(activated(HANDLE)));
    activations.action = [&] { EXPECT_EQ(YThread::currentThread(), &thread); };
    notifier->moveToThread(&thread);
    SetEvent(handle);
    EXPECT_TRUE(processUntil([&] { return activations.calls == 1; }));
    runInThreadOf(notifier, [&] { delete notifier; });
}

/// Has both ends of a loopback connection.
class SocketNotifier : public testing::Test {
protected:
    void SetUp() override
    {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
        // The port stays 0, which lets the system choose a free one; getsockname() reads it back
        // for connect().
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        auto *name = reinterpret_cast<sockaddr *>(&address);
        int size = sizeof address;

        const SOCKET listener = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(bind(listener, name, size), 0);
        ASSERT_EQ(listen(listener, 1), 0);
        getsockname(listener, name, &size);
        peer = int(socket(AF_INET, SOCK_STREAM, 0));
        // This succeeds before accept() because the listening socket queues the connection, so one
        // thread can play both ends.
        ASSERT_EQ(connect(peer, name, size), 0);
        watched = int(accept(listener, nullptr, nullptr));
        closesocket(listener);
    }

    void TearDown() override
    {
        closesocket(watched);
        closesocket(peer);
        WSACleanup();
    }

    /// Returns whether `slot` gets another call.
    static bool isCalled(Slot &slot)
    {
        const int before = slot.calls;
        return processUntil([&] { return slot.calls > before; });
    }

    MessageCatcher catcher;
    Application application;
    int watched = -1;
    int peer = -1;
    Slot reads;
};

TEST_F(SocketNotifier, ReportsRoomDataAndTheEnd)
{
    YSocketNotifier reader(watched, YSocketNotifier::Read);
    YSocketNotifier writer(watched, YSocketNotifier::Write);
    Slot writes;
    reads.listenTo(&reader, SIGNAL(activated(int)));
    writes.listenTo(&writer, SIGNAL(activated(int)));

    EXPECT_TRUE(isCalled(writes));
    EXPECT_EQ(reads.calls, 0);

    writer.setEnabled(false);
    send(peer, "a", 1, 0);
    EXPECT_TRUE(isCalled(reads));
    char byte;
    EXPECT_EQ(recv(watched, &byte, 1, 0), 1);

    // The single byte has been received by now, so the next activation tells of the end of the
    // stream, not of data.
    shutdown(peer, SD_SEND);
    EXPECT_TRUE(isCalled(reads));
}

TEST_F(SocketNotifier, ReportsUrgentData)
{
    YSocketNotifier urgent(watched, YSocketNotifier::Exception);
    reads.listenTo(&urgent, SIGNAL(activated(int)));
    send(peer, "!", 1, MSG_OOB);
    EXPECT_TRUE(isCalled(reads));
}

TEST_F(SocketNotifier, WaitsWhileSocketsAreExcluded)
{
    YSocketNotifier reader(watched, YSocketNotifier::Read);
    reads.listenTo(&reader, SIGNAL(activated(int)));
    YCoreApplication::processEvents();
    send(peer, "a", 1, 0);
    // Blocks until a message is in the thread's queue. Without this the check for 0 calls could
    // pass merely because nothing had arrived. The later pass shows that the activation was put
    // off, not lost.
    WaitMessage();

    YCoreApplication::processEvents(YEventLoop::ExcludeSocketNotifiers);
    EXPECT_EQ(reads.calls, 0);
    YCoreApplication::processEvents();
    EXPECT_EQ(reads.calls, 1);
}

TEST_F(SocketNotifier, OutlivesTheOneItReplaced)
{
    auto first = std::make_unique<YSocketNotifier>(watched, YSocketNotifier::Read);
    YSocketNotifier second(watched, YSocketNotifier::Read);
    // Destroying the first notifier must not remove the record of the second, which has taken over
    // the same socket and type.
    first.reset();
    reads.listenTo(&second, SIGNAL(activated(int)));
    send(peer, "a", 1, 0);
    EXPECT_TRUE(isCalled(reads));
    EXPECT_EQ(catcher.take(), Messages{"YSocketNotifier: Multiple socket notifiers for same socket "
                                       + std::to_string(watched) + " and type Read"});
}

TEST_F(SocketNotifier, WarnsAboutMisuseAndLeavesNoRecord)
{
    // The second round must give the same single message as the first: a record left for socket -1
    // would add one about multiple notifiers.
    for (int i = 0; i < 2; ++i) {
        YSocketNotifier invalid(-1, YSocketNotifier::Read);
        invalid.setEnabled(false);
        EXPECT_TRUE(invalid.isEnabled());
        EXPECT_EQ(catcher.take(), Messages{"YSocketNotifier: Invalid socket specified"});
    }
    runOnThreads(1, [&](int) { YSocketNotifier(watched, YSocketNotifier::Read); });
    EXPECT_EQ(catcher.take(),
              Messages{"YSocketNotifier: Can only be used with threads started with YThread"});
}

TEST_F(SocketNotifier, FollowsItsObjectToAnotherThread)
{
    Thread thread;
    thread.start();
    auto *reader = new YSocketNotifier(watched, YSocketNotifier::Read);
    reads.listenTo(reader, SIGNAL(activated(int)));
    reads.action = [&] { EXPECT_EQ(YThread::currentThread(), &thread); };
    YCoreApplication::processEvents();
    reader->moveToThread(&thread);
    send(peer, "a", 1, 0);
    EXPECT_TRUE(processUntil([&] { return reads.calls > 0; }));
    runInThreadOf(reader, [&] { delete reader; });
}

} // namespace
} // namespace Tovrane::test
