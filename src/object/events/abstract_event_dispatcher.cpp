#include <tovrane/object/private/abstract_event_dispatcher_private.h>

#include <tovrane/core/messages.h>
#include <tovrane/object/private/thread_data.h>

#include <utility>

namespace Tovrane {

void YAbstractEventDispatcherPrivate::init()
{
    if (threadData->eventDispatcher) {
        yWarning("YAbstractEventDispatcher: An event dispatcher has already been created for this "
                 "thread");
        return;
    }
    threadData->setEventDispatcher(y_func());
}

void YAbstractEventDispatcherPrivate::leaveThread()
{
    if (threadData->eventDispatcher == y_func())
        threadData->setEventDispatcher(nullptr);
}

bool YAbstractEventDispatcherPrivate::hasRefusedTimer(int) const
{
    return false;
}

YAbstractEventDispatcher::YAbstractEventDispatcher(YObject *parent)
    : YAbstractEventDispatcher(*new YAbstractEventDispatcherPrivate, parent)
{}

YAbstractEventDispatcher::YAbstractEventDispatcher(YAbstractEventDispatcherPrivate &privatePart,
                                                   YObject *parent)
    : YAbstractEventDispatcher(parent, &privatePart)
{
    privatePart.init();
}

YAbstractEventDispatcher::YAbstractEventDispatcher(YObject *parent,
                                                   YAbstractEventDispatcherPrivate *privatePart)
    : YObject(*privatePart, parent)
{}

YAbstractEventDispatcher::~YAbstractEventDispatcher()
{
    d_func()->leaveThread();
}

YAbstractEventDispatcher *YAbstractEventDispatcher::instance(YThread *thread)
{
    return (thread ? YThreadData::get2(thread) : YThreadData::current())->eventDispatcher;
}

int YAbstractEventDispatcher::registerTimer(int interval, YObject *object)
{
    const int timerId = YAbstractEventDispatcherPrivate::allocateTimerId();
    if (timerId == 0)
        return 0;

    registerTimer(timerId, interval, object);
    if (!d_func()->hasRefusedTimer(timerId))
        return timerId;
    YAbstractEventDispatcherPrivate::releaseTimerId(timerId);
    return 0;
}

void YAbstractEventDispatcher::startingUp() {}

void YAbstractEventDispatcher::closingDown() {}

YAbstractEventDispatcher::EventFilter YAbstractEventDispatcher::setEventFilter(EventFilter filter)
{
    return std::exchange(d_func()->eventFilter, filter);
}

bool YAbstractEventDispatcher::filterEvent(void *message)
{
    const EventFilter filter = d_func()->eventFilter;
    return filter && filter(message);
}

} // namespace Tovrane
