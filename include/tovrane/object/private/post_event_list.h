#pragma once

#include <tovrane/core/mutex.h>
#include <tovrane/object/event.h>

#include <map>
#include <memory>
#include <vector>

namespace Tovrane {

/// An entry of a thread's queue. `event` is null once it has been delivered or removed.
struct YPostEvent {
    YObject *receiver;
    YEvent *event;
    int priority;

    /// The entries that hold an event for one receiver form a chain, newest first, that begins at
    /// YObjectPrivate::newestPostedEvent. So an object finds its own in a queue of any length.
    YPostEvent *older = nullptr;
    YPostEvent *newer = nullptr;

    /// Kept by the queue: the segment of its tail that holds the entry, or -1 in its head.
    int segment = -1;
};

/// The events posted to the objects of one thread, by descending priority and then by age. The
/// queue owns them, and keeps their posted flags and their receivers' counts.
///
/// The head holds the entries that were queued when the latest run began: no later event goes
/// before them. Later events wait in the tail until the next run begins. The tail is made of
/// segments, each sorted; an entry appended behind one of lower priority opens the next segment.
///
/// Every member needs `mutex` held.
class Y_CORE_EXPORT YPostEventList {
public:
    class Locker;
    class Run;

    YPostEventList() = default;
    YPostEventList(const YPostEventList &) = delete;
    YPostEventList &operator=(const YPostEventList &) = delete;

    /// The number of entries, including those without an event.
    int size() const { return int(m_head.size()) + m_tailSize; }

    /// Calls `visit` with each entry in the order of delivery, including those without an event
    /// or receiver. It must not add entries or remove them.
    template <typename Visit>
    void forEach(Visit visit) const
    {
        for (const Entry &entry : m_head)
            visit(*entry);
        for (const auto &[place, bucket] : m_tail) {
            for (const Entry &entry : bucket.entries)
                visit(*entry);
        }
    }

    /// The number of entries that a run for all events has yet to pass.
    int pendingCount() const { return size() - m_startOffset - m_obsoleteCount; }

    /// Queues `event` behind the head and behind every entry of the tail with at least its
    /// priority.
    void insert(YObject *receiver, YEvent *event, int priority);
    /// Queues `event` behind all others.
    void append(YObject *receiver, YEvent *event, int priority);

    /// Empties `entry` and hands its event to the caller.
    YEvent *take(YPostEvent &entry);

    /// Has `event`, which is in no entry, deleted when the Locker lets go.
    void discard(YEvent *event) { m_discarded.emplace_back(event); }
    /// Discards the events of `type` (0: all) for `receiver` (null: all).
    void remove(YObject *receiver, int type);
    /// Discards all events, which ends the runs in progress.
    void clear();

    /// Forgets the runs that were in progress in a thread that has been killed.
    void abandonRuns();

    YMutex mutex;

private:
    using Entry = std::unique_ptr<YPostEvent>;

    /// Where a bucket of the tail stands: by segment, and within one by descending priority.
    struct Place {
        int segment;
        int priority;

        bool operator<(const Place &other) const
        {
            return segment != other.segment ? segment < other.segment : priority > other.priority;
        }
    };

    /// The entries of one place, oldest first.
    struct Bucket {
        std::vector<Entry> entries;
        /// Those of them with a receiver. A bucket without any is erased at once: the priority of
        /// a bucket decides where later events go, and those of removed entries must not.
        int liveCount = 0;
    };

    void put(Place place, YObject *receiver, YEvent *event);
    int highestPriority(int segment) const;
    void remove(YPostEvent &entry);
    void eraseObsoleteEntries();
    void eraseFront(int count);
    void moveTailToHead();

    std::vector<Entry> m_head;
    std::map<Place, Bucket> m_tail;
    /// The entries in the tail.
    int m_tailSize = 0;
    /// The segment that appended entries go to, while they do not stand behind a lower priority.
    int m_lastSegment = 0;
    std::vector<std::unique_ptr<YEvent>> m_discarded;

    /// The number of runs in progress.
    int m_recursion = 0;
    /// The first entry of the head that the runs for all events have not passed; 0 outside them.
    int m_startOffset = 0;
    /// Entries removed outside any run, marked by a null receiver. They are erased in batches.
    int m_obsoleteCount = 0;
    /// The number of entries ever erased from the front, by which a run keeps its place.
    uint m_erasedCount = 0;
};

/// Holds a queue's mutex. Events discarded meanwhile are deleted after it has let go, because their
/// destructors may post.
class Y_CORE_EXPORT YPostEventList::Locker {
public:
    explicit Locker(YPostEventList &queue) : m_queue(queue) { queue.mutex.lock(); }
    ~Locker();
    Locker(const Locker &) = delete;
    Locker &operator=(const Locker &) = delete;

private:
    YPostEventList &m_queue;
};

/// One walk over the entries that were queued when it began. The mutex may be released between its
/// steps, and runs nest.
class Y_CORE_EXPORT YPostEventList::Run {
public:
    /// A run `forAllEvents` must empty each entry it is given; those entries are erased at its end.
    Run(YPostEventList &queue, bool forAllEvents);
    ~Run();
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    /// The next entry that holds an event; null at the end.
    YPostEvent *next();

    bool isOutermost() const { return m_queue.m_recursion == 1; }

private:
    YPostEventList &m_queue;
    const bool m_forAllEvents;
    int m_position;
    uint m_erasedCount;
};

} // namespace Tovrane
