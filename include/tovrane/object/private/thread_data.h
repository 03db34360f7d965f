#pragma once

#include <tovrane/object/private/post_event_list.h>

#include <atomic>
#include <map>

namespace Tovrane {

class ThreadControl;
class YAbstractEventDispatcher;
class YEventLoop;
class YThread;

/// What the objects, loops and storage values of one thread share. Its thread object and each of
/// its objects hold a reference. Unless a member says otherwise, it belongs to that thread.
///
/// Locks are taken in this order: the thread's control, a queue, `loopMutex`.
class Y_CORE_EXPORT YThreadData {
public:
    class Reference;

    explicit YThreadData(int references = 1);
    YThreadData(const YThreadData &) = delete;
    YThreadData &operator=(const YThreadData &) = delete;
    /// Deletes the thread object, if it still exists, and the queued events.
    ~YThreadData();

    /// The calling thread's record. A thread that the library did not start is adopted for it.
    static YThreadData *current();
    /// The calling thread's record; null rather than adopting the thread.
    static YThreadData *currentIfAny();
    /// The record of the thread that `thread` controls.
    static YThreadData *get2(YThread *thread);

    /// Take and drop a reference, from any thread. Dropping the last one deletes the record.
    void ref() { ++m_references; }
    void deref();

    /// Moves the events queued for `receiver` to the end of the queue of `target` and wakes that
    /// thread. Both queues must be locked.
    void movePostedEvents(YObject *receiver, YThreadData &target);

    /// Replaces `eventDispatcher`. No other thread is calling the old one when this returns.
    void setEventDispatcher(YAbstractEventDispatcher *dispatcher);
    /// Wakes the dispatcher, if there is one. Thread-safe.
    void wakeUp();
    /// Sets `quitRequested` and ends all running loops with `returnCode`. Thread-safe.
    void exitLoops(int returnCode);

    /// Null for a record that stands for no thread, and once the thread object is gone.
    YThread *thread = nullptr;
    /// While it is set, no loop starts.
    std::atomic<bool> quitRequested = false;
    /// One for each running loop and each event being delivered.
    int loopLevel = 0;
    /// Changed only with `loopMutex` held, which other threads hold to use it.
    YAbstractEventDispatcher *eventDispatcher = nullptr;
    /// The running loops, innermost last; guarded like `eventDispatcher`.
    std::vector<YEventLoop *> eventLoops;
    YPostEventList postEventList;
    /// False while queued events await a run. Written with the queue locked.
    std::atomic<bool> canWait = true;
    /// The thread's values by YThreadStorage id.
    std::map<int, void *> storage;
    YMutex loopMutex;
    /// Starts, waits for and finishes the thread; null for a record that stands for none.
    std::unique_ptr<ThreadControl> control;
    /// Counts the calls that install or remove an event filter on an object of the thread, and
    /// the moves of objects with filters away from it.
    std::atomic<yuint64> eventFilterChanges = 0;

private:
    std::atomic<int> m_references;
};

/// Keeps a record alive for a scope.
class YThreadData::Reference {
public:
    explicit Reference(YThreadData &data) : m_data(data) { data.ref(); }
    ~Reference() { m_data.deref(); }
    Reference(const Reference &) = delete;
    Reference &operator=(const Reference &) = delete;

private:
    YThreadData &m_data;
};

/// The number of entries in the calling thread's queue that await delivery, emptied ones included.
Y_CORE_EXPORT uint yGlobalPostedEventsCount();

} // namespace Tovrane
