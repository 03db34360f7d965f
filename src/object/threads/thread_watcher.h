#pragma once

#include "object/threads/thread_control.h"

#include <vector>

namespace Tovrane {

/// Notices the end of adopted threads, on a thread of its own that runs while there are any.
class ThreadWatcher {
public:
    /// Null once the library has been unloaded.
    static ThreadWatcher *instance();

    /// Takes over a reference on the calling thread's `record`. When the thread has ended, the
    /// watcher runs its finish steps and drops the reference.
    void watch(YThreadData &record);

private:
    struct Watched {
        YThreadData *record;
        ThreadControl::SharedHandle handle;
    };

    void run();
    std::vector<HANDLE> handlesToWaitFor();
    void release(std::size_t index);

    /// Guards everything below. Only the watcher's thread removes entries.
    YMutex m_mutex;
    std::vector<Watched> m_threads;
    /// Tells the watcher's thread of a new entry.
    windows::Handle m_wakeUp;
    bool m_isRunning = false;
};

} // namespace Tovrane
