#pragma once

#include <tovrane/core/flags.h>
#include <tovrane/object/object.h>

namespace Tovrane {

class YEventLoopPrivate;

/// Delivers the events of its thread until it is told to exit. Loops nest.
///
/// exit(), quit(), wakeUp() and isRunning() are thread-safe; the rest belongs to the loop's thread.
class Y_CORE_EXPORT YEventLoop : public YObject {
    Y_META_OBJECT
    Y_PRIVATE_PART(YEventLoopPrivate)

public:
    enum ProcessEventsFlag {
        AllEvents = 0,
        ExcludeUserInput = 0x01,       ///< Key, mouse and wheel messages wait for a later pass.
        ExcludeSocketNotifiers = 0x02, ///< So do socket messages.
        WaitForMoreEvents = 0x04,      ///< A pass that finds nothing to do blocks.
        DeferredDeletions = 0x10,      ///< Deferred deletions are carried out before each pass.
        RunningLoop = 0x20,            ///< Tells the dispatcher that the pass comes from exec().
    };
    using ProcessEventsFlags = YFlags<ProcessEventsFlag>;

    /// Gives the thread a dispatcher if it has none. Needs an application object.
    explicit YEventLoop(YObject *parent = nullptr);

    /// Runs the loop and returns the code given to exit(). Returns -1 when the loop is running
    /// already, the thread has been told to quit, or it has no dispatcher.
    int exec(ProcessEventsFlags flags = AllEvents);

    /// Makes one pass of the dispatcher and returns whether it did anything.
    bool processEvents(ProcessEventsFlags flags = AllEvents);
    /// Makes passes, without blocking, until one does nothing or `maximumTime` ms are over.
    void processEvents(ProcessEventsFlags flags, int maximumTime);

    /// Make exec() return `returnCode`, or 0, once the event in progress has been handled.
    void exit(int returnCode = 0);
    Y_SLOT void quit();

    /// Whether exec() has been entered and exit() has not been called since.
    bool isRunning() const;

    /// Ends a blocking wait of the thread's dispatcher.
    void wakeUp();
};

Y_DECLARE_FLAG_OPERATORS(YEventLoop::ProcessEventsFlags)

} // namespace Tovrane
