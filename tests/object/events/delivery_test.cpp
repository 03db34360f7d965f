/*
 * Pins down how sent and posted events reach a receiver: the order of callbacks, filters and
 * priorities, merging and removal, nested runs, deferred deletion, and life without an
 * application. Most tests post events, run the queue with sendPostedEvents and compare the types
 * that the receiver recorded. Handlers set through onEvent act in the middle of a delivery, which
 * is how the reentrant cases come about. Events are posted from the heap because the queue takes
 * them over and deletes them.
 */
#include "support/events.h"
#include "support/messages.h"
#include "support/threads.h"

#include <tovrane/core/internal.h>
#include <tovrane/object/guarded_pointer.h>
#include <tovrane/object/private/thread_data.h>

namespace Tovrane::test {
namespace {

using App = YCoreApplication;
using Types = std::vector<int>;

constexpr int A = 1001, B = 1002, C = 1003, D = 1004;

/// Runs a function when it is deleted.
class Probe : public YEvent {
public:
    // The function runs in the destructor, so it must not refer to anything that dies before the
    // event does.
    Probe(int type, std::function<void()> onDelete) : YEvent(Type(type)), m_onDelete(onDelete) {}
    ~Probe() override { m_onDelete(); }

private:
    std::function<void()> m_onDelete;
};

void post(YObject &receiver, int type, int priority = 0)
{
    App::postEvent(&receiver, new YCustomEvent(type), priority);
}

// Filters that share one log show by the order of their letters who was asked first.
class Filter : public YObject {
public:
    Filter(std::string &log, char name) : m_log(log), m_name(name) {}

    bool eventFilter(YObject *, YEvent *event) override
    {
        // Other events, such as those a move to another thread causes, stay out of the log.
        if (event->type() == A)
            m_log += m_name;
        return takes;
    }

