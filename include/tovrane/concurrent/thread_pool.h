#pragma once

#include <tovrane/concurrent/runnable.h>
#include <tovrane/object/object.h>

namespace Tovrane {

class YThreadPoolPrivate;

/// Runs tasks on reusable threads, and queues them by priority while all its threads are busy.
///
/// All members are thread-safe, but a pool's own tasks must neither call waitForDone() nor destroy
/// it. A task is held by one pool at a time.
class Y_CORE_EXPORT YThreadPool : public YObject {
    Y_META_OBJECT
    Y_META_PROPERTY(int, expiryTimeout, read = expiryTimeout, write = setExpiryTimeout)
    Y_META_PROPERTY(int, maxThreadCount, read = maxThreadCount, write = setMaxThreadCount)
    Y_META_PROPERTY(int, activeThreadCount, read = activeThreadCount)
    Y_PRIVATE_PART(YThreadPoolPrivate)

public:
    explicit YThreadPool(YObject *parent = nullptr);
    /// Waits as waitForDone() does.
    ~YThreadPool() override;

    /// Returns the process-wide pool; null once the library is unloading.
    static YThreadPool *globalInstance();

    /// Runs `task` as soon as a thread is free: higher priorities first, equal ones in order.
    void start(YRunnable *task, int priority = 0);
    /// Runs `task` if a thread is free now, and returns whether; a refused task stays the caller's.
    bool tryStart(YRunnable *task);

    /// How many ms an idle thread waits for work before it ends (negative: for ever); 30000 at
    /// first.
    int expiryTimeout() const;
    void setExpiryTimeout(int milliseconds);

    /// The limit of active threads; at first the number of processors. A pool that has no thread
    /// starts one whatever the limit.
    int maxThreadCount() const;
    void setMaxThreadCount(int count);

    /// Returns the number of threads that are at work or reserved.
    int activeThreadCount() const;

    /// Count a thread outside the pool as active, and give its place back. A task that is about to
    /// block may call the two in reverse order to let another run meanwhile.
    void reserveThread();
    void releaseThread();

    /// Waits until no task is queued or running, and ends all threads. The pool stays usable.
    void waitForDone();
};

} // namespace Tovrane
