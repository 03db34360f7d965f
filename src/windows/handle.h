#pragma once

#include "windows/stopwatch.h"

#include <utility>

#include <windows.h>

namespace Tovrane::windows {

/// Owns a handle that `close` releases. Windows reports failure as null from some calls and as
/// `INVALID_HANDLE_VALUE` from others; both make an empty handle.
template <BOOL(WINAPI *close)(HANDLE)>
class BasicHandle {
public:
    BasicHandle() = default;
    explicit BasicHandle(HANDLE handle)
        : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle)
    {}
    BasicHandle(BasicHandle &&other) noexcept : m_handle(other.release()) {}
    ~BasicHandle() { reset(); }

    BasicHandle &operator=(BasicHandle other) noexcept
    {
        std::swap(m_handle, other.m_handle);
        return *this;
    }

    explicit operator bool() const { return m_handle; }
    HANDLE get() const { return m_handle; }

    /// Gives the handle up without closing it.
    HANDLE release() { return std::exchange(m_handle, nullptr); }

    /// Closes the handle, if there is one.
    void reset()
    {
        if (m_handle)
            close(release());
    }

private:
    HANDLE m_handle = nullptr;
};

/// Owns a kernel object.
using Handle = BasicHandle<CloseHandle>;

/// Waits for `object` at most `timeout` ms (negative: no limit); returns whether it was signalled.
inline bool waitFor(HANDLE object, int timeout = -1)
{
    return WaitForSingleObject(object, waitTime(timeout)) == WAIT_OBJECT_0;
}

enum class Reset { Automatic, Manual };

/// Returns an unnamed event that is not signalled; an empty handle on failure.
Handle createEvent(Reset reset);

} // namespace Tovrane::windows
