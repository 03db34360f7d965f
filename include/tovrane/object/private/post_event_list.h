#pragma once

#include <tovrane/core/mutex.h>
#include <tovrane/object/event.h>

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
};

/// The events posted to the objects of one thread, by descending priority and then by age. The
/// queue owns them, and keeps their posted flags and their receivers' counts.
///
/// Every member needs `mutex` held.
class Y_CORE_EXPORT YPostEventList {
public:
    class Locker;
    class Run;

    YPostEventList() = default;
    YPostEventList(const YPostEventList &) = delete;
    YPostEventList &operator=(const YPostEventList &) = delete;

    /// The entries, including those without an event.
    int size() const { return int(m_entries.size()); }
    YPostEvent &at(int i) const { return *m_entries[i]; }

    /// The number of entries that a run for all events has yet to pass.
    int pendingCount() const { return size() - m_startOffset - m_obsoleteCount; }

    /// Queues `event` behind those of at least its priority, and behind all that a run has seen.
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
    using Entries = std::vector<std::unique_ptr<YPostEvent>>;

    void insertAt(Entries::iterator position, YObject *receiver, YEvent *event, int priority);
    void remove(YPostEvent &entry);
    void eraseObsoleteEntries();
    void eraseFront(int count);

    Entries m_entries;
    std::vector<std::unique_ptr<YEvent>> m_discarded;

    /// The number of runs in progress.
    int m_recursion = 0;
    /// The first entry that the runs for all events have not passed; 0 outside them.
    int m_startOffset = 0;
    /// The end of the entries that the latest run began with. Nothing is inserted before it.
    int m_insertionOffset = 0;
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
