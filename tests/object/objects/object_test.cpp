/*
 * Checks the object tree and what hangs on an object: destruction, child events, searches, dynamic
 * properties, user data, event filters and thread membership. Probe hooks such as onDestruction
 * and onEvent record what happens in order. Many objects live on the stack, so the order of
 * declaration decides which is destroyed first, and a child must leave its parent before the
 * parent dies. Posted events arrive when sendPostedEvents() runs or when the loop of a started
 * YThread delivers them.
 */
#include "probe.h"
#include "support/application.h"
#include "support/messages.h"
#include "support/threads.h"

#include <tovrane/core/semaphore.h>
#include <tovrane/object/private/object_private.h>
#include <tovrane/object/thread.h>
#include <tovrane/object/variant.h>

#include <memory>

using namespace Tovrane;
using namespace Tovrane::test;

namespace {

/// Makes `parent` log the type and the child's name of each child event.
void logChildEvents(Probe &parent)
{
    // Probe calls this hook before its base class handles the event. Reading the name requires
    // that the child is still alive at that time.
    parent.onEvent = [&parent](YEvent *event) {
        const auto *childEvent = dynamic_cast<YChildEvent *>(event);
        parent.log.push_back(std::to_string(event->type())
                             + (childEvent ? childEvent->child()->name() : ""));
    };
}

} // namespace

TEST(Object, DeletesItsChildrenInOrder)
{
    // Declared before the adopter, because the adopter deletes child 3 at the end of the test and
    // the hook of that child still writes here.
    Log order;
    YObject adopter;
    auto *parent = new YObject;
    Probe *children[4];
    for (int i = 0; i < 4; ++i) {
        children[i] = new Probe(parent);
        children[i]->onDestruction = [&order, i] { order.push_back(std::to_string(i)); };
    }
    // Replaces the logging hook of child 0, so "0" is not logged. While the parent is deleting
    // child 0, child 2 is deleted ("2") and child 3 moves away. That leaves child 1 as the only
    // one found and the next one deleted ("1").
    children[0]->onDestruction = [&] {
        delete children[2];
        children[3]->setParent(&adopter);
        EXPECT_EQ(parent->findChildren<Probe *>().size(), 1);
    };
    delete parent;
    EXPECT_EQ(order, (Log{"2", "1"}));
    EXPECT_EQ(adopter.children(), YObjectList{children[3]});
}

TEST(Object, AnnouncesItsDestructionEvenWhenBlocked)
{
    Probe watcher;
    auto *object = new YObject;
    // Set before the destruction starts, so it is already null when the destroyed slots run. The
    // guard set inside the slot must become null as well.
    const YGuardedPointer<YObject> early = object;
    YGuardedPointer<YObject> late;
    watcher.connect(object, SIGNAL(destroyed()), SLOT(ping()));
    watcher.connect(object, SIGNAL(destroyed(YObject*)), SLOT(see(YObject*)));
    watcher.onSlot = [&] {
        EXPECT_TRUE(early.isNull());
        late = object;
        object->~YObject();
    };
    object->blockSignals(true);
    delete object;
    // The order follows the signals and not the connects: the form with the object argument is
    // delivered before the one without. Blocking does not hold either of them back.
    EXPECT_EQ(watcher.log, (Log{"object", "ping"}));
    EXPECT_TRUE(late.isNull());
}

TEST(Object, TellsParentsAboutChildren)
{
    Application application;
    YObject a(nullptr, "a"), b(nullptr, "b");
    Probe first, second;
    logChildEvents(first);
    logChildEvents(second);
    a.setParent(&first);
    b.setParent(&first);
    a.setParent(&second);
    YCoreApplication::sendPostedEvents();
    // The entries 68 and 71 come while setParent() runs, and 67 and 70 come with the posted
    // events. As "a" has moved on by then, first gets 70 for "b" only and second gets it for "a".
    EXPECT_EQ(first.take(), (Log{"68a", "68b", "71a", "67", "70b"}));
    EXPECT_EQ(second.take(), (Log{"68a", "67", "70a"}));
    // Both parents are destroyed before "a" and "b", which were declared earlier. Without these
    // calls they would delete objects on the stack.
    first.removeChild(&b);
    second.removeChild(&a);
}

