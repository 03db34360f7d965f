#pragma once

#include "windows/handle.h"

#include <tovrane/core/mutex.h>
#include <tovrane/core/wait_condition.h>
#include <tovrane/object/thread.h>

#include <memory>
#include <optional>

namespace Tovrane {

class YThreadData;

/// The state of the thread behind a YThread, whose members it carries out. It belongs to the
/// thread's record, so it outlives a thread object that is deleted by a slot of finished().
///
/// Each start is a run, which ends with the finish steps: the signals, the dispatcher, the storage.
/// They are carried out by the thread itself or, when that is dead, by whoever finds out. The mutex
/// is free meanwhile; the thread counts as finished already, but wait() does not return yet.
class ThreadControl {
public:
    using SharedHandle = std::shared_ptr<const windows::Handle>;

    ThreadControl(YThreadData &record, YThread &object) : m_record(record), m_object(&object) {}

    /// Called by the destructor of the thread object.
    void forgetObject();

    void start(YThread::Priority priority);
    void terminate();
    bool wait(ulong milliseconds);
    /// Called by the thread itself.
    void setTerminationEnabled(bool enabled);

    void exit(int returnCode);
    /// Return the code of an exit() that no exec() has answered yet. Without one, beginExec() lets
    /// loops start again.
    std::optional<int> beginExec();
    std::optional<int> endExec();

    /// Counts the calling thread, which the library did not start, as running.
    void adoptCurrentThread();
    /// Runs the finish steps of an adopted thread, unless they have been run.
    void finishAdopted();

    bool isRunning() const { return read(m_isRunning); }
    bool isFinished() const { return read(m_isFinished); }
    SharedHandle handle() const { return read(m_handle); }
    YThread::Priority priority() const { return read(m_priority); }
    void setPriority(YThread::Priority priority);
    uint stackSize() const { return read(m_stackSize); }
    void setStackSize(uint bytes);

private:
    enum class Ending { Returned, Terminated };

    template <typename T>
    T read(const T &field) const
    {
        const YMutexLocker locker(&m_mutex);
        return field;
    }

    static unsigned WINAPI entry(void *control);
    [[noreturn]] void finishOwnThread(Ending ending);
    void releaseThreadResources();

    // These need the mutex held. Those that take the locker release it in between, and need the
    // caller to hold a reference on the record.
    bool isFinishing() const { return m_finisher != 0; }
    void launch();
    bool kill();
    bool awaitRun(uint run, ulong milliseconds, YMutexLocker &locker);
    bool awaitExit(ulong milliseconds, YMutexLocker &locker);
    void finish(Ending ending, YMutexLocker &locker);
    void abandonStack();
    void emitSignal(void (YThread::*signal)(), YMutexLocker &locker);
    void endRun();

    YThreadData &m_record;

    /// Guards everything below.
    mutable YMutex m_mutex;
    YWaitCondition m_runEnded;
    YThread *m_object;

    /// Set during the finish steps, it means that the next run is to follow them.
    bool m_isRunning = false;
    bool m_isFinished = false;
    /// Whether the thread keeps the DLL loaded, so that no unload action has to wait for it.
    bool m_holdsModuleReference = false;
    bool m_isAdopted = false;
    uint m_runsStarted = 0;
    uint m_runsEnded = 0;

    /// Of the run in progress. Waiters share the handle, to keep it open.
    SharedHandle m_handle;
    DWORD m_id = 0;
    /// The id of the thread that is carrying out the finish steps, or 0.
    DWORD m_finisher = 0;

    YThread::Priority m_priority = YThread::InheritPriority;
    uint m_stackSize = 0;
    bool m_isTerminationEnabled = true;
    bool m_isTerminationPending = false;
    std::optional<int> m_pendingExit;
};

} // namespace Tovrane
