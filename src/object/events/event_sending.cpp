// The way of an event to its receiver: callbacks, notify(), the two kinds of filter.

#include <tovrane/core/internal.h>
#include <tovrane/core/messages.h>
#include <tovrane/object/private/core_application_private.h>
#include <tovrane/object/private/thread_data.h>

#include <algorithm>

namespace Tovrane {
namespace {

using FilterList = YList<YGuardedPointer<YObject>>;

bool isInstalled(const FilterList &filters, const YObject *filter)
{
    return std::any_of(
        filters.begin(), filters.end(),
        [filter](const YGuardedPointer<YObject> &installed) { return installed.data() == filter; });
}

/// Offers `event` to the filters installed on `host`; returns whether one has taken it.
///
/// A filter may install, remove or delete filters. The walk asks each filter that was installed
/// when it began and is still installed when its turn comes, once; one installed meanwhile is
/// first asked about the next event.
bool sendThroughFilters(const YObjectPrivate &host, const char *kind, YObject *receiver,
                        YEvent *event)
{
    if (host.eventFilters.isEmpty())
        return false;
    const FilterList installedAtStart = host.eventFilters;
    for (const YGuardedPointer<YObject> &entry : installedAtStart) {
        YObject *const filter = entry.data();
        if (!filter || !isInstalled(host.eventFilters, filter))
            continue;
        if (YObjectPrivate::get(filter)->threadData != host.threadData)
            yWarning("YCoreApplication: %s event filter cannot be in a different thread.", kind);
        else if (filter->eventFilter(receiver, event))
            return true;
    }
    return false;
}

} // namespace

bool YCoreApplication::sendEvent(YObject *receiver, YEvent *event)
{
    if (event)
        event->m_spontaneous = false;
    return self && self->notifyInternal(receiver, event);
}

bool YCoreApplication::sendSpontaneousEvent(YObject *receiver, YEvent *event)
{
    if (event)
        event->m_spontaneous = true;
    return self && self->notifyInternal(receiver, event);
}

bool YCoreApplication::notifyInternal(YObject *receiver, YEvent *event)
{
    bool result = false;
    void *arguments[] = {receiver, event, &result};
    if (YInternal::activateCallbacks(YInternal::EventNotifyCallback, arguments))
        return result;
    if (!receiver)
        return notify(receiver, event);

    // The receiver may hold the last reference, and be deleted by the event.
    YThreadData &data = *YObjectPrivate::get(receiver)->threadData;
    const YThreadData::Reference reference(data);
    ++data.loopLevel;
    result = notify(receiver, event);
    --data.loopLevel;
    return result;
}

bool YCoreApplication::notify(YObject *receiver, YEvent *event)
{
    if (YCoreApplicationPrivate::is_app_closing)
        return true;
    if (!receiver) {
        yWarning("YCoreApplication::notify: Unexpected null receiver");
        return true;
    }

    YObjectPrivate *object = YObjectPrivate::get(receiver);
    if (event->type() == YEvent::ChildRemoved && !object->pendingChildInsertedEvents.isEmpty())
        object->removePendingChildInsertedEvents(static_cast<YChildEvent *>(event)->child());
    return !object->isWidget && d_func()->notify_helper(receiver, event);
}

bool YCoreApplicationPrivate::notify_helper(YObject *receiver, YEvent *event)
{
    return sendThroughApplicationEventFilters(receiver, event)
           || sendThroughObjectEventFilters(receiver, event) || receiver->event(event);
}

bool YCoreApplicationPrivate::sendThroughApplicationEventFilters(YObject *receiver, YEvent *event)
{
    return get(receiver)->threadData == threadData
           && sendThroughFilters(*this, "Application", receiver, event);
}

bool YCoreApplicationPrivate::sendThroughObjectEventFilters(YObject *receiver, YEvent *event)
{
    return receiver != owner && sendThroughFilters(*get(receiver), "Object", receiver, event);
}

} // namespace Tovrane