    // When set, every event shown to the filter stops here, not just those that are logged.
    bool takes = false;

private:
    std::string &m_log;
    char m_name;
};

// Members are destroyed from the last to the first, so the receiver goes before the application,
// and the catcher outlives both.
class Delivery : public testing::Test {
protected:
    MessageCatcher catcher;
    Application application;
    Receiver receiver;
};

// Needs a registry that nobody has used yet and leaves it full for the rest of the process.
TEST(EventTypes, AreHandedOutOnceUntilNoneIsLeft)
{
    // A wish below 1000, above 65535 or already granted gets the highest free number instead,
    // hence 65535, 65534 and then 65533.
    EXPECT_EQ(YEvent::registerEventType(999), 65535);
    EXPECT_EQ(YEvent::registerEventType(65536), 65534);
    EXPECT_EQ(YEvent::registerEventType(1000), 1000);
    EXPECT_EQ(YEvent::registerEventType(1000), 65533);
    // Takes 1002 to 65532 one by one, so that 1001 is the only number left for the call after the
    // loop.
    for (int type = 1002; type < 65533; ++type)
        ASSERT_EQ(YEvent::registerEventType(type), type);
    EXPECT_EQ(YEvent::registerEventType(), 1001);
    EXPECT_EQ(YEvent::registerEventType(), -1);
}

TEST_F(Delivery, SendingMarksTheOriginAndReturnsTheAnswer)
{
    YCustomEvent event(A);
    EXPECT_TRUE(event.isAccepted());
    // The same event is sent twice to show that each way of sending sets the mark anew.
    EXPECT_TRUE(App::sendSpontaneousEvent(&receiver, &event));
    EXPECT_TRUE(event.spontaneous());
    EXPECT_TRUE(App::sendEvent(&receiver, &event));
    EXPECT_FALSE(event.spontaneous());

    YEvent unknown(YEvent::UpdateRequest);
    EXPECT_FALSE(App::sendEvent(&receiver, &unknown));
}

TEST_F(Delivery, RefusesNullAndForeignReceivers)
{
    YCustomEvent event(A);
    // The answer is true although nobody received the event.
    EXPECT_TRUE(App::sendEvent(nullptr, &event));
    bool deleted = false;
    // A refused event is still owned by the queue, which deletes it at once.
    App::postEvent(nullptr, new Probe(A, [&] { deleted = true; }));
    EXPECT_TRUE(deleted);
    // The receiver lives in the main thread, so a run for it from another thread does nothing but
    // warn.
    runOnThreads(1, [&](int) { App::sendPostedEvents(&receiver); });

    EXPECT_EQ(catcher.take(),
              (Messages{"YCoreApplication::notify: Unexpected null receiver",
                        "YCoreApplication::postEvent: Unexpected null receiver",
                        "YCoreApplication::sendPostedEvents: Cannot send posted events for objects "
                        "in another thread"}));
}

TEST_F(Delivery, AsksCallbacksThenApplicationFiltersThenObjectFilters)
{
    std::string log;
    Filter global(log, 'g'), older(log, 'o'), newer(log, 'n');
    application.installEventFilter(&global);
    receiver.installEventFilter(&older);
    receiver.installEventFilter(&newer);
    receiver.onEvent = [&](YEvent *) { log += 'r'; };
    const auto send = [&](YObject &object) {
        YCustomEvent event(A);
        App::sendEvent(&object, &event);
        // Empties the log for the next call while returning it.
        return std::exchange(log, "");
    };

    // The application's filter comes first, then the receiver's from the newest to the oldest,
    // then the receiver itself.
    EXPECT_EQ(send(receiver), "gnor");
    // An application that is itself the receiver has its filter asked once, not once in each role.
    EXPECT_EQ(send(application), "g");
    newer.takes = true;
    EXPECT_EQ(send(receiver), "gn");

    // Kept in a variable because unregistering needs the same function pointer again.
    const YInternal::CallbackFunction consume = [](void **) { return true; };
    YInternal::registerCallback(YInternal::EventNotifyCallback, consume);
    EXPECT_EQ(send(receiver), "");
    // Without this the callback would go on swallowing the events of everything that follows.
    YInternal::unregisterCallback(YInternal::EventNotifyCallback, consume);

    // A filter of no thread counts as one of a different thread: it is skipped with a warning, so
    // even the `takes` of `newer` has no effect.
    newer.moveToThread(nullptr);
    global.moveToThread(nullptr);
    catcher.take();
    log.clear();
    EXPECT_EQ(send(receiver), "or");
    EXPECT_EQ(
        catcher.take(),
        (Messages{"YCoreApplication: Application event filter cannot be in a different thread.",
                  "YCoreApplication: Object event filter cannot be in a different thread."}));
}

TEST_F(Delivery, GoesByPriorityThenAgeAndLeavesNewPostsToTheNextRun)
{
    // Clears what the setup queued, so that the counts below cover the events of this test alone.
    App::sendPostedEvents();
    post(receiver, A, -1);
    post(receiver, B);
    post(receiver, C, 5);
    post(receiver, D);
    // The new A has the highest priority of all, yet it waits, because a run ends with the events
    // that were queued when it began.
    receiver.onEvent = [&](YEvent *event) {
        if (event->type() == C)
            post(receiver, A, 9);
    };

    App::sendPostedEvents();
    EXPECT_EQ(receiver.types, (Types{C, B, D, A}));
    EXPECT_EQ(yGlobalPostedEventsCount(), 1u);
    App::sendPostedEvents();
    EXPECT_EQ(receiver.types, (Types{C, B, D, A, A}));
    EXPECT_EQ(yGlobalPostedEventsCount(), 0u);
}

TEST_F(Delivery, SelectsByReceiverAndType)
{
    Receiver other;
    for (int type : {A, B, C}) {
        post(receiver, type);
        post(other, type);
    }
    App::sendPostedEvents(&receiver, B);
    // A null receiver stands for all of them, so both lose their C.
    App::removePostedEvents(nullptr, C);
    EXPECT_EQ(receiver.types, Types{B});
    App::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.types, (Types{B, A}));
    EXPECT_EQ(other.types, Types{});

