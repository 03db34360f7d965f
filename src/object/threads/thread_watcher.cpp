#include "object/threads/thread_watcher.h"

#include "object/threads/current_record.h"
#include "windows/this_library.h"

#include <tovrane/core/messages.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace Tovrane {
namespace {

constexpr std::size_t groupSize = MAXIMUM_WAIT_OBJECTS;
constexpr DWORD groupTimeout = 100;

/// Returns the index of a handle that is signalled; nothing when the wait fails. More handles than
/// one wait takes are waited for a group at a time.
std::optional<std::size_t> waitForAny(const std::vector<HANDLE> &handles)
{
    const DWORD timeout = handles.size() <= groupSize ? INFINITE : groupTimeout;
    for (;;) {
        for (std::size_t first = 0; first < handles.size(); first += groupSize) {
            const DWORD count = DWORD(std::min(groupSize, handles.size() - first));
            const DWORD result = WaitForMultipleObjects(count, &handles[first], FALSE, timeout);
            if (result - WAIT_OBJECT_0 < count)
                return first + (result - WAIT_OBJECT_0);
            if (result != WAIT_TIMEOUT)
                return std::nullopt;
        }
    }
}

} // namespace

ThreadWatcher *ThreadWatcher::instance()
{
    return windows::sharedStatic<ThreadWatcher>();
}

void ThreadWatcher::watch(YThreadData &record)
{
    const ThreadControl::SharedHandle handle = record.control->handle();
    if (!*handle)
        return;

    YMutexLocker locker(&m_mutex);
    m_threads.push_back({&record, handle});
    if (!m_wakeUp)
        m_wakeUp = windows::createEvent(windows::Reset::Automatic);
    if (std::exchange(m_isRunning, true)) {
        SetEvent(m_wakeUp.get());
        return;
    }

    locker.unlock();
    if (!windows::startDetachedThread([] { instance()->run(); })) {
        // The next adoption tries again.
        locker.relock();
        m_isRunning = false;
    }
}

void ThreadWatcher::run()
{
    for (;;) {
        const std::vector<HANDLE> handles = handlesToWaitFor();
        if (handles.empty())
            return;

        const std::optional<std::size_t> index = waitForAny(handles);
        if (!index) {
            yWarning("YThread internal error while waiting for adopted threads: %d",
                     int(GetLastError()));
        } else if (*index > 0) {
            release(*index - 1);
        }
    }
}

/// Returns the wake-up event and then the threads. Without threads it returns nothing, and the
/// watcher's thread must end.
std::vector<HANDLE> ThreadWatcher::handlesToWaitFor()
{
    const YMutexLocker locker(&m_mutex);
    m_isRunning = !m_threads.empty();
    if (!m_isRunning)
        return {};

    std::vector<HANDLE> handles = {m_wakeUp.get()};
    for (const Watched &thread : m_threads)
        handles.push_back(thread.handle->get());
    return handles;
}

void ThreadWatcher::release(std::size_t index)
{
    YMutexLocker locker(&m_mutex);
    YThreadData &record = *m_threads[index].record;
    m_threads.erase(m_threads.begin() + index);
    locker.unlock();

    // Standing in also keeps this thread from being adopted, and so from waiting for itself.
    const StandIn standIn(record);
    record.control->finishAdopted();
    record.deref();
}

} // namespace Tovrane
