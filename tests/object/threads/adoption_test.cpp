/*
 * Checks how a thread that was not started through YThread gets a YThread object, how long that
 * object lives and how internal callbacks can replace it. Threads are held at fixed points by two
 * semaphores: they release reached when they are set up and wait on proceed. The Slot objects
 * count signals, and processUntil() handles events until an expected count has arrived. The last
 * test covers the internal functions for the current sender.
 */
#include "support/events.h"
#include "support/messages.h"
#include "support/threads.h"

#include <tovrane/core/internal.h>
#include <tovrane/core/semaphore.h>
#include <tovrane/object/private/core_application_private.h>
#include <tovrane/object/thread_storage.h>
#include <tovrane/object/timer.h>

#include <windows.h>

namespace Tovrane::test {
namespace {

// Members are destroyed in reverse order, so the slot goes before the application, and the catcher
// still exists while the application shuts down.
class Adoption : public testing::Test {
protected:
    MessageCatcher catcher;
    Application application;
    YSemaphore reached, proceed;
    Slot destroyed;
};

TEST_F(Adoption, LastsUntilTheThreadEndsHoweverManyThereAre)
{
    constexpr int count = 70;
    Slot finished;
    // Must not run on the main thread; the signal is handled before the adopted thread is gone.
    finished.action = [] {
        EXPECT_NE(YThread::currentThread(), YCoreApplicationPrivate::mainThread());
    };
    // A thread of its own, because runOnThreads() keeps the calling thread busy until the workers
    // end. It lets them go only after all 70 have arrived, so they exist at the same time.
    std::thread releaser([&] {
        reached.acquire(count);
        EXPECT_EQ(destroyed.calls, 0);
        proceed.release(count);
    });
    runOnThreads(count, [&](int) {
        YThread *own = YThread::currentThread();
        EXPECT_EQ(own, YThread::currentThread());
        // The adopted object belongs to the very thread that it represents.
        EXPECT_EQ(own->thread(), own);
        EXPECT_TRUE(own->isRunning());
        finished.listenTo(own, SIGNAL(finished()));
        destroyed.listenTo(own, SIGNAL(destroyed()));
        reached.release();
        proceed.acquire();
    });
    releaser.join();

    // The notice of destruction reaches this thread through its event loop, so events have to be
    // handled while waiting.
    EXPECT_TRUE(processUntil([&] { return destroyed.calls == count; }));
    EXPECT_EQ(finished.calls, count);
    EXPECT_EQ(YCoreApplicationPrivate::mainThread(), YThread::currentThread());
}

TEST_F(Adoption, IsNotProlongedByADispatcherOrStoredObjects)
{
    static YThreadStorage<YTimer *> storage;
    runOnThreads(1, [&](int) {
        destroyed.listenTo(YThread::currentThread(), SIGNAL(destroyed()));
        YEventLoop loop;
        storage.setLocalData(new YTimer);
        // Still active when the thread ends. Neither the timer in the storage nor the dispatcher
        // of the loop may keep the thread object alive.
        storage.localData()->start(2);
        YTimer::singleShot(15, &loop, SLOT(quit()));
        EXPECT_EQ(loop.exec(), 0);
    });
    EXPECT_TRUE(processUntil([&] { return destroyed.calls == 1; }));
}

TEST_F(Adoption, LetsOtherThreadsWaitForTheThread)
{
    std::unique_ptr<YObject> resident;
    std::thread foreign([&] {
        // Created on the foreign thread, so it belongs to the adopted thread and keeps that object
        // alive after the thread has ended.
        resident = std::make_unique<YObject>();
        reached.release();
        proceed.acquire();
    });
    reached.acquire();
    YThread *adopted = resident->thread();
    destroyed.listenTo(adopted, SIGNAL(destroyed()));

    // Has to time out, since the thread is still waiting on proceed.
    EXPECT_FALSE(adopted->wait(10));
    proceed.release();
    EXPECT_TRUE(adopted->wait());
    EXPECT_TRUE(adopted->isFinished());
    foreign.join();

    // The thread has ended, but its object stays until the last resident is gone, which the next
    // line brings about.
    EXPECT_EQ(destroyed.calls, 0);
    resident.reset();
    EXPECT_TRUE(processUntil([&] { return destroyed.calls == 1; }));
}

TEST_F(Adoption, TakesTheObjectThatACallbackOffers)
{
    // Static so that the callback, a plain function pointer without captures, can reach it.
    static void *prepared;
    ASSERT_TRUE(YInternal::callFunction(YInternal::MakeAdoptedThread, &prepared));
    auto *offered = static_cast<YThread *>(prepared);
    EXPECT_EQ(offered->thread(), offered);
    Slot finished;
    finished.listenTo(offered, SIGNAL(finished()));
    destroyed.listenTo(offered, SIGNAL(destroyed()));

    // Stores the prepared object in the slot and returns true because it is not null, which tells
    // the caller to use it.
    const YInternal::CallbackFunction offer = [](void **slot) { return bool(*slot = prepared); };
    YInternal::registerCallback(YInternal::AdoptCurrentThreadCallback, offer);
    EXPECT_EQ(onOtherThread(YThread::currentThread), offered);
    YInternal::unregisterCallback(YInternal::AdoptCurrentThreadCallback, offer);
    EXPECT_TRUE(offered->wait());
    EXPECT_EQ(finished.calls, 1);

    // Taking and dropping an extra reference changes nothing. The second drop gives up the
    // reference held since the object was made, and only then is it destroyed.
    YInternal::callFunction(YInternal::RefThreadData, &prepared);
    YInternal::callFunction(YInternal::DerefThreadData, &prepared);
    EXPECT_EQ(destroyed.calls, 0);
    YInternal::callFunction(YInternal::DerefThreadData, &prepared);
    EXPECT_TRUE(processUntil([&] { return destroyed.calls == 1; }));
}

TEST_F(Adoption, LetsAnotherThreadBecomeTheMainOne)
{
    Thread other([] { YInternal::callFunction(YInternal::SetMainThreadToCurrent, nullptr); });
    other.start();
    other.wait();
    EXPECT_EQ(YCoreApplicationPrivate::mainThread(), &other);
    // Gives the role back, so that the application is again on the main thread when it is
    // destroyed.
    YInternal::callFunction(YInternal::SetMainThreadToCurrent, nullptr);
    EXPECT_EQ(YCoreApplicationPrivate::mainThread(), application.thread());
}

TEST(InternalFunctions, SetReadAndRestoreTheCurrentSender)
{
    YObject receiver, sender;
    const auto currentSender = [&] {
        // The second element receives the result. It starts with a pointer to the receiver, so a
        // null result shows that it was really written.
        void *arguments[] = {&receiver, &receiver};
        YInternal::callFunction(YInternal::GetCurrentSender, arguments);
        return arguments[1];
    };

    int signal = 0;
    // The last two elements are filled by the call with what is needed to restore the earlier
    // state, and are passed on to the reset below.
    void *set[] = {&receiver, &sender, &signal, nullptr, nullptr};
    EXPECT_TRUE(YInternal::callFunction(YInternal::SetCurrentSender, set));
    EXPECT_EQ(currentSender(), &sender);
    void *reset[] = {&receiver, set[3], set[4]};
    EXPECT_TRUE(YInternal::callFunction(YInternal::ResetCurrentSender, reset));
    EXPECT_EQ(currentSender(), nullptr);

    // A number that names no function is answered with false.
    EXPECT_FALSE(YInternal::callFunction(YInternal::InternalFunction(7), nullptr));
}

} // namespace
} // namespace Tovrane::test
