// The way of an event to its receiver: callbacks, notify(), the two kinds of filter.

#include "object/objects/event_filters.h"

#include <tovrane/core/internal.h>
#include <tovrane/core/messages.h>
#include <tovrane/object/private/core_application_private.h>
#include <tovrane/object/private/thread_data.h>

#include <unordered_set>

namespace Tovrane {
namespace {

using FilterList = YList<YGuardedPointer<YObject>>;

/// Tells whether a filter is installed on a host now, at a cost that does not grow with the host's
/// list. Until a filter is installed or removed on an object of the host's thread, the list holds
/// what it held when the walk began, less the filters that have died; after each change it is read
/// again, once.
class InstalledFilters {
public:
    explicit InstalledFilters(const YObjectPrivate &host)
        : m_filters(host.eventFilters), m_changes(host.threadData->eventFilterChanges),
          m_changesSeen(m_changes.load(std::memory_order_relaxed))
    {}

    /// Whether `filter`, which was installed when the walk began and is alive, still is.
    bool contains(const YObject *filter)
    {
        const yuint64 changes = m_changes.load(std::memory_order_relaxed);
        if (changes != m_changesSeen) {
            m_changesSeen = changes;
            readList();
        }
        return !m_hasRead || m_members.contains(filter);
    }

private:
    void readList()
    {
        m_members.clear();
        for (const YGuardedPointer<YObject> &entry : m_filters) {
            if (const YObject *filter = entry.data())
                m_members.insert(filter);
        }
        m_hasRead = true;
    }

    const FilterList &m_filters;
    /// The delivery holds a reference on the receiver's thread record, and the application's
    /// thread outlives it.
    const std::atomic<yuint64> &m_changes;
    yuint64 m_changesSeen;
    bool m_hasRead = false;
    /// Filters may have died since; none of those can be asked about, as each walk asks only
    /// filters that lived when it began.
    std::unordered_set<const YObject *> m_members;
};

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
    InstalledFilters installed(host);
    for (const YGuardedPointer<YObject> &entry : installedAtStart) {
        YObject *const filter = entry.data();
        if (!filter || !installed.contains(filter))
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
