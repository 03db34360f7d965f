#pragma once

// What the text of a path with "/" separators tells by itself.

#include <tovrane/core/string.h>

namespace Tovrane::io {

/// The lengths of "C:" and "C:/".
constexpr int DriveLength = 2;
constexpr int DriveRootLength = 3;

/// Whether the path begins like "C:", with any character for the drive.
inline bool hasDrive(const YString &path)
{
    return path.size() >= DriveLength && path.at(1) == u':';
}

/// Whether the path begins like "C:", with a letter.
inline bool hasDriveLetter(const YString &path)
{
    return hasDrive(path) && path.at(0).isLetter();
}

/// Whether the path is like "C:/".
inline bool isDriveRoot(const YString &path)
{
    return path.size() == DriveRootLength && hasDriveLetter(path) && path.endsWith(u'/');
}

/// Whether the path begins with the "//" before a server's name.
inline bool hasServer(const YString &path)
{
    return path.startsWith(YLatin1String("//"));
}

/// A path that names a drive, as "c:x" does, counts as absolute.
inline bool isRelativePathName(const YString &path)
{
    return !path.startsWith(u'/') && !hasDriveLetter(path);
}

/// Whether the name is that of a shell link.
inline bool isLinkName(const YString &path)
{
    return path.endsWith(YLatin1String(".lnk"));
}

/// Whether the name is "." or "..".
inline bool isDotEntry(const YString &name)
{
    return name == YLatin1String(".") || name == YLatin1String("..");
}

/// Returns the position of the first "/" from `from` on, or else the length of the path.
inline int endOfComponent(const YString &path, int from)
{
    const int separator = path.indexOf(u'/', from);
    return separator == -1 ? path.size() : separator;
}

/// Returns the length of the "//server" that the path begins with, or 0.
inline int serverLength(const YString &path)
{
    return hasServer(path) ? endOfComponent(path, 2) : 0;
}

/// Returns `name` behind `directory`, with one "/" between them if neither is empty.
inline YString joinPath(const YString &directory, const YString &name)
{
    if (directory.isEmpty() || name.isEmpty() || directory.endsWith(u'/'))
        return directory + name;
    return directory + u'/' + name;
}

/// Returns what stands before the last "/", of which the path has one. A root keeps its slash.
inline YString directoryPart(const YString &path)
{
    const int separator = path.lastIndexOf(u'/');
    const bool endsRoot = separator == 0 || (separator == DriveLength && hasDrive(path));
    return path.left(endsRoot ? separator + 1 : separator);
}

} // namespace Tovrane::io
