// What the native engine knows about a file: flags, permissions, owners and times.

#include <tovrane/io/private/fs_file_engine_private.h>

#include "io/files/native/access_rights.h"
#include "io/files/native/attributes.h"
#include "io/files/native/file_channel.h"
#include "io/files/native/shell_link.h"
#include "io/files/native/system_path.h"
#include "io/files/path_text.h"
#include "windows/text.h"

#include <algorithm>
#include <cerrno>

#include <io.h>
#include <sys/stat.h>

namespace Tovrane {

// Answers questions about a file from its attributes, which are read once and then kept in the
// engine, and from its access list when that lookup is enabled. fileFlags() gathers permissions,
// kind and state, each built on readAttributes(). Code that changes the file has to clear
// attributesTried, as setPermissions() does, or later answers describe the old state. Attributes
// and permissions are those of a link's target, while times are read without following the link.
int yx_ntfs_permission_lookup = 0;

namespace {

using Engine = YAbstractFileEngine;

// The counter starts at 0, so access lists are consulted only after something has raised it.
bool usesAccessLists()
{
    return yx_ntfs_permission_lookup > 0
           && (YSysInfo::WindowsVersion & YSysInfo::NtFamily) >= YSysInfo::Windows2000;
}

/// Returns the file whose attributes and rights count for `path`.
YString followed(const YString &path)
{
    return io::isLinkName(path) ? io::shellLinkTarget(path) : path;
}

bool hasProgramSuffix(const YString &path)
{
    static constexpr const char *suffixes[] = {".exe", ".com", ".bat", ".pif", ".cmd"};
    return std::ranges::any_of(suffixes, [&](const char *suffix) {
        return path.endsWith(YLatin1String(suffix), Yx::CaseInsensitive);
    });
}

bool isRootPath(const YString &path)
{
    // A server counts as a root, a share on it does not: "//server" leaves nothing behind the
    // name, "//server/share" leaves "share".
    if (io::hasServer(path))
        return path.mid(io::serverLength(path) + 1).trimmed().isEmpty();
    return path == YLatin1String("/") || io::isDriveRoot(path);
}

YDateTime fileTimeToDateTime(const FILETIME &time)
{
    // The DOS-based family cannot convert between time zones.
    if (windows::isDosBased()) {
        constexpr yuint64 TicksPerSecond = 10'000'000;
        // FILETIME counts steps of 100 ns from 1601. A value of 116,444,736,010,000,000 less this
        // offset leaves 10,000,000 ticks, which is one second after the start of 1970.
        constexpr yuint64 TicksBefore1970 = 11'644'473'600 * TicksPerSecond;
        const yuint64 ticks = io::joinHalves(time.dwHighDateTime, time.dwLowDateTime);
        return YDateTime::fromTime_t(uint((ticks - TicksBefore1970) / TicksPerSecond));
    }

    SYSTEMTIME utc;
    SYSTEMTIME local;
    if (!FileTimeToSystemTime(&time, &utc)
        || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return {};
    return {YDate(local.wYear, local.wMonth, local.wDay),
            YTime(local.wHour, local.wMinute, local.wSecond, local.wMilliseconds)};
}

bool readTimes(const YFSFileEnginePrivate &engine, WIN32_FILE_ATTRIBUTE_DATA &facts)
{
    // A descriptor is asked through its handle, not by name. GetFileTime() fills in the three
    // times alone, so callers must not read the other members of `facts`.
    if (engine.channel && engine.channel->kind() == io::FileChannel::Descriptor)
        return GetFileTime(engine.channel->systemHandle(), &facts.ftCreationTime,
                           &facts.ftLastAccessTime, &facts.ftLastWriteTime);
    return windows::callWideOrAnsi(GetFileAttributesExW, GetFileAttributesExA,
                                   io::toSystemPath(engine.filePath), GetFileExInfoStandard,
                                   &facts);
}

} // namespace

std::optional<uint> YFSFileEnginePrivate::readAttributes()
{
    // A failed attempt is remembered too, so a missing file is not looked up again until
    // attributesTried is cleared.
    if (!std::exchange(attributesTried, true))
        fileAttributes = io::attributesOf(followed(filePath));
    return fileAttributes;
}

/// A missing file has the write permissions alone, since it could be created.
uint YFSFileEnginePrivate::computePermissions()
{
    uint permissions = usesAccessLists() ? io::grantedPermissions(followed(filePath))
                                         : io::AllCanRead | io::AllCanWrite;
    const std::optional<uint> attributes = readAttributes();
    if (!attributes)
        return permissions & io::AllCanWrite;

    if (*attributes & FILE_ATTRIBUTE_READONLY)
        permissions &= ~io::AllCanWrite;
    // These bits are added after the others are settled: a read-only directory loses write, keeps
    // read and gains execute. The suffix tested is that of filePath itself, not of a link's
    // target.
    if (*attributes & FILE_ATTRIBUTE_DIRECTORY || hasProgramSuffix(filePath))
        permissions |= io::AllCanExecute;
    return permissions;
}

uint YFSFileEnginePrivate::kindFlags()
{
    const std::optional<uint> attributes = readAttributes();
    const bool isDirectory = attributes.value_or(0) & FILE_ATTRIBUTE_DIRECTORY;
    const uint kind = isDirectory ? Engine::IsDirectory : Engine::IsFile;
    if (!io::isLinkName(filePath))
        return attributes ? kind : 0;
    // A link to something that is missing counts as a link to a file.
    const bool hasTarget = attributes || !io::shellLinkTarget(filePath).isEmpty();
    // A link whose target is named but missing gives IsFile and IsLink; one without any target
    // gives IsLink alone.
    return (hasTarget ? kind : 0) | Engine::IsLink;
}

uint YFSFileEnginePrivate::stateFlags()
{
    const std::optional<uint> attributes = readAttributes();
    if (!attributes)
        return 0;
    const Engine::FileFlags present = Engine::DoesExist | Engine::IsOnLocalDisk;
    // Tested before the hidden attribute, so a root is not reported as hidden even if Windows
    // marks it so.
    if (isRootPath(filePath))
        return present | Engine::IsRoot;
    return *attributes & FILE_ATTRIBUTE_HIDDEN ? present | Engine::IsHidden : present;
}

Engine::FileFlags YFSFileEngine::fileFlags(FileFlags mask) const
{
    YFSFileEnginePrivate *const d = d_func();
    // Has to come before the groups below, which would otherwise answer from the cached
    // attributes.
    if (mask & RefreshRequest)
        d->attributesTried = false;

    uint flags = 0;
    if (mask & PermissionBits)
        flags |= d->computePermissions() | (d->readAttributes() ? DoesExist : 0);
    if (mask & KindBits)
        flags |= d->kindFlags();
    if (mask & StateBits)
        flags |= d->stateFlags();
    // The flags are not cut down to the mask: asking for one bit may bring others of its group, so
    // callers test the bit they want.
    return YFlag(int(flags));
}

bool YFSFileEngine::setPermissions(uint permissions)
{
    // One read or write bit of any class is enough to set the mode. Execute bits have no
    // counterpart here, so a request for these alone ends in EINVAL.
    const int mode = (permissions & io::AllCanRead ? _S_IREAD : 0)
                     | (permissions & io::AllCanWrite ? _S_IWRITE : 0);
    if (mode == 0) {
        errno = EINVAL;
        return false;
    }
    // The call may change the read-only attribute that computePermissions() relies on.
    d_func()->attributesTried = false;
    return windows::callWideOrAnsi(_wchmod, _chmod, io::toSystemPath(d_func()->filePath), mode)
           == 0;
}

uint YFSFileEngine::ownerId(FileOwner) const
{
    constexpr uint Nobody = uint(-2);
    return Nobody;
}

YString YFSFileEngine::owner(FileOwner owner) const
{
    return usesAccessLists() ? io::ownerName(d_func()->filePath, owner) : YLatin1String("");
}

YDateTime YFSFileEngine::fileTime(FileTime time) const
{
    WIN32_FILE_ATTRIBUTE_DATA facts;
    // On failure `facts` is not initialized, so a null time is returned before it is read.
    if (!readTimes(*d_func(), facts))
        return {};
    switch (time) {
    case WhenCreated:
        return fileTimeToDateTime(facts.ftCreationTime);
    case WhenModified:
        return fileTimeToDateTime(facts.ftLastWriteTime);
    case WhenRead:
        return fileTimeToDateTime(facts.ftLastAccessTime);
    }
    return {};
}

} // namespace Tovrane
