#include "object/threads/thread_control.h"

#include "object/threads/current_record.h"
#include "windows/family.h"
#include "windows/stopwatch.h"
#include "windows/this_library.h"

#include <tovrane/core/messages.h>
#include <tovrane/core/system_error.h>
#include <tovrane/object/core_application.h>
#include <tovrane/object/event.h>
#include <tovrane/object/private/event_dispatcher_win32.h>
#include <tovrane/object/private/thread_data.h>
#include <tovrane/object/thread_storage.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <process.h>

namespace Tovrane {
namespace {

bool isExplicit(YThread::Priority priority)
{
    return priority >= YThread::IdlePriority && priority < YThread::InheritPriority;
}

int windowsPriority(YThread::Priority priority)
{
    static constexpr int levels[] = {
        THREAD_PRIORITY_IDLE,          THREAD_PRIORITY_LOWEST,       THREAD_PRIORITY_BELOW_NORMAL,
        THREAD_PRIORITY_NORMAL,        THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
        THREAD_PRIORITY_TIME_CRITICAL,
    };
    if (!isExplicit(priority))
        return GetThreadPriority(GetCurrentThread());
    if (windows::isDosBased())
        return std::clamp(levels[priority], THREAD_PRIORITY_LOWEST, THREAD_PRIORITY_HIGHEST);
    return levels[priority];
}

} // namespace

void ThreadControl::forgetObject()
{
    const YThreadData::Reference reference(m_record);
    YMutexLocker locker(&m_mutex);
    if (isFinishing())
        awaitRun(m_runsEnded + 1, INFINITE, locker);
    const bool isStillRunning = m_isRunning;
    m_object = nullptr;
    m_record.thread = nullptr;
    locker.unlock();

    if (isStillRunning)
        yWarning("YThread: Destroyed while thread is still running");
}

void ThreadControl::start(YThread::Priority priority)
{
    const YMutexLocker locker(&m_mutex);
    if (m_isRunning)
        return;

    ++m_runsStarted;
    m_isRunning = true;
    m_isFinished = false;
    m_priority = priority;
    m_isTerminationEnabled = false;
    m_isTerminationPending = false;
    m_pendingExit.reset();
    m_record.quitRequested = false;
    if (!isFinishing())
        launch();
}

void ThreadControl::launch()
{
    unsigned id = 0;
    windows::Handle thread;
    if (m_object) {
        thread = windows::Handle(reinterpret_cast<HANDLE>(
            _beginthreadex(nullptr, m_stackSize, entry, this, CREATE_SUSPENDED, &id)));
        if (!thread)
            yErrnoWarning(errno, "YThread::start: Failed to create thread");
    }
    if (!thread) {
        ++m_runsEnded;
        m_isRunning = false;
        m_isFinished = true;
        m_priority = YThread::InheritPriority;
        return;
    }

    // A run holds a reference until it has ended.
    m_record.ref();
    m_isAdopted = false;
    m_id = id;
    m_handle = std::make_shared<windows::Handle>(std::move(thread));
    if (!SetThreadPriority(m_handle->get(), windowsPriority(m_priority)))
        yErrnoWarning("YThread::start: Failed to set thread priority");
    if (ResumeThread(m_handle->get()) == DWORD(-1))
        yErrnoWarning("YThread::start: Failed to resume new thread");
}

unsigned WINAPI ThreadControl::entry(void *control)
{
    auto &self = *static_cast<ThreadControl *>(control);
    self.m_holdsModuleReference = windows::addModuleReference();
    setCurrentRecord(&self.m_record);
    (new YEventDispatcherWin32)->startingUp();
    {
        YMutexLocker locker(&self.m_mutex);
        self.emitSignal(&YThread::started, locker);
    }
    self.setTerminationEnabled(true);
    if (YThread *object = self.read(self.m_object))
        object->run();
    self.finishOwnThread(Ending::Returned);
}

void ThreadControl::terminate()
{
    if (read(m_id) == GetCurrentThreadId()) {
        // A thread that killed itself here could neither finish nor let go of the mutex.
        YMutexLocker locker(&m_mutex);
        m_isTerminationPending = m_isRunning;
        const bool isEnabled = m_isTerminationEnabled;
        locker.unlock();
        return setTerminationEnabled(isEnabled);
    }

    const YThreadData::Reference reference(m_record);
    YMutexLocker locker(&m_mutex);
    if (!m_isRunning)
        return;
    if (!m_isTerminationEnabled)
        m_isTerminationPending = true;
    else if (kill())
        finish(Ending::Terminated, locker);
}

bool ThreadControl::kill()
{
    // The finish steps need these, so the thread must not die holding them.
    const YMutexLocker queue(&m_record.postEventList.mutex);
    const YMutexLocker loops(&m_record.loopMutex);
    TerminateThread(m_handle->get(), 0);
    return windows::waitFor(m_handle->get());
}

void ThreadControl::setTerminationEnabled(bool enabled)
{
    YMutexLocker locker(&m_mutex);
    if (isFinishing())
        return;
    if (!enabled || !m_isTerminationPending) {
        m_isTerminationEnabled = enabled;
        return;
    }
    m_isTerminationEnabled = false;
    locker.unlock();
    finishOwnThread(Ending::Terminated);
}

bool ThreadControl::wait(ulong milliseconds)
{
    const YThreadData::Reference reference(m_record);
    YMutexLocker locker(&m_mutex);
    if (m_id != GetCurrentThreadId())
        return awaitRun(m_runsStarted, milliseconds, locker);

    locker.unlock();
    yWarning("YThread::wait: Thread tried to wait on itself");
    return false;
}

bool ThreadControl::awaitRun(uint run, ulong milliseconds, YMutexLocker &locker)
{
    const windows::Deadline deadline(milliseconds);
    // A slot called by the finish steps cannot outwait them.
    while (m_runsEnded < run && m_finisher != GetCurrentThreadId()) {
        const ulong left = deadline.remaining();
        const bool isFinishedByOther = isFinishing() && m_finisher != m_id;
        if (!(isFinishedByOther ? m_runEnded.wait(&m_mutex, left) : awaitExit(left, locker)))
            return false;
    }
    return true;
}

/// Waits for the thread of the run in progress, and ends that run if the thread has not.
bool ThreadControl::awaitExit(ulong milliseconds, YMutexLocker &locker)
{
    const SharedHandle handle = m_handle;
    locker.unlock();
    const DWORD result = WaitForSingleObject(handle->get(), milliseconds);
    if (result == WAIT_FAILED)
        yErrnoWarning("YThread::wait: Thread wait failure");
    locker.relock();
    if (result != WAIT_OBJECT_0)
        return false;

    if (m_handle == handle && !isFinishing())
        finish(m_isAdopted ? Ending::Returned : Ending::Terminated, locker);
    else if (m_handle == handle && m_finisher == m_id)
        endRun();
    return true;
}

void ThreadControl::finishOwnThread(Ending ending)
{
    const bool holdsModuleReference = m_holdsModuleReference;
    {
        // The run's reference keeps the record until this one is taken.
        YMutexLocker locker(&m_mutex);
        const YThreadData::Reference reference(m_record);
        finish(ending, locker);
        locker.unlock();
        setCurrentRecord(nullptr);
    }
    windows::endThread(holdsModuleReference);
}

void ThreadControl::finish(Ending ending, YMutexLocker &locker)
{
    m_isRunning = false;
    m_isFinished = true;
    m_priority = YThread::InheritPriority;
    m_finisher = GetCurrentThreadId();

    if (!windows::isProcessExiting()) {
        abandonStack();
        if (ending == Ending::Terminated)
            emitSignal(&YThread::terminated, locker);
        emitSignal(&YThread::finished, locker);

        locker.unlock();
        // Objects may ask to be deleted as late as finished(), which no loop of theirs will see,
        // also through a queued connection to it: deliver what was posted, then the deletions.
        if (GetCurrentThreadId() == m_id) {
            YCoreApplication::sendPostedEvents();
            YCoreApplication::sendPostedEvents(nullptr, YEvent::DeferredDelete);
        }
        releaseThreadResources();
        locker.relock();
    }
    endRun();
}

/// Forgets the loops and deliveries that a thread was in when it was killed.
void ThreadControl::abandonStack()
{
    const YMutexLocker queue(&m_record.postEventList.mutex);
    const YMutexLocker loops(&m_record.loopMutex);
    m_record.postEventList.abandonRuns();
    m_record.eventLoops.clear();
    m_record.loopLevel = 0;
}

void ThreadControl::emitSignal(void (YThread::*signal)(), YMutexLocker &locker)
{
    YThread *object = m_object;
    if (!object)
        return;
    locker.unlock();
    (object->*signal)();
    locker.relock();
}

void ThreadControl::releaseThreadResources()
{
    const StandIn standIn(m_record);
    if (YAbstractEventDispatcher *dispatcher = m_record.eventDispatcher) {
        dispatcher->closingDown();
        m_record.setEventDispatcher(nullptr);
        delete dispatcher;
    }
    YThreadStorageData::finish(&m_record.storage);
}

void ThreadControl::endRun()
{
    ++m_runsEnded;
    m_handle.reset();
    m_id = 0;
    m_finisher = 0;
    m_runEnded.wakeAll();
    if (!m_isAdopted)
        m_record.deref();
    if (m_isRunning)
        launch();
}

void ThreadControl::exit(int returnCode)
{
    const YMutexLocker locker(&m_mutex);
    m_pendingExit = returnCode;
    m_record.exitLoops(returnCode);
}

std::optional<int> ThreadControl::beginExec()
{
    const YMutexLocker locker(&m_mutex);
    if (!m_pendingExit)
        m_record.quitRequested = false;
    return std::exchange(m_pendingExit, std::nullopt);
}

std::optional<int> ThreadControl::endExec()
{
    const YMutexLocker locker(&m_mutex);
    return std::exchange(m_pendingExit, std::nullopt);
}

void ThreadControl::adoptCurrentThread()
{
    // GetCurrentThread() alone would mean whichever thread uses it.
    HANDLE thread = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &thread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);

