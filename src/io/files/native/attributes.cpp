#include "io/files/native/attributes.h"

#include "io/files/native/drives.h"
#include "io/files/native/shares.h"
#include "io/files/native/system_path.h"
#include "io/files/path_text.h"
#include "windows/text.h"

namespace Tovrane::io {
namespace {

/// Whether the path names a server that answers, or one of its disk shares.
bool isShareRoot(const YString &path)
{
    const YStringList parts = path.split(u'/', YString::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2)
        return false;
    const std::optional<YStringList> shares = listServerShares(parts.first());
    return shares && (parts.size() == 1 || shares->contains(parts.last(), Yx::CaseInsensitive));
}

} // namespace

std::optional<uint> attributesOf(const YString &path)
{
    if (path.isEmpty())
        return std::nullopt;

    // Without this, Windows asks the user to insert a disk into an empty drive.
    const UINT errorMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const DWORD attributes =
        windows::callWideOrAnsi(GetFileAttributesW, GetFileAttributesA, toSystemPath(path));
    SetErrorMode(errorMode);

    if (attributes != INVALID_FILE_ATTRIBUTES)
        return attributes;
    if (isDriveRoot(path) && isDrivePresent(path.at(0)))
        return FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM;
    if (hasServer(path) && isShareRoot(path))
        return FILE_ATTRIBUTE_DIRECTORY;
    return std::nullopt;
}

bool isDirectoryPath(const YString &path)
{
    const bool isBareDrive = path.size() == DriveLength && hasDrive(path);
    return attributesOf(isBareDrive ? path + u'/' : path).value_or(0) & FILE_ATTRIBUTE_DIRECTORY;
}

} // namespace Tovrane::io
