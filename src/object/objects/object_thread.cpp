// Moving objects between threads.

#include "object/objects/event_filters.h"

#include <tovrane/core/messages.h>
#include <tovrane/object/abstract_event_dispatcher.h>
#include <tovrane/object/core_application.h>
#include <tovrane/object/private/object_private.h>
#include <tovrane/object/private/thread_data.h>

#include <algorithm>
#include <utility>

namespace Tovrane {
namespace {

using Timers = YList<YAbstractEventDispatcher::TimerInfo>;

/// Returns whether the calling thread may move the object to `target`, and warns when it may not.
bool checkMove(const YObjectPrivate *d, YThread *target)
{
    if (d->parent) {
        yWarning("YObject::moveToThread: Cannot move objects with a parent");
        return false;
    }
    if (d->isWidget) {
        yWarning("YObject::moveToThread: Widgets cannot be moved to a new thread");
        return false;
    }
    const YThreadData *caller = YThreadData::current();
    if (d->threadData == caller || (!d->threadData->thread && target == caller->thread))
        return true;
    yWarning("YObject::moveToThread: Current thread (%p) is not the object's thread (%p).\n"
             "Cannot move to target thread (%p)\n",
             caller->thread, d->threadData->thread, target);
    return false;
}

} // namespace

YThread *YObject::thread() const
{
    return m_private->loadThreadData()->thread;
}

void YObject::moveToThread(YThread *target)
{
    if (target == thread() || !checkMove(m_private, target))
        return;
    m_private->moveToThread_helper();

    YThreadData *const oldData = m_private->threadData;
    YThreadData *const targetData = target ? YThreadData::get2(target) : new YThreadData(0);
    if (oldData == targetData)
        return; // a handler of the event has made the move

    // Once the queues are unlocked, the target thread may delete the object.
    const YThreadData::Reference keepOld(*oldData);
    const YThreadData::Reference keepTarget(*targetData);
    const auto [first, second] = std::minmax(oldData, targetData);
    const YMutexLocker firstLock(&first->postEventList.mutex);
    const YMutexLocker secondLock(&second->postEventList.mutex);
    m_private->setThreadData_helper(oldData, targetData);
}

void YObjectPrivate::moveToThread_helper()
{
    YEvent change(YEvent::ThreadChange);
    YCoreApplication::sendEvent(owner, &change);
    // A handler may add and remove children.
    for (int i = 0; i < children.size(); ++i) {
        if (const YObject *child = children.at(i))
            get(child)->moveToThread_helper();
    }
}

void YObjectPrivate::setThreadData_helper(YThreadData *old, YThreadData *target)
{
    // A walk over the filters in the old thread would not see the changes counted in the new one.
    if (!eventFilters.isEmpty())
        countEventFilterChange(*old);
    old->movePostedEvents(owner, *target);
    abandonCurrentCall();
    inEventHandler = false;
    if (int *watch = std::exchange(deleteWatch, nullptr))
        *watch = 1;

    target->ref();
    std::atomic_ref(threadData).store(target);
    old->deref();

    for (const YObject *child : std::as_const(children)) {
        if (child)
            get(child)->setThreadData_helper(old, target);
    }
}

void YObjectPrivate::takeTimersAlong()
{
    YAbstractEventDispatcher *dispatcher = threadData->eventDispatcher;
    Timers timers = dispatcher ? dispatcher->registeredTimers(owner) : Timers();
    if (timers.isEmpty())
        return;

    inThreadChange = true;
    dispatcher->unregisterTimers(owner);
    inThreadChange = false;
    // The call moves with the object's other queued events, and so runs in the new thread.
    YMetaObject::invokeMethod(owner, "_y_reregisterTimers", Yx::QueuedConnection,
                              Y_ARGUMENT(void*, new Timers(std::move(timers))));
}

void YObjectPrivate::_y_reregisterTimers(void *timers)
{
    const std::unique_ptr<const Timers> taken(static_cast<Timers *>(timers));
    YAbstractEventDispatcher *dispatcher = threadData->eventDispatcher;
    if (!dispatcher)
        return;
    for (const auto &timer : *taken)
        dispatcher->registerTimer(timer.first, timer.second, owner);
}

void YObject::_y_reregisterTimers(void *timers)
{
    m_private->_y_reregisterTimers(timers);
}

} // namespace Tovrane
