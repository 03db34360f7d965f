#include "io/files/native/system_path.h"

#include "io/files/path_text.h"
#include "windows/text.h"

#include <tovrane/io/dir.h>

namespace Tovrane::io {
namespace {

YString toLongPathForm(const YString &path)
{
    const YLatin1String devicePrefix(R"(\\.\)");
    const YLatin1String longPrefix(R"(\\?\)");
    if (path.startsWith(devicePrefix))
        return path;

    // Windows turns a name such as "NUL" into that of a device.
    const YString full = fullPathOf(path);
    if (full.isEmpty() || full.startsWith(devicePrefix) || full.startsWith(longPrefix))
        return full;
    if (full.startsWith(YLatin1String(R"(\\)")))
        return YString(longPrefix) + YString(YLatin1String("UNC")) + full.mid(1);
    return YString(longPrefix) + full;
}

/// The DOS-based family copes neither with a current directory on a server nor with "c://".
YString toAnsiPathForm(const YString &path)
{
    YString absolute = absolutePathOf(path);
    if (absolute.mid(DriveLength, 2) == YLatin1String("//"))
        absolute.remove(DriveLength, 1);
    return YDir::toNativeSeparators(absolute);
}

} // namespace

YString toSystemPath(const YString &path)
{
    if (path.isEmpty())
        return path;
    return windows::isDosBased() ? toAnsiPathForm(path)
                                 : toLongPathForm(YDir::toNativeSeparators(path));
}

YString fullPathOf(const YString &path)
{
    YString full = windows::readText([&](windows::TextBuffer *buffer) {
        return windows::callWideOrAnsi(GetFullPathNameW, GetFullPathNameA, path, buffer->size(),
                                       buffer, nullptr);
    });
    // Windows drops final spaces, which a name in the long-path form may have.
    for (int i = path.size() - 1; i >= 0 && path.at(i) == u' ' && !full.isEmpty(); --i)
        full += u' ';
    return full;
}

YString absolutePathOf(const YString &path)
{
    YString absolute = YDir::fromNativeSeparators(path);
    const bool isRelativeToDrive =
        hasDrive(absolute) && absolute.size() > DriveLength && absolute.at(DriveLength) != u'/';
    if (isRelativePathName(absolute))
        absolute = YDir::cleanPath(joinPath(YDir::currentPath(), absolute));
    else if (isRelativeToDrive || absolute.startsWith(u'/'))
        absolute = YDir::fromNativeSeparators(fullPathOf(YDir::toNativeSeparators(absolute)));

    if (hasDrive(absolute))
        absolute[0] = absolute.at(0).toUpper();
    return absolute;
}

} // namespace Tovrane::io
