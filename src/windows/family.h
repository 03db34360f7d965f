#pragma once

// The one place that chooses between the wide and the ANSI form of a Windows call.

#include <tovrane/core/sys_info.h>

namespace Tovrane::windows {

/// Returns whether this is Windows 95, 98 or Me, which have only the ANSI forms.
inline bool isDosBased()
{
    return YSysInfo::windowsVersion() & YSysInfo::DosFamily;
}

/// Gives an argument of `callWideOrAnsi` its two forms. Only text types specialise it.
template <typename T>
struct Argument {
    static T wide(const T &value) { return value; }
    static T ansi(const T &value) { return value; }
};

/// Calls the form of a function that this Windows has:
///
///     callWideOrAnsi(DeleteFileW, DeleteFileA, path);
template <typename Wide, typename Ansi, typename... Args>
auto callWideOrAnsi(Wide wide, Ansi ansi, Args... arguments)
{
    if (isDosBased())
        return ansi(Argument<Args>::ansi(arguments)...);
    return wide(Argument<Args>::wide(arguments)...);
}

} // namespace Tovrane::windows