    App::removePostedEvents(&other, A);
    // The type -1 does not limit the run to one type; the B still queued arrives.
    App::sendPostedEvents(nullptr, -1);
    EXPECT_EQ(other.types, Types{B});
}

TEST_F(Delivery, InsertsSoundlyAfterThePassedEventsWereRemoved)
{
    Receiver other;
    for (int i = 0; i < 100; ++i)
        post(other, A);
    post(receiver, A);
    // Delivers nothing, as no B is queued, but walks past all 101 events. The removal that follows
    // takes away 100 of them, so a position remembered from this walk must not point beyond the
    // end.
    App::sendPostedEvents(&receiver, B);
    App::removePostedEvents(&other);

    post(receiver, B);
    post(receiver, C, 1);
    App::sendPostedEvents();
    // C goes before B by priority but not before A, which the earlier run had already passed.
    EXPECT_EQ(receiver.types, (Types{A, C, B}));
}

TEST_F(Delivery, NestedRunsDeliverEachEventOnceAndInOrder)
{
    for (const bool outerIsForOneReceiver : {false, true}) {
        receiver.types.clear();
        // The nested run started by A delivers B and C, and C posts D. The outer run must then
        // neither repeat B and C nor pick up D, which is left for the next run.
        receiver.onEvent = [&](YEvent *event) {
            if (event->type() == A)
                App::sendPostedEvents();
            if (event->type() == C)
                post(receiver, D);
        };
        for (int type : {A, B, C})
            post(receiver, type);

        App::sendPostedEvents(outerIsForOneReceiver ? &receiver : nullptr);
        EXPECT_EQ(receiver.types, (Types{A, B, C}));
        App::sendPostedEvents();
        EXPECT_EQ(receiver.types, (Types{A, B, C, D}));
    }
}

TEST_F(Delivery, KeepsTheOrderOfEventsMovedInBehindALowerPriority)
{
    constexpr int E = 1005;
    Thread thread;
    thread.start();
    YThread *const here = YThread::currentThread();
    Receiver traveller;
    Types log;
    for (Receiver *each : {&receiver, &traveller}) {
        each->onEvent = [&](YEvent *event) {
            // Leaves out the events that the moves between threads cause.
            if (event->type() >= YEvent::FirstUserType)
                log.push_back(event->type());
        };
    }
    // Its events follow those queued here, in their old order.
    const auto arrive = [&] {
        // The events are queued in the other thread and come back with their receiver, so they
        // land behind A without being sorted in.
        traveller.moveToThread(&thread);
        runInThreadOf(&traveller, [&] {
            post(traveller, B, 2);
            post(traveller, C, 0);
            traveller.moveToThread(here);
        });
    };

    // A later event goes behind every one of at least its priority.
    post(receiver, A, -1);
    arrive();
    post(receiver, D, 1);
    post(receiver, E, 3);
    App::sendPostedEvents();
    // The queue starts as A(-1) B(2) C(0). D(1) goes behind B, the last with at least its
    // priority, and E(3) finds none and goes to the front.
    EXPECT_EQ(log, (Types{E, A, B, D, C}));

    log.clear();
    post(receiver, A, -1);
    arrive();
    // Removed events must no longer hold D back: with B gone, nothing of its priority is left and
    // it goes before A.
    App::removePostedEvents(&traveller);
    post(receiver, D, 1);
    App::sendPostedEvents();
    EXPECT_EQ(log, (Types{D, A}));
}

TEST_F(Delivery, MergesRepeatedTimerAndQuitEvents)
{
    // The second timer event with id 1 and the last two quit events are dropped, as an equal one
    // is still waiting. Id 2 is kept, and so is every A.
    for (int id : {1, 2, 1}) {
        App::postEvent(&receiver, new YTimerEvent(id));
        App::postEvent(&receiver, new YEvent(YEvent::Quit));
        post(receiver, A);
    }
    App::sendPostedEvents();
    EXPECT_EQ(receiver.types, (Types{YEvent::Timer, YEvent::Quit, A, YEvent::Timer, A, A}));
}

TEST_F(Delivery, LetsTheDestructorOfADroppedEventPost)
{
    // Deleting such an event changes the queue while the queue is busy dropping it. It happens
    // three times: on removal, when the second Quit is merged away, and when `dying` takes the
    // first with it.
    const auto postingEvent = [&](int type) { return new Probe(type, [&] { post(receiver, A); }); };
    {
        YObject dying;
        App::postEvent(&dying, postingEvent(B));
        App::removePostedEvents(&dying);
        App::postEvent(&dying, postingEvent(YEvent::Quit));
        App::postEvent(&dying, postingEvent(YEvent::Quit));
    }
    App::sendPostedEvents();
    EXPECT_EQ(receiver.types, (Types{A, A, A}));
}

TEST_F(Delivery, ForgetsAQueuedEventThatIsDeletedButNotForItsCopy)
{
    auto *kept = new YCustomEvent(A);
    auto *deleted = new YCustomEvent(B);
    App::postEvent(&receiver, kept);
    App::postEvent(&receiver, deleted);
    // The copy says that it is posted too, but its destruction must not take the original out of
    // the queue.
    EXPECT_TRUE(YCustomEvent(*kept).isPosted());
    delete deleted;

    App::sendPostedEvents();
    EXPECT_EQ(receiver.types, Types{A});
}

TEST_F(Delivery, DefersADeletionUntilItsCallerHasReturned)
{
    // The guarded pointer turns null when its object is deleted, which is how the test sees the
    // moment.
    const YGuardedPointer<YObject> outside = new YObject;
    outside->deleteLater();
    // No event loop is running, so the request stays pending until loop.exec() below.
    App::processEvents();
    EXPECT_TRUE(outside);

    const YGuardedPointer<YObject> inside = new YObject;
    YEventLoop loop;
    receiver.onEvent = [&](YEvent *event) {
        EXPECT_FALSE(outside);
        if (event->type() == A) {
            inside->deleteLater();
            // Asking twice must still lead to a single deletion.
            inside->deleteLater();
            // This pass runs inside the handler that asked, so the object has to survive it. It
            // goes once control is back in the outer loop.
            App::processEvents();
            EXPECT_TRUE(inside);
            post(receiver, B);
        } else {
            loop.quit();
        }
    };
    post(receiver, A);
    loop.exec();
    EXPECT_FALSE(inside);

    const YGuardedPointer<YObject> askedFor = new YObject;
    askedFor->deleteLater();
    // The flag asks for the deletions explicitly, and then they happen even without a running
    // loop.
    App::processEvents(YEventLoop::DeferredDeletions);
    EXPECT_FALSE(askedFor);
}

TEST_F(Delivery, AnnouncesOrDropsPendingChildren)
{
    new YObject(&receiver);
    // ChildAdded was sent during construction; only ChildInserted waits in the queue.
    App::sendPostedEvents(&receiver, YEvent::ChildInserted);
    EXPECT_EQ(receiver.types, (Types{YEvent::ChildAdded, YEvent::ChildInserted}));

    App::sendPostedEvents();
    receiver.types.clear();
    new YObject(&receiver);
    App::removePostedEvents(&receiver, YEvent::ChildInserted);
    new YObject(&receiver);
    // A run for all receivers sends ChildInsertedRequest first. Only the last child is announced,
    // as the event of the one before was removed.
    App::sendPostedEvents(nullptr, YEvent::ChildInserted);
    EXPECT_EQ(receiver.types, (Types{YEvent::ChildAdded, YEvent::ChildAdded,
                                     YEvent::ChildInsertedRequest, YEvent::ChildInserted}));
}

TEST(DeliveryWithoutApplication, DeletesEventsUnseen)
{
    Receiver receiver;
    YCustomEvent event(A);
    EXPECT_FALSE(App::sendEvent(&receiver, &event));

    int deletions = 0;
    auto *deletedByCaller = new Probe(A, [&] { ++deletions; });
    App::postEvent(&receiver, deletedByCaller);
    App::postEvent(&receiver, new Probe(A, [&] { ++deletions; }));
    // The queue has to forget this event, or the run below would delete it a second time.
    delete deletedByCaller;
    App::sendPostedEvents();
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(receiver.types, Types{});
}

TEST(DeliveryWithoutApplication, EndsWhenAHandlerDestroysTheApplication)
{
    Receiver receiver;
    auto application = std::make_unique<Application>();
    // Destroys the application inside its own exec(), which must then return without touching it
    // or delivering B.
    receiver.onEvent = [&](YEvent *) { application.reset(); };
    post(receiver, A);
    post(receiver, B);
    EXPECT_EQ(App::exec(), -1);
    EXPECT_EQ(receiver.types, Types{A});

    // B does not turn up under the next application either.
    const Application next;
    post(receiver, C);
    post(receiver, D, 1);
    App::processEvents();
    EXPECT_EQ(receiver.types, (Types{A, D, C}));
}

} // namespace
} // namespace Tovrane::test