TEST(Object, AChildThatLeftWithoutAnApplicationIsNotAnnounced)
{
    Probe parent;
    // Created and deleted before there is an application. What was posted about this child must be
    // gone later, since the hook would read the name of a deleted object.
    delete new YObject(&parent);
    logChildEvents(parent);
    Application application;
    YCoreApplication::sendPostedEvents();
    EXPECT_EQ(parent.take(), Log{"67"});
}

TEST(Object, FindsDescendants)
{
    YObject root;
    auto *branch = new YObject(&root, "branch");
    auto *deep = new Probe(branch, "leaf");
    auto *near = new Probe(&root, "leaf");
    // Direct children are tried before deeper ones, so near wins although deep comes first in the
    // tree. In contrast, child("leaf") goes down each branch first and finds deep.
    EXPECT_EQ(root.findChild<Probe *>(), near);
    // The name exists, but that object is not a Probe, and both conditions must hold.
    EXPECT_EQ(root.findChild<Probe *>("branch"), nullptr);
    EXPECT_EQ(root.findChild<Probe *>(""), nullptr);
    EXPECT_EQ(root.findChildren<YObject *>(), (YObjectList{branch, deep, near}));
    EXPECT_EQ(root.child("leaf"), deep);
    EXPECT_EQ(root.child(nullptr, "test::Probe", false), near);
    EXPECT_EQ(root.child(nullptr, "YWidget"), nullptr);
}

TEST(Object, KeepsDynamicProperties)
{
    Application application;
    Probe probe;
    // The cast is unchecked, so this test must not cause events of other types for the probe.
    probe.onEvent = [&](YEvent *event) {
        probe.log.push_back(
            static_cast<YDynamicPropertyChangeEvent *>(event)->propertyName().constData());
    };
    // An invalid value removes a property. Nothing is stored under this name, so no event is sent,
    // and "missing" does not appear in the log.
    EXPECT_FALSE(probe.setProperty("missing", {}));
    // Returns false although the value is stored, because the property is not declared in the
    // class.
    EXPECT_FALSE(probe.setProperty("a", 1));
    probe.setProperty("b", 2);
    probe.setProperty("c", 3);
    probe.setProperty("a", {});
    probe.setProperty("b", "two");
    EXPECT_EQ(probe.take(), (Log{"a", "b", "c", "a", "b"}));
    EXPECT_EQ(probe.dynamicPropertyNames(), (YList<YByteArray>{"b", "c"}));
    EXPECT_EQ(probe.property("b").toString(), "two");
    EXPECT_FALSE(probe.property("a").isValid());
    EXPECT_FALSE(probe.property(nullptr).isValid());
}

TEST(Object, OwnsItsUserDataAndFiresItsDeleteWatch)
{
    struct Data : YObjectUserData {
        std::shared_ptr<int> token = std::make_shared<int>();
    };
    // Lives on the stack, so replacing it must not delete it; the caller keeps that duty. The
    // entry still set when the object dies is deleted by the object.
    Data replaced;
    auto *owned = new Data;
    // Expires when the Data that owns the token is destroyed, which shows the deletion without
    // touching freed memory.
    const std::weak_ptr<int> token = owned->token;
    const uint id = YObject::registerUserData();
    int deleted = 0;
    {
        YObject object;
        object.setUserData(id, &replaced);
        object.setUserData(id, owned);
        EXPECT_EQ(object.userData(id), owned);
        EXPECT_EQ(object.userData(YObject::registerUserData()), nullptr);
        YObjectPrivate::setDeleteWatch(YObjectPrivate::get(&object), &deleted);
    }
    EXPECT_TRUE(token.expired());
    EXPECT_EQ(deleted, 1);
}

TEST(Object, AsksItsNewestLivingFilterFirst)
{
    struct Filter : YObject {
        Filter(std::string &trace, const char *name) : YObject(nullptr, name), trace(trace) {}
        // Returning false passes the event on, so the next filter is asked as well.
        bool eventFilter(YObject *, YEvent *) override
        {
            trace += name();
            return false;
        }
        std::string &trace;
    };
    Application application;
    std::string trace;
    YObject watched;
    Filter a(trace, "a"), b(trace, "b"), removed(trace, "r");
    auto dead = std::make_unique<Filter>(trace, "d");
    // Installing "a" again moves it to the front. Without the removed and the deleted filter, the
    // order from newest to oldest is "a", "b".
    for (Filter *filter : {&a, &removed, dead.get(), &b, &a})
        watched.installEventFilter(filter);
    watched.removeEventFilter(&removed);
    dead.reset();
    YEvent event(YEvent::FirstUserType);
    EXPECT_TRUE(YCoreApplication::sendEvent(&watched, &event));
    EXPECT_EQ(trace, "ab");
}

