#include <tovrane/object/private/thread_data.h>

#include "object/events/event_loop_private.h"
#include "object/threads/adoption.h"
#include "object/threads/current_record.h"
#include "object/threads/thread_control.h"

#include <tovrane/core/messages.h>
#include <tovrane/object/abstract_event_dispatcher.h>
#include <tovrane/object/private/thread_private.h>

#include <climits>
#include <utility>

#include <windows.h>

namespace Tovrane {

void createRecordSlot()
{
    DWORD published = recordSlot;
    if (published != TLS_OUT_OF_INDEXES)
        return;
    const DWORD allocated = TlsAlloc();
    if (allocated == TLS_OUT_OF_INDEXES)
        yFatal("YThreadData: Cannot allocate a thread-local storage slot");
    if (!recordSlot.compare_exchange_strong(published, allocated))
        TlsFree(allocated);
}

void freeRecordSlot()
{
    if (const DWORD slot = recordSlot.exchange(TLS_OUT_OF_INDEXES); slot != TLS_OUT_OF_INDEXES)
        TlsFree(slot);
}

void setCurrentRecord(YThreadData *record)
{
    createRecordSlot();
    TlsSetValue(recordSlot, record);
}

YThreadData::YThreadData(int references) : m_references(references) {}

YThreadData::~YThreadData()
{
    // The thread object takes and drops references while it goes; none of them is the last again.
    m_references = INT_MIN / 2;
    delete std::exchange(thread, nullptr);

    const YPostEventList::Locker locker(postEventList);
    postEventList.clear();
}

YThreadData *YThreadData::current()
{
    YThreadData *record = currentIfAny();
    return record ? record : adoptCurrentThread();
}

YThreadData *YThreadData::currentIfAny()
{
    const DWORD slot = recordSlot;
    return slot == TLS_OUT_OF_INDEXES ? nullptr : static_cast<YThreadData *>(TlsGetValue(slot));
}

YThreadData *YThreadData::get2(YThread *thread)
{
    return static_cast<YThreadPrivate *>(YObjectPrivate::get(thread))->record;
}

void YThreadData::deref()
{
    if (--m_references == 0)
        delete this;
}

void YThreadData::movePostedEvents(YObject *receiver, YThreadData &target)
{
    if (YObjectPrivate::get(receiver)->postedEvents == 0)
        return;

    // All leave before the first arrives: the receiver's chain cannot span two queues.
    std::vector<YPostEvent> moving;
    postEventList.forEach([&](YPostEvent &entry) {
        if (entry.event && entry.receiver == receiver)
            moving.push_back({receiver, postEventList.take(entry), entry.priority});
    });
    for (const YPostEvent &entry : moving)
        target.postEventList.append(receiver, entry.event, entry.priority);
    target.canWait = false;
    target.wakeUp();
}

void YThreadData::setEventDispatcher(YAbstractEventDispatcher *dispatcher)
{
    const YMutexLocker locker(&loopMutex);
    eventDispatcher = dispatcher;
}

void YThreadData::wakeUp()
{
    const YMutexLocker locker(&loopMutex);
    if (eventDispatcher)
        eventDispatcher->wakeUp();
}

void YThreadData::exitLoops(int returnCode)
{
    const YMutexLocker locker(&loopMutex);
    quitRequested = true;
    for (YEventLoop *loop : eventLoops)
        YEventLoopPrivate::get(loop)->requestExit(returnCode);
}

uint yGlobalPostedEventsCount()
{
    YPostEventList &queue = YThreadData::current()->postEventList;
    const YMutexLocker locker(&queue.mutex);
    return queue.pendingCount();
}

} // namespace Tovrane
