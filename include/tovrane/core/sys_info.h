#pragma once

#include <tovrane/core/global.h>

namespace Tovrane {

/// Facts about the system that the process runs on.
class Y_CORE_EXPORT YSysInfo {
public:
    enum WinVersion {
        Win32s = 0x01,
        Windows95 = 0x02,
        Windows98 = 0x03,
        WindowsMe = 0x04,
        DosFamily = 0x0f, ///< The mask of the releases above.

        WindowsNT = 0x10, ///< NT 4.0 and earlier.
        Windows2000 = 0x20,
        WindowsXP = 0x30,
        Windows2003 = 0x40,
        WindowsVista = 0x80,
        Windows7 = 0x90,
        NtFamily = 0xf0, ///< The mask of the NT releases, and the value of any later one.

        CeFamily = 0x0f00, ///< The mask of the CE releases, which never load this library.
    };

    /// The result of `windowsVersion`, stored when the library is loaded.
    static const WinVersion WindowsVersion;

    /// Returns the Windows release. The first call warns about a release that is not listed above.
    static WinVersion windowsVersion();
};

} // namespace Tovrane
