#pragma once

#include <tovrane/object/event_loop.h>
#include <tovrane/object/private/object_private.h>

#include <atomic>

namespace Tovrane {

class YEventLoopPrivate : public YObjectPrivate {
public:
    Y_PUBLIC_PART(YEventLoop)

    static YEventLoopPrivate *get(YEventLoop *loop) { return loop->d_func(); }

    /// Make one pass, and passes for a time, of the dispatcher of `data` if there is one.
    static bool processEvents(YThreadData &data, YEventLoop::ProcessEventsFlags flags);
    static void processEvents(YThreadData &data, YEventLoop::ProcessEventsFlags flags,
                              int maximumTime);

    /// Puts the loop on its thread's stack, or returns false when it may not run.
    bool enter();
    /// Takes the loop off the stack and returns its result.
    int leave();
    /// YEventLoop::exit() for a caller that holds the thread's `loopMutex`.
    void requestExit(int code);

    std::atomic<bool> exitRequested = true;

private:
    bool m_inExec = false;
    /// Guarded by the thread's `loopMutex`.
    int m_returnCode = -1;
};

} // namespace Tovrane
