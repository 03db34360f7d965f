#include <tovrane/object/private/post_event_list.h>

#include <tovrane/object/private/object_private.h>

#include <algorithm>
#include <utility>

namespace Tovrane {

void YPostEventList::insert(YObject *receiver, YEvent *event, int priority)
{
    auto position = m_entries.end();
    if (!m_entries.empty() && m_entries.back()->priority < priority) {
        position = std::partition_point(
            m_entries.begin() + m_insertionOffset, m_entries.end(),
            [priority](const auto &entry) { return entry->priority >= priority; });
    }
    insertAt(position, receiver, event, priority);
}

void YPostEventList::append(YObject *receiver, YEvent *event, int priority)
{
    insertAt(m_entries.end(), receiver, event, priority);
}

void YPostEventList::insertAt(Entries::iterator position, YObject *receiver, YEvent *event,
                              int priority)
{
    YPostEvent &entry = **m_entries.emplace(position, new YPostEvent{receiver, event, priority});
    YObjectPrivate *object = YObjectPrivate::get(receiver);
    entry.older = std::exchange(object->newestPostedEvent, &entry);
    if (entry.older)
        entry.older->newer = &entry;
    ++object->postedEvents;
    event->m_posted = true;
}

YEvent *YPostEventList::take(YPostEvent &entry)
{
    YObjectPrivate *object = YObjectPrivate::get(entry.receiver);
    (entry.newer ? entry.newer->older : object->newestPostedEvent) = entry.older;
    if (entry.older)
        entry.older->newer = entry.newer;
    --object->postedEvents;
    entry.event->m_posted = false;
    return std::exchange(entry.event, nullptr);
}

void YPostEventList::remove(YObject *receiver, int type)
{
    const auto removeIfMatching = [&](YPostEvent &entry) {
        if (entry.event && (type == YEvent::None || entry.event->type() == type))
            remove(entry);
    };

    if (receiver) {
        YPostEvent *entry = YObjectPrivate::get(receiver)->newestPostedEvent;
        while (entry && entry->older)
            entry = entry->older;
        for (; entry; entry = entry->newer)
            removeIfMatching(*entry);
    } else {
        for (const auto &entry : m_entries)
            removeIfMatching(*entry);
    }

    if (m_obsoleteCount > size() / 2)
        eraseObsoleteEntries();
}

void YPostEventList::remove(YPostEvent &entry)
{
    // Without its request nobody would announce the pending children, or post the next request.
    if (entry.event->type() == YEvent::ChildInsertedRequest)
        YObjectPrivate::get(entry.receiver)->removePendingChildInsertedEvents(nullptr);

    discard(take(entry));
    if (m_recursion == 0) {
        entry.receiver = nullptr;
        ++m_obsoleteCount;
    }
}

void YPostEventList::clear()
{
    remove(nullptr, YEvent::None);
    m_obsoleteCount = 0;
    eraseFront(size());
}

void YPostEventList::abandonRuns()
{
    m_recursion = 0;
    eraseFront(m_startOffset);
}

void YPostEventList::eraseObsoleteEntries()
{
    const auto isObsolete = [](const auto &entry) { return !entry->receiver; };
    m_insertionOffset -=
        int(std::count_if(m_entries.begin(), m_entries.begin() + m_insertionOffset, isObsolete));
    std::erase_if(m_entries, isObsolete);
    m_obsoleteCount = 0;
}

void YPostEventList::eraseFront(int count)
{
    m_entries.erase(m_entries.begin(), m_entries.begin() + count);
    m_erasedCount += count;
    m_startOffset = std::max(m_startOffset - count, 0);
    m_insertionOffset = std::max(m_insertionOffset - count, 0);
}

YPostEventList::Locker::~Locker()
{
    const auto discarded = std::exchange(m_queue.m_discarded, {});
    m_queue.mutex.unlock();
}

YPostEventList::Run::Run(YPostEventList &queue, bool forAllEvents)
    : m_queue(queue), m_forAllEvents(forAllEvents), m_position(queue.m_startOffset),
      m_erasedCount(queue.m_erasedCount)
{
    if (queue.m_obsoleteCount > 0)
        queue.eraseObsoleteEntries();
    queue.m_insertionOffset = queue.size();
    ++queue.m_recursion;
}

YPostEventList::Run::~Run()
{
    --m_queue.m_recursion;
    if (m_forAllEvents)
        m_queue.eraseFront(m_queue.m_startOffset);
}

YPostEvent *YPostEventList::Run::next()
{
    const uint erased = m_queue.m_erasedCount - std::exchange(m_erasedCount, m_queue.m_erasedCount);
    m_position -= int(std::min<uint>(erased, m_position));

    // Nested runs for all events carry on where the outer one stands.
    int &cursor = m_forAllEvents ? m_queue.m_startOffset : m_position;
    while (cursor < m_queue.m_insertionOffset) {
        YPostEvent &entry = m_queue.at(cursor++);
        if (entry.event)
            return &entry;
    }
    return nullptr;
}

} // namespace Tovrane
