// The life of an object, its name, its events and its timers.

#include <tovrane/object/object.h>

#include "object/objects/connections.h"
#include "object/objects/event_filters.h"
#include "object/objects/extra_data.h"

#include <tovrane/core/c_text.h>
#include <tovrane/core/messages.h>
#include <tovrane/object/abstract_event_dispatcher.h>
#include <tovrane/object/core_application.h>
#include <tovrane/object/private/meta_call_event.h>
#include <tovrane/object/private/thread_data.h>
#include <tovrane/object/thread.h>

#include <utility>

namespace Tovrane {

// Room for the virtual table pointer and `m_private` only; new state belongs in `YObjectPrivate`,
// or the layout of every subclass shifts.
static_assert(sizeof(YObject) == 2 * sizeof(void *));

namespace {

const char *classNameOf(const YThread *thread)
{
    return thread ? thread->className() : "YThread";
}

void warnParentInOtherThread(const YObject *parent, const YThread *ownThread)
{
    yWarning("YObject: Cannot create children for a parent that is in a different thread.\n"
             "(Parent is %s(%p), parent's thread is %s(%p), current thread is %s(%p)",
             parent->className(), parent, classNameOf(parent->thread()), parent->thread(),
             classNameOf(ownThread), ownThread);
}

void discardPostedEvents(YObjectPrivate *d)
{
    // The destructor of an event may post another.
    while (d->postedEvents > 0)
        YCoreApplication::removePostedEvents(d->owner);
}

// `call` lives in this stack frame and so outlasts a receiver that its own slot deletes. The
// destructor then zeroes `references` through `abandonCurrentCall`. The outer call is kept so that
// nested deliveries can restore it.
void deliverMetaCall(YObject *receiver, YMetaCallEvent *event)
{
    YObjectPrivate::get(receiver)->inEventHandler = false;
    YObjectPrivate::Sender call = {const_cast<YObject *>(event->sender()), event->signalId(), 1};
    YObjectPrivate::Sender *const outerCall = YObjectPrivate::setCurrentSender(receiver, &call);
    event->placeMetaCall(receiver);
    YObjectPrivate::resetCurrentSender(receiver, &call, outerCall);
}

} // namespace

YObjectData::~YObjectData() = default;

YObjectPrivate::YObjectPrivate(int version)
{
    if (version != YX_VERSION)
        yFatal("Cannot mix incompatible Yx libraries");
}

YObjectPrivate::~YObjectPrivate()
{
    if (deleteWatch)
        *deleteWatch = 1;
}

// Returns the watch that was set before, which the caller must hand to `resetDeleteWatch`. Watches
// nest this way, though the destructor writes only to the innermost.
int *YObjectPrivate::setDeleteWatch(YObjectPrivate *d, int *watch)
{
    return std::exchange(d->deleteWatch, watch);
}

void YObjectPrivate::resetDeleteWatch(YObjectPrivate *d, int *previous, int deleted)
{
    // If the object is deleted, `d` dangles and must not be touched. The news goes to the outer
    // watch instead, which the destructor did not reach.
    if (!deleted)
        d->deleteWatch = previous;
    if (previous)
        *previous = deleted;
}

// Tells a delivery still on the stack that its receiver is going away, and unlinks it from the
// object.
void YObjectPrivate::abandonCurrentCall()
{
    if (Sender *call = std::exchange(currentSender, nullptr))
        call->references = 0;
}

YObject::YObject(YObject *parent) : YObject(*new YObjectPrivate, parent) {}

YObject::YObject(YObject *parent, const char *name) : YObject(parent)
{
    setObjectName(YString::fromAscii(name));
}

YObject::YObject(YObjectPrivate &privatePart, YObject *parent) : m_private(&privatePart)
{
    YObjectPrivate *const d = m_private;
    YThreadData *const parentData = parent ? parent->m_private->loadThreadData() : nullptr;
    d->owner = this;
    // The object joins its parent's thread data when that has no `YThread` object, and otherwise
    // the current thread. A parent in another thread that has one thus fails the comparison below,
    // and the object is left without a parent.
    d->threadData = parentData && !parentData->thread ? parentData : YThreadData::current();
    d->threadData->ref();

    if (parentData == d->threadData)
        d->setParent_helper(parent);
    else if (parent)
        warnParentInOtherThread(parent, thread());
}

YObject::~YObject()
{
    YObjectPrivate *const d = m_private;
    if (d->isBeingDeleted)
        return;
    d->isBeingDeleted = true;
    // `destroyed` must reach its receivers even if the object had its signals blocked.
    d->signalsBlocked = false;
    // Runs before `destroyed`, so that slots already find their guarded pointers null.
    if (!d->isWidget)
        YObjectPrivate::clearGuards(this);
    destroyed(this);

    d->abandonCurrentCall();
    cutAllConnections(this);
    if (d->hasStartedTimers && d->threadData->eventDispatcher)
        d->threadData->eventDispatcher->unregisterTimers(this);
    d->pendingChildInsertedEvents.clear();
    d->eventFilters.clear();
    if (!d->children.isEmpty())
        d->deleteChildren();
    discardPostedEvents(d);
    d->setParent_helper(nullptr);

    // Slots, children and the parent have seen the object since, and may have left traces.
    if (!d->isWidget)
        YObjectPrivate::clearGuards(this);
    cutAllConnections(this);
    discardPostedEvents(d);

    // Comes after the last use of the thread data, since this may drop the final reference.
    // Deleting `d` afterwards sets the delete watch.
    d->threadData->deref();
    delete d;
}

void yDeleteInEventHandler(YObject *object)
{
    delete object;
}

// The object must come from `new`, as `event` ends up calling `delete` on it.
void YObject::deleteLater()
{
    YCoreApplication::postEvent(this, new YEvent(YEvent::DeferredDelete));
}

YString YObject::objectName() const
{
    return m_private->objectName;
}

void YObject::setObjectName(const YString &name)
{
    m_private->objectName = name;
}

const char *YObject::name() const
{
    return m_private->objectName.latin1();
}

const char *YObject::name(const char *fallback) const
{
    return m_private->objectName.isEmpty() ? fallback : name();
}

void YObject::setName(const char *name)
{
    setObjectName(YString::fromLatin1(name));
}

bool YObject::isA(const char *name) const
{
    // Compares with the exact class only; a base class gives false.
    return ystrcmp(name, className()) == 0;
}

bool YObject::isWidgetType() const
{
    return m_private->isWidget;
}

// Returns the former state, so that a caller can restore it and nested blocks do not undo each
// other.
bool YObject::blockSignals(bool block)
{
    const bool wasBlocked = signalsBlocked();
    m_private->signalsBlocked = block;
    return wasBlocked;
}

bool YObject::signalsBlocked() const
{
    return m_private->signalsBlocked;
}

// Returns whether the event was handled here. Types from `FirstUserType` on go to `customEvent`
// and count as handled; unlisted ones below it do not.
bool YObject::event(YEvent *event)
{
    switch (event->type()) {
    case YEvent::Timer:
        timerEvent(static_cast<YTimerEvent *>(event));
        return true;
    case YEvent::ThreadChange:
        m_private->takeTimersAlong();
        return true;
    case YEvent::MetaCall:
        deliverMetaCall(this, static_cast<YMetaCallEvent *>(event));
        return true;
    case YEvent::DeferredDelete:
        // The object is gone after this call, so nothing may touch a member between here and the
        // return.
        yDeleteInEventHandler(this);
        return true;
    case YEvent::ChildInsertedRequest:
        m_private->sendPendingChildInsertedEvents();
        return true;
    case YEvent::ChildAdded:
    case YEvent::ChildPolished:
    case YEvent::ChildInserted:
    case YEvent::ChildRemoved:
        childEvent(static_cast<YChildEvent *>(event));
        return true;
    default:
        if (event->type() < YEvent::FirstUserType)
            return false;
        customEvent(event);
        return true;
    }
}

bool YObject::eventFilter(YObject *, YEvent *)
{
    return false;
}

void YObject::timerEvent(YTimerEvent *) {}
void YObject::childEvent(YChildEvent *) {}
void YObject::customEvent(YEvent *) {}
void YObject::connectNotify(const char *) {}
void YObject::disconnectNotify(const char *) {}
void YObject::dumpObjectTree() {}
void YObject::dumpObjectInfo() {}

void YObject::installEventFilter(YObject *filter)
{
    if (!filter)
        return;
    if (filter->m_private->loadThreadData() != m_private->threadData) {
        yWarning("YObject::installEventFilter(): Cannot filter events for objects in a different "
                 "thread.");
        return;
    }
    // Installing a filter again moves it to the front: its old entry becomes null, the null
    // entries are dropped, and it is prepended. Each filter is thus listed once, the latest first.
    // The removal also counts the change for walks that are under way, so it is needed even for a
    // new filter.
    removeEventFilter(filter);
    m_private->eventFilters.removeAll(nullptr);
    m_private->eventFilters.prepend(filter);
}

void YObject::removeEventFilter(YObject *filter)
{
    countEventFilterChange(*m_private->threadData);
    // Entries become null instead of being taken out, so the others keep their positions. They
    // stay until the next `installEventFilter`.
    for (YGuardedPointer<YObject> &installed : m_private->eventFilters) {
        if (installed == filter)
            installed = nullptr;
    }
}

int YObject::startTimer(int interval)
{
    // An interval of 0 is allowed. A return value of 0 means that no timer was started.
    if (interval < 0) {
        yWarning("YObject::startTimer: YTimer cannot have a negative interval");
        return 0;
    }
    // Never reset in this code, so the destructor may ask the dispatcher to unregister timers that
    // have already ended.
    m_private->hasStartedTimers = true;
    if (YAbstractEventDispatcher *dispatcher = m_private->threadData->eventDispatcher)
        return dispatcher->registerTimer(interval, this);
    yWarning("YObject::startTimer: YTimer can only be used with threads started with YThread");
    return 0;
}

void YObject::killTimer(int id)
{
    if (YAbstractEventDispatcher *dispatcher = m_private->threadData->eventDispatcher)
        dispatcher->unregisterTimer(id);
}

} // namespace Tovrane
