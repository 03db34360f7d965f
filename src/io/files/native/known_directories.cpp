// The current, home, root and temporary directories, and the drives.

#include <tovrane/io/fs_file_engine.h>

#include "io/files/native/access_rights.h"
#include "io/files/native/drives.h"
#include "io/files/native/system_path.h"
#include "io/files/path_text.h"
#include "windows/text.h"

#include <tovrane/core/environment.h>

namespace Tovrane {
namespace {

using windows::callWideOrAnsi;

/// Returns the text of a call that takes a size and a buffer.
template <typename Wide, typename Ansi>
YString readDirectory(Wide wide, Ansi ansi)
{
    return windows::readText([&](windows::TextBuffer *buffer) {
        return callWideOrAnsi(wide, ansi, buffer->size(), buffer);
    });
}

YString variable(const char *name)
{
    return YString::fromLocal8Bit(ygetenv(name).constData());
}

} // namespace

YString YFSFileEngine::currentPath(const YString &fileName)
{
    YString path;
    // Windows keeps a current directory for each drive: for "d:notes.txt" the path asked for is
    // "d:.", which stands for the one on D. An absent drive is not asked.
    if (io::hasDriveLetter(fileName) && io::isDrivePresent(fileName.at(0)))
        path = io::fullPathOf(fileName.left(io::DriveLength) + u'.');
    // Reached without a drive letter, with an absent drive, or when the lookup gave nothing.
    if (path.isEmpty())
        path = readDirectory(GetCurrentDirectoryW, GetCurrentDirectoryA);
    // The letter can come in either case; upper case makes results comparable as text.
    if (io::hasDrive(path))
        path[0] = path.at(0).toUpper();
    return YDir::fromNativeSeparators(path);
}

// A path that does not exist is refused without asking Windows to change the directory.
bool YFSFileEngine::setCurrentPath(const YString &path)
{
    // The current directory cannot be in the long-path form.
    return YDir(path).exists()
           && callWideOrAnsi(SetCurrentDirectoryW, SetCurrentDirectoryA,
                             YDir::toNativeSeparators(path));
}

YString YFSFileEngine::homePath()
{
    const YString candidates[] = {
        windows::isDosBased() ? YString() : io::profileDirectory(),
        variable("USERPROFILE"),
        variable("HOMEDRIVE") + variable("HOMEPATH"),
        variable("HOME"),
    };
    // The order is the precedence: the first candidate that is set and exists wins. HOMEDRIVE and
    // HOMEPATH are halves of one path, such as "C:" and "\Users\me".
    for (const YString &path : candidates) {
        if (!path.isEmpty() && YFile::exists(path))
            return YDir::fromNativeSeparators(path);
    }
    return YDir::fromNativeSeparators(rootPath());
}

YString YFSFileEngine::rootPath()
{
    // The variable holds a drive without a slash, so "C:" becomes "C:/".
    const YByteArray drive = ygetenv("SystemDrive");
    return YString::fromLatin1(drive.isEmpty() ? "c:" : drive.constData()) + u'/';
}

YString YFSFileEngine::tempPath()
{
    YString path = YDir::fromNativeSeparators(readDirectory(GetTempPathW, GetTempPathA));
    // "C:/Temp/" becomes "C:/Temp", but "C:/" keeps its slash, since "C:" would mean the current
    // directory of that drive.
    while (path.endsWith(u'/') && !io::isDriveRoot(path))
        path.chop(1);
    return path.isEmpty() ? YLatin1String("c:/tmp") : path;
}

YFileInfoList YFSFileEngine::drives()
{
    YFileInfoList roots;
    // Drives come in alphabetical order, each in root form, such as "C:/".
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        if (io::isDrivePresent(letter))
            roots.append(YFileInfo(YChar(letter) + YString(YLatin1String(":/"))));
    }
    return roots;
}

} // namespace Tovrane
