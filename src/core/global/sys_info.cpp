/*
 * Works out which Windows release the process runs on and caches the answer for later calls. The
 * platform id chooses between the DOS-based and NT families, then the version numbers choose the
 * release.
 */
#include <tovrane/core/sys_info.h>

#include <tovrane/core/messages.h>

#include <atomic>

#include <windows.h>

namespace Tovrane {
namespace {

YSysInfo::WinVersion dosRelease(DWORD minor)
{
    constexpr DWORD minorOf98 = 10;
    constexpr DWORD minorOfMe = 90;
    if (minor == minorOfMe)
        return YSysInfo::WindowsMe;
    // Any other minor number counts as Windows 95.
    return minor == minorOf98 ? YSysInfo::Windows98 : YSysInfo::Windows95;
}

YSysInfo::WinVersion ntRelease(DWORD major, DWORD minor)
{
    static constexpr struct {
        DWORD major, minor;
        YSysInfo::WinVersion version;
    } releases[] = {
        {5, 0, YSysInfo::Windows2000},  {5, 1, YSysInfo::WindowsXP}, {5, 2, YSysInfo::Windows2003},
        {6, 0, YSysInfo::WindowsVista}, {6, 1, YSysInfo::Windows7},
    };
    // Majors below 5 are all plain NT, whatever their minor number.
    if (major < releases[0].major)
        return YSysInfo::WindowsNT;
    for (const auto &release : releases) {
        if (release.major == major && release.minor == minor)
            return release.version;
    }
    // A newer or unlisted pair, such as 6.2, gets only the family, which makes the caller warn.
    return YSysInfo::NtFamily;
}

YSysInfo::WinVersion releaseOf(const OSVERSIONINFOA &info)
{
    if (info.dwPlatformId == VER_PLATFORM_WIN32s)
        return YSysInfo::Win32s;
    if (info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
        return dosRelease(info.dwMinorVersion);
    return ntRelease(info.dwMajorVersion, info.dwMinorVersion);
}

} // namespace

YSysInfo::WinVersion YSysInfo::windowsVersion()
{
    // Zero means that no version is stored yet. Threads that race here each compute the version,
    // but the exchange below returns zero to just one of them, so the warning appears once.
    static constinit std::atomic<WinVersion> cache{};
    if (const WinVersion known = cache)
        return known;

    OSVERSIONINFOA info{};
    // The system call needs the structure's size filled in beforehand to know which form it was
    // given.
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExA(&info);
    const WinVersion version = releaseOf(info);

    // Stored before the warning, whose way to the handler asks for the version again.
    if (!cache.exchange(version) && version == NtFamily) {
        yWarning("Yx: Untested Windows version %d.%d detected!", int(info.dwMajorVersion),
                 int(info.dwMinorVersion));
    }
    return version;
}

const char *yVersion()
{
    return YX_VERSION_STR;
}

} // namespace Tovrane
