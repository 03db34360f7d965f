#pragma once

#include <tovrane/concurrent/exception_store.h>
#include <tovrane/concurrent/result_store.h>
#include <tovrane/core/string.h>

#include <memory>

namespace Tovrane {

class YFutureCallOutInterface;
class YMutex;
class YRunnable;
struct YFutureInterfaceBasePrivate;

/// The state of one asynchronous computation, shared by all copies: a producer reports to it, and
/// consumers wait for it, pause it or cancel it. Typed futures derive from it and own the result
/// values. All members are thread-safe unless they ask for mutex().
class Y_CORE_EXPORT YFutureInterfaceBase {
public:
    enum State : int {
        NoState = 0x00,
        Running = 0x01,
        Started = 0x02,
        Finished = 0x04,
        Canceled = 0x08,
        Paused = 0x10,
        Throttled = 0x20, ///< Advice to the producer that a watcher is falling behind.
    };

    explicit YFutureInterfaceBase(State initialState = NoState);
    YFutureInterfaceBase(const YFutureInterfaceBase &other);
    YFutureInterfaceBase &operator=(const YFutureInterfaceBase &other);
    virtual ~YFutureInterfaceBase();

    /// Returns whether both are copies of one future.
    bool operator==(const YFutureInterfaceBase &other) const { return d == other.d; }

    // The state

    /// Returns whether any of the bits of `state` is set.
    bool queryState(State state) const;
    bool isRunning() const { return queryState(Running); }
    bool isStarted() const { return queryState(Started); }
    bool isFinished() const { return queryState(Finished); }
    bool isCanceled() const { return queryState(Canceled); }
    bool isPaused() const { return queryState(Paused); }
    bool isThrottled() const { return queryState(Throttled); }

    /// Makes the future started and running, unless it has been started, finished or canceled.
    void reportStarted();
    /// Makes the future finished and no longer running. A canceled future needs this too.
    void reportFinished();
    /// Ask the producer to stop, for good. They end a pause.
    void cancel();
    void reportCanceled() { cancel(); }

    /// Ask the producer to pause or to go on. Watchers hear of every call.
    void setPaused(bool paused);
    void togglePaused();
    void setThrottled(bool throttled);

    // Progress. It counts the results until a value is set by hand.

    /// Return the progress, its range and the text reported with it.
    int progressValue() const;
    int progressMinimum() const;
    int progressMaximum() const;
    YString progressText() const;
    /// Sets the range in which the progress is reported, and tells the watchers.
    void setProgressRange(int minimum, int maximum);

    /// Raise the progress of a future that is neither finished nor canceled. Watchers hear of it at
    /// most every 40 ms, and when it reaches the maximum.
    void setProgressValue(int value) { setProgressValueAndText(value, YString()); }
    void setProgressValueAndText(int value, const YString &text);
    /// Returns whether watchers would hear of progress now.
    bool isProgressUpdateNeeded() const;

    // Results

    /// How many results are to come; also the progress range while progress counts results.
    int expectedResultCount() const;
    void setExpectedResultCount(int count);

    /// See ResultStoreBase::count(), contains() and setFilterMode().
    int resultCount() const;
    bool isResultReadyAt(int index) const;
    void setFilterMode(bool enabled);

    /// Announces the stored results from `begin` up to `end`. The caller holds mutex().
    void reportResultsReady(int begin, int end);

    // Waiting

    /// Names the task that computes the future. If it is still queued in the global pool when a
    /// thread waits for the end or for a result, that thread runs it.
    void setRunnable(YRunnable *task);

    /// Waits while the future is running.
    void waitForFinished();
    /// Waits while the future is running and lacks the result `index`; -1 waits for the end.
    void waitForResult(int index);
    /// Waits while the future is running and has no result. Returns false if none comes, or if the
    /// future is canceled during the wait.
    bool waitForNextResult();
    /// For a producer on a thread of the global pool: waits while the future is paused, and lets
    /// the pool run another task meanwhile.
    void waitForResume();

    // For typed futures and watchers

    /// The mutex that guards the two stores.
    YMutex *mutex() const;
    YxConcurrent::ResultStoreBase &resultStoreBase();
    const YxConcurrent::ResultStoreBase &resultStoreBase() const;
    YxConcurrent::internal::ExceptionStore &exceptionStore();

    /// Returns whether this is the last copy, whose destructor must delete the result values.
    bool referenceCountIsOne() const;

    /// Tells `output` the present state and then every change, until it is disconnected.
    void connectOutput(YFutureCallOutInterface *output);
    void disconnectOutput(YFutureCallOutInterface *output);

private:
    friend class YFutureWatcherBasePrivate;

    /// Sets Throttled for a caller that holds the mutex.
    void throttle();

    std::shared_ptr<YFutureInterfaceBasePrivate> d;
};

} // namespace Tovrane
