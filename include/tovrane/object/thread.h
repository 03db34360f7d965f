#pragma once

#include <tovrane/object/object.h>

#include <climits>

namespace Tovrane {

class YThreadPrivate;

/// Starts and controls one thread, which calls run() and has an event dispatcher of its own. A
/// thread that the library did not start gets a thread object on demand, owned by the library.
///
/// The object lives in the thread that made it, not in the one it controls, and must outlive run().
/// All members are thread-safe and may be called from slots of its signals.
class Y_CORE_EXPORT YThread : public YObject {
    Y_META_OBJECT
    Y_PRIVATE_PART(YThreadPrivate)

public:
    enum Priority : int {
        IdlePriority,
        LowestPriority,
        LowPriority,
        NormalPriority,
        HighPriority,
        HighestPriority,
        TimeCriticalPriority,
        InheritPriority, ///< That of the thread that calls start().
    };

    explicit YThread(YObject *parent = nullptr);
    /// Waits for a thread that has left run() to finish; warns when it has not left run().
    ~YThread() override;

    /// The calling thread's object.
    static YThread *currentThread();
    /// The calling thread's Windows id.
    static void *currentThreadId();
    /// The number of processors.
    static int idealThreadCount();

    /// Lets another thread that is ready have the processor.
    static void yieldCurrentThread();
    /// Suspend the calling thread; usleep() rounds down to milliseconds and adds one.
    static void sleep(ulong seconds);
    static void msleep(ulong milliseconds);
    static void usleep(ulong microseconds);

    /// Starts the thread unless it is running. A finished thread can be started again.
    Y_SLOT void start(Priority priority = InheritPriority);

    /// Kills the thread as soon as it allows that, without unwinding its stack. Whatever it was
    /// changing or had locked stays so.
    Y_SLOT void terminate();

    /// Make the thread's event loops return `returnCode`, or 0. When the thread has not reached
    /// exec() yet, that call returns at once.
    void exit(int returnCode = 0);
    Y_SLOT void quit();

    /// Returns true once the thread has finished and its signals have been emitted, or if it was
    /// never started; false after `milliseconds`.
    bool wait(ulong milliseconds = ULONG_MAX);

    /// Return whether a run is in progress, and whether the last run has ended.
    bool isRunning() const;
    bool isFinished() const;

    /// The priority of a running thread; InheritPriority when it is not running.
    Priority priority() const;
    void setPriority(Priority priority);

    /// The stack of the threads started from now on, in bytes; 0 is the system's default.
    uint stackSize() const;
    void setStackSize(uint bytes);

    /// The earlier names of isRunning() and isFinished().
    bool running() const { return isRunning(); }
    bool finished() const { return isFinished(); }

    /// Set and clear `yx_global_mutexpool`; the application object calls them.
    static void initialize();
    static void cleanup();

protected:
    YThread(YThreadPrivate &privatePart, YObject *parent = nullptr);

    /// Emitted in the new thread before run().
    Y_SIGNAL void started();
    /// Emitted when the thread has ended, however it did. When it ended by itself, the events
    /// still posted to the thread's objects, queued calls of slots of this signal among them, are
    /// delivered after it, and then the objects that have called deleteLater() are deleted.
    Y_SIGNAL void finished();
    /// Emitted before finished() when the thread was killed.
    Y_SIGNAL void terminated();

    /// The work of the thread; by default exec().
    virtual void run();

    /// Runs an event loop until exit() is called, and returns the code given there.
    int exec();

    /// Sets whether the calling thread can be killed. Enabling carries out a terminate() that came
    /// meanwhile, and then does not return.
    static void setTerminationEnabled(bool enabled = true);

private:
    friend class ThreadControl;
};

} // namespace Tovrane
