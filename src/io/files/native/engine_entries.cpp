// The native engine at work on the entries of directories.

#include <tovrane/io/private/fs_file_engine_private.h>

#include "io/files/native/attributes.h"
#include "io/files/native/shell_link.h"
#include "io/files/native/system_path.h"
#include "io/files/path_text.h"
#include "windows/text.h"

namespace Tovrane {
namespace {

using io::toSystemPath;
using windows::callWideOrAnsi;

// Creates, removes, copies, renames and links entries by handing names in system form to the wide
// or ANSI calls of Windows. remove() and rename() first drop the attributes cached in the engine,
// which will no longer hold. mkdir() and rmdir() work on the name they are given instead of
// filePath; with parents included, one walks the components from the top down, the other from the
// bottom up.
bool createDirectory(const YString &path)
{
    return callWideOrAnsi(CreateDirectoryW, CreateDirectoryA, toSystemPath(path), nullptr);
}

bool removeDirectory(const YString &path)
{
    return callWideOrAnsi(RemoveDirectoryW, RemoveDirectoryA, toSystemPath(path));
}

bool ensureDirectory(const YString &path)
{
    // Somebody else may create it between the first two steps.
    return io::isDirectoryPath(path) || createDirectory(path) || io::isDirectoryPath(path);
}

bool isBareDrive(const YString &path)
{
    return path.size() == io::DriveLength && io::hasDriveLetter(path);
}

} // namespace

bool YFSFileEngine::remove()
{
    d_func()->attributesTried = false;
    return callWideOrAnsi(DeleteFileW, DeleteFileA, toSystemPath(d_func()->filePath));
}

bool YFSFileEngine::copy(const YString &newName)
{
    constexpr BOOL FailIfExists = TRUE;
    return callWideOrAnsi(CopyFileW, CopyFileA, toSystemPath(d_func()->filePath),
                          toSystemPath(newName), FailIfExists);
}

bool YFSFileEngine::rename(const YString &newName)
{
    d_func()->attributesTried = false;
    // filePath stays as it is, so the engine goes on naming the old place after a successful move.
    return callWideOrAnsi(MoveFileW, MoveFileA, toSystemPath(d_func()->filePath),
                          toSystemPath(newName));
}

bool YFSFileEngine::link(const YString &linkName)
{
    // On the DOS-based family the shell changes the current directory.
    const YString current = windows::isDosBased() ? currentPath() : YString();
    const bool isCreated =
        io::createShellLink(linkName, fileName(AsAbsoluteFilePath), fileName(AsAbsolutePath));
    if (!current.isNull()) {
        // setCurrentPath() makes system calls of its own, which could replace the reason why the
        // link failed.
        const DWORD reason = GetLastError();
        setCurrentPath(current);
        SetLastError(reason);
    }
    return isCreated;
}

bool YFSFileEngine::mkdir(const YString &name, bool createParents) const
{
    if (!createParents)
        return createDirectory(name);

    const YString path = YDir::cleanPath(name);
    // Starts behind any server name. For "a/b/c" the prefixes to ensure are "a", "a/b" and
    // "a/b/c".
    int end = io::serverLength(path);
    do {
        end = io::endOfComponent(path, end + 1);
        if (end > 0 && !ensureDirectory(path.left(end)))
            return false;
    } while (end < path.size());
    return true;
}

bool YFSFileEngine::rmdir(const YString &name, bool removeEmptyParents) const
{
    if (!removeEmptyParents)
        return removeDirectory(name);

    const YString path = YDir::cleanPath(name);
    for (int end = path.size(); end > 0; end = path.lastIndexOf(u'/', end - 1)) {
        const YString directory = path.left(end);
        if (isBareDrive(directory))
            break;
        if (!io::isDirectoryPath(directory))
            return false;
        // Failure on the full path is a failure. On a parent, as when it holds other entries, it
        // just ends the walk with success. For "a/b/c" end is 5, then 3, then 1.
        if (!removeDirectory(directory))
            return end < path.size();
    }
    return true;
}

} // namespace Tovrane
