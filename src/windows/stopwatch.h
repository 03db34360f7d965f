#pragma once

#include <algorithm>

#include <windows.h>

namespace Tovrane::windows {

/// Returns the wait of a signed time-out in ms: a negative one is INFINITE, which sets no limit.
constexpr DWORD waitTime(int timeout)
{
    return timeout < 0 ? INFINITE : DWORD(timeout);
}

/// Measures milliseconds by the tick count from when it was made or restarted. The count wraps
/// every 49.7 days; the unsigned difference stays right across a wrap for any shorter span.
class Stopwatch {
public:
    /// Returns the milliseconds since the start.
    DWORD elapsed() const { return GetTickCount() - m_start; }

    /// Starts measuring again from now.
    void restart() { m_start = GetTickCount(); }

private:
    DWORD m_start = GetTickCount();
};

/// A limit some milliseconds from when it is made, for a wait that takes several rounds.
class Deadline {
public:
    /// Sets the limit `milliseconds` from now; INFINITE sets none.
    explicit Deadline(DWORD milliseconds) : m_milliseconds(milliseconds) {}

    /// Returns the milliseconds left: 0 once the limit has passed, INFINITE when there is none.
    DWORD remaining() const
    {
        if (m_milliseconds == INFINITE)
            return INFINITE;
        return m_milliseconds - std::min(m_milliseconds, m_stopwatch.elapsed());
    }

private:
    Stopwatch m_stopwatch;
    DWORD m_milliseconds;
};

} // namespace Tovrane::windows