    const YMutexLocker locker(&m_mutex);
    m_runsStarted = m_runsEnded + 1;
    m_isAdopted = true;
    m_isRunning = true;
    m_isFinished = false;
    m_id = GetCurrentThreadId();
    m_handle = std::make_shared<windows::Handle>(thread);
}

void ThreadControl::finishAdopted()
{
    const YThreadData::Reference reference(m_record);
    YMutexLocker locker(&m_mutex);
    if (m_isAdopted && m_isRunning && !isFinishing())
        finish(Ending::Returned, locker);
}

void ThreadControl::setPriority(YThread::Priority priority)
{
    const YMutexLocker locker(&m_mutex);
    if (!m_isRunning) {
        yWarning("YThread::setPriority: Cannot set priority, thread is not running");
        return;
    }
    if (!isExplicit(priority)) {
        yWarning("YThread::setPriority: Argument cannot be InheritPriority");
        return;
    }
    m_priority = priority;
    if (!isFinishing() && !SetThreadPriority(m_handle->get(), windowsPriority(priority)))
        yErrnoWarning("YThread::setPriority: Failed to set thread priority");
}

void ThreadControl::setStackSize(uint bytes)
{
    const YMutexLocker locker(&m_mutex);
    m_stackSize = bytes;
}

} // namespace Tovrane
