#include <tovrane/object/private/post_event_list.h>

#include <tovrane/object/private/object_private.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace Tovrane {

void YPostEventList::insert(YObject *receiver, YEvent *event, int priority)
{
    // The event goes behind the last entry of the tail with at least its priority. That entry
    // lies in the last segment that has one, which is sorted, so the event goes behind those of
    // its own priority there. Without one, the event leads the tail.
    int segment = m_lastSegment;
    while (segment > 0 && highestPriority(segment) < priority)
        --segment;
    put({segment, priority}, receiver, event);
}

void YPostEventList::append(YObject *receiver, YEvent *event, int priority)
{
    // Behind a lower priority, the event opens a segment, so that each stays sorted.
    if (!m_tail.empty() && m_tail.rbegin()->first.priority < priority)
        ++m_lastSegment;
    put({m_lastSegment, priority}, receiver, event);
}

/// Queues `event` behind the entries of `place`.
void YPostEventList::put(Place place, YObject *receiver, YEvent *event)
{
    Bucket &bucket = m_tail[place];
    YPostEvent &entry = *bucket.entries.emplace_back(
        new YPostEvent{receiver, event, place.priority, nullptr, nullptr, place.segment});
    ++bucket.liveCount;
    ++m_tailSize;

    YObjectPrivate *object = YObjectPrivate::get(receiver);
    entry.older = std::exchange(object->newestPostedEvent, &entry);
    if (entry.older)
        entry.older->newer = &entry;
    ++object->postedEvents;
    event->m_posted = true;
}

/// The highest priority in `segment` of the tail; INT_MIN when nothing is left in it.
int YPostEventList::highestPriority(int segment) const
{
    const auto first = m_tail.lower_bound({segment, INT_MAX});
    return first != m_tail.end() && first->first.segment == segment ? first->first.priority
                                                                    : INT_MIN;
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
    // Removing an entry may erase its bucket, so the walk comes first.
    std::vector<YPostEvent *> matching;
    const auto collect = [&](YPostEvent &entry) {
        if (entry.event && (type == YEvent::None || entry.event->type() == type))
            matching.push_back(&entry);
    };
    if (receiver) {
        YPostEvent *entry = YObjectPrivate::get(receiver)->newestPostedEvent;
        while (entry && entry->older)
            entry = entry->older;
        for (; entry; entry = entry->newer)
            collect(*entry);
    } else {
        forEach(collect);
    }
    for (YPostEvent *entry : matching)
        remove(*entry);

    if (m_obsoleteCount > size() / 2)
        eraseObsoleteEntries();
}

void YPostEventList::remove(YPostEvent &entry)
{
    // Without its request nobody would announce the pending children, or post the next request.
    if (entry.event->type() == YEvent::ChildInsertedRequest)
        YObjectPrivate::get(entry.receiver)->removePendingChildInsertedEvents(nullptr);

    discard(take(entry));
    if (m_recursion > 0)
        return;
    entry.receiver = nullptr;
    ++m_obsoleteCount;
    if (entry.segment < 0)
        return;

    const auto bucket = m_tail.find({entry.segment, entry.priority});
    if (--bucket->second.liveCount > 0)
        return;
    const int count = int(bucket->second.entries.size());
    m_tailSize -= count;
    m_obsoleteCount -= count;
    m_tail.erase(bucket);
    if (m_tail.empty())
        m_lastSegment = 0;
}

void YPostEventList::clear()
{
    remove(nullptr, YEvent::None);
    eraseFront(int(m_head.size()));
    m_tail.clear();
    m_tailSize = 0;
    m_lastSegment = 0;
    m_obsoleteCount = 0;
}

void YPostEventList::abandonRuns()
{
    m_recursion = 0;
    eraseFront(m_startOffset);
}

void YPostEventList::eraseObsoleteEntries()
{
    const auto isObsolete = [](const Entry &entry) { return !entry->receiver; };
    std::erase_if(m_head, isObsolete);
    for (auto &[place, bucket] : m_tail)
        m_tailSize -= int(std::erase_if(bucket.entries, isObsolete));
    m_obsoleteCount = 0;
}

void YPostEventList::eraseFront(int count)
{
    m_head.erase(m_head.begin(), m_head.begin() + count);
    m_erasedCount += count;
    m_startOffset = std::max(m_startOffset - count, 0);
}

void YPostEventList::moveTailToHead()
{
    m_head.reserve(m_head.size() + m_tailSize);
    for (auto &[place, bucket] : m_tail) {
        for (Entry &entry : bucket.entries) {
            entry->segment = -1;
            m_head.push_back(std::move(entry));
        }
    }
    m_tail.clear();
    m_tailSize = 0;
    m_lastSegment = 0;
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
    queue.moveTailToHead();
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

    // Nested runs for all events carry on where the outer one stands. Entries that joined the head
    // meanwhile are delivered too.
    int &cursor = m_forAllEvents ? m_queue.m_startOffset : m_position;
    while (cursor < int(m_queue.m_head.size())) {
        YPostEvent &entry = *m_queue.m_head[cursor++];
        if (entry.event)
            return &entry;
    }
    return nullptr;
}

} // namespace Tovrane
