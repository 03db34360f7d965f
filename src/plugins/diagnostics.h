#pragma once

#include <tovrane/core/environment.h>

#include <atomic>

namespace Tovrane::plugins {

/// Returns whether "YX_DEBUG_PLUGINS" was a number other than 0 when this was first asked.
inline bool showsDiagnostics()
{
    enum Switch { Unread, Off, On };
    static constinit std::atomic<Switch> state = Unread;
    if (state == Unread)
        state = ygetenv("YX_DEBUG_PLUGINS").toInt() != 0 ? On : Off;
    return state == On;
}

} // namespace Tovrane::plugins
