// Posting, compressing, delivering and removing queued events.

#include <tovrane/core/messages.h>
#include <tovrane/object/private/core_application_private.h>
#include <tovrane/object/private/thread_data.h>

namespace Tovrane {
namespace {

/// Calls `change(record)` with the queue of the receiver's thread locked, following a receiver that
/// changes thread meanwhile, and wakes that thread when `change` returns true. Does nothing for a
/// receiver without a record.
template <typename Change>
void changeQueueOf(YObject *receiver, Change change)
{
    YObjectPrivate *object = YObjectPrivate::get(receiver);
    while (YThreadData *data = object->loadThreadData()) {
        // Once the queue is unlocked, the receiver and its thread may go at any time.
        const YThreadData::Reference reference(*data);
        bool wake;
        {
            const YPostEventList::Locker locker(data->postEventList);
            if (data != object->loadThreadData())
                continue;
            wake = change(*data);
        }
        if (wake)
            data->wakeUp();
        return;
    }
}

/// The newest entry of `receiver` whose event satisfies `matches`, or null.
template <typename Predicate>
YPostEvent *findEntry(YObject *receiver, Predicate matches)
{
    YPostEvent *entry = YObjectPrivate::get(receiver)->newestPostedEvent;
    while (entry && !matches(*entry->event))
        entry = entry->older;
    return entry;
}

int timerIdOf(const YEvent &event)
{
    return static_cast<const YTimerEvent &>(event).timerId();
}

/// Whether a deferred delete posted at the loop level `stamp` may happen at `level`: the code that
/// asked for it must have returned to its event loop.
bool isDeletionDue(yintptr stamp, int level, bool askedFor)
{
    return stamp > level || (stamp == 0 && level > 0) || (askedFor && stamp == level);
}

/// The pending children of an object are queued as one request.
int queuedType(int type)
{
    return type == YEvent::ChildInserted ? YEvent::ChildInsertedRequest : type;
}

/// Delivers and deletes the event of `entry`, with the queue unlocked.
void deliver(YPostEventList &queue, YPostEvent &entry, YMutexLocker &locker)
{
    YObject *receiver = entry.receiver;
    YEvent *event = queue.take(entry);
    locker.unlock();
    YCoreApplication::sendEvent(receiver, event);
    delete event;
    locker.relock();
}

} // namespace

void YCoreApplication::postEvent(YObject *receiver, YEvent *event, int priority)
{
    std::unique_ptr<YEvent> owned(event);
    if (!receiver) {
        yWarning("YCoreApplication::postEvent: Unexpected null receiver");
        return;
    }

    changeQueueOf(receiver, [&](YThreadData &data) {
        event = owned.release();
        YCoreApplication *application = self;
        if (application && YObjectPrivate::get(receiver)->postedEvents > 0
            && application->compressEvent(event, receiver, &data.postEventList)) {
            return false;
        }
        if (event->type() == YEvent::DeferredDelete && &data == YThreadData::currentIfAny())
            event->m_privateWord = data.loopLevel;
        data.postEventList.insert(receiver, event, priority);
        data.canWait = false;
        return true;
    });
}

bool YCoreApplication::compressEvent(YEvent *event, YObject *receiver, YPostEventList *queue)
{
    const YEvent::Type type = event->type();
    if (type != YEvent::Timer && type != YEvent::DeferredDelete && type != YEvent::Quit)
        return false;

    const bool isDuplicate = findEntry(receiver, [&](const YEvent &queued) {
        return queued.type() == type
               && (type != YEvent::Timer || timerIdOf(queued) == timerIdOf(*event));
    });
    if (isDuplicate)
        queue->discard(event);
    return isDuplicate;
}

void YCoreApplication::sendPostedEvents(YObject *receiver, int type)
{
    YCoreApplicationPrivate::sendPostedEvents(receiver, type, YThreadData::current());
}

void YCoreApplicationPrivate::sendPostedEvents(YObject *receiver, int type, YThreadData *data)
{
    if (receiver && get(receiver)->threadData != data) {
        yWarning("YCoreApplication::sendPostedEvents: Cannot send posted events for objects in "
                 "another thread");
        return;
    }
    if (receiver && type == YEvent::ChildInserted) {
        get(receiver)->sendPendingChildInsertedEvents();
        return;
    }
    type = type == -1 ? YEvent::None : queuedType(type);

    YPostEventList &queue = data->postEventList;
    YMutexLocker locker(&queue.mutex);
    if (queue.size() == 0 || (receiver && get(receiver)->postedEvents == 0)) {
        data->canWait = queue.size() == 0;
        return;
    }

    data->canWait = true;
    const bool forAllEvents = !receiver && type == YEvent::None;
    YPostEventList::Run run(queue, forAllEvents);
    while (YPostEvent *entry = run.next()) {
        const YEvent &event = *entry->event;
        if ((receiver && entry->receiver != receiver) || (type && event.type() != type)) {
            data->canWait = false;
        } else if (event.type() != YEvent::DeferredDelete
                   || isDeletionDue(event.m_privateWord, data->loopLevel, type != YEvent::None)) {
            deliver(queue, *entry, locker);
        } else if (forAllEvents) {
            queue.append(entry->receiver, queue.take(*entry), entry->priority);
        }
    }

    // The dispatcher has to look at what was passed over.
    if (run.isOutermost() && !data->canWait)
        data->wakeUp();
}

void YCoreApplication::removePostedEvents(YObject *receiver, int type)
{
    const auto remove = [&](YThreadData &data) {
        YCoreApplicationPrivate::removePostedEvents_unlocked(receiver, queuedType(type), &data);
        return false;
    };
    if (receiver) {
        changeQueueOf(receiver, remove);
    } else {
        YThreadData &data = *YThreadData::current();
        const YPostEventList::Locker locker(data.postEventList);
        remove(data);
    }
}

void YCoreApplicationPrivate::removePostedEvents_unlocked(YObject *receiver, int type,
                                                          YThreadData *data)
{
    data->postEventList.remove(receiver, type);
}

void YCoreApplicationPrivate::removePostedTimerEvent(YObject *receiver, int timerId)
{
    changeQueueOf(receiver, [&](YThreadData &data) {
        YPostEvent *entry = findEntry(receiver, [&](const YEvent &event) {
            return (event.type() == YEvent::Timer || event.type() == YEvent::ZeroTimer)
                   && timerIdOf(event) == timerId;
        });
        if (entry)
            data.postEventList.discard(data.postEventList.take(*entry));
        return false;
    });
}

void YCoreApplicationPrivate::removePostedEvent(YEvent *event)
{
    YThreadData *data = YThreadData::currentIfAny();
    if (!data || !event || !event->m_posted)
        return;

    YPostEventList &queue = data->postEventList;
    const YMutexLocker locker(&queue.mutex);
    queue.forEach([&](YPostEvent &entry) {
        if (entry.event == event)
            queue.take(entry);
    });
}

} // namespace Tovrane