TEST(Object, RefusesToMixThreads)
{
    MessageCatcher catcher;
    YObject here;
    YObject child(&here);
    child.moveToThread(nullptr);
    here.startTimer(-1);
    EXPECT_EQ(catcher.take(),
              (Messages{"YObject::moveToThread: Cannot move objects with a parent",
                        "YObject::startTimer: YTimer cannot have a negative interval"}));
    // Each of the first five calls is refused with one message, in the order of the list below.
    // The object is still created, but without a parent.
    runOnThreads(1, [&](int) {
        YObject there(&here);
        there.setParent(&here);
        there.installEventFilter(&here);
        here.moveToThread(there.thread());
        EXPECT_EQ(there.startTimer(0), 0);
        EXPECT_EQ(there.parent(), nullptr);
    });
    // Only beginnings are compared, since some of the messages go on with details of the objects
    // and threads involved.
    const Messages starts = {
        "YObject: Cannot create children for a parent that is in a different thread.\n(Parent is "
        "YObject(",
        "YObject::setParent: Cannot set parent, new parent is in a different thread",
        "YObject::installEventFilter(): Cannot filter events for objects in a different thread.",
        "YObject::moveToThread: Current thread (",
        "YObject::startTimer: YTimer can only be used with threads started with YThread",
    };
    const Messages messages = catcher.take();
    // Stops the test if the counts differ, as the loop would otherwise read past the end of
    // messages.
    ASSERT_EQ(messages.size(), starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_TRUE(messages[i].starts_with(starts[i])) << messages[i];
    EXPECT_EQ(here.thread(), YThread::currentThread());
}

TEST(Object, TakesChildrenEventsAndTimersToAnotherThread)
{
    Application application;
    YThread thread;
    YObject parent;
    Probe child(&parent);
    YSemaphore fired;
    const int timer = child.startTimer(20);
    // Posted before the move and not yet delivered, so it has to travel with the child and arrive
    // on the new thread.
    YCoreApplication::postEvent(&child, new YEvent(YEvent::FirstUserType));
    child.onEvent = [&](YEvent *event) {
        const bool moved = YThread::currentThread() == &thread;
        child.log.push_back(std::to_string(event->type()) + (moved ? " there" : " here"));
        if (event->type() == YEvent::Timer) {
            EXPECT_EQ(static_cast<YTimerEvent *>(event)->timerId(), timer);
            // Stops the repeating timer on the thread where it now runs, so that the log gets a
            // single timer entry.
            child.killTimer(timer);
            fired.release();
        }
    };
    parent.moveToThread(&thread);
    thread.start();
    // Waits until the timer has fired. Quitting earlier could end the loop before the events
    // arrived, and the log is read only after the thread has ended.
    fired.acquire();
    thread.quit();
    thread.wait();
    // The event 22 still reaches the child on the old thread, before the move takes effect. The
    // others are delivered after it by the loop of the new thread.
    EXPECT_EQ(child.log, (Log{"22 here", "1000 there", "43 there", "1 there"}));
}

TEST(Object, CanBelongToNoThreadAndBePulledIntoOne)
{
    YObject object;
    object.moveToThread(nullptr);
    // A new child takes over the thread of its parent, here none. Moving the parent later brings
    // the child along.
    const YObject *child = new YObject(&object);
    EXPECT_EQ(child->thread(), nullptr);
    // Allowed because the object belongs to no thread. An object that has one can be moved only
    // from that thread.
    object.moveToThread(YThread::currentThread());
    EXPECT_EQ(child->thread(), YThread::currentThread());
}

TEST(ObjectDeathTest, RefusesAnotherLibraryVersion)
{
    // The constructor compares this number with the version of the library and ends the process if
    // they differ.
    EXPECT_FATAL(YObjectPrivate(0x040502), "Cannot mix incompatible Yx libraries");
}
