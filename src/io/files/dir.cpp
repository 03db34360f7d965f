// A directory as a value: its path, and the operations on its entries.

#include <tovrane/io/dir.h>

#include "io/files/dir_private.h"
#include "io/files/path_text.h"
#include "io/resources/resource_names.h"

#include <tovrane/core/messages.h>
#include <tovrane/io/fs_file_engine.h>

#include <algorithm>

namespace Tovrane {
namespace {

using Engine = YAbstractFileEngine;

// The placeholder takes the name of the YDir method that was called.
constexpr const char *NoNameWarning = "YDir::%s: Empty or null file name";
constexpr const char *NoNamesWarning = "YDir::%s: Empty or null file name(s)";

// Warns and returns false for an empty name. Callers put it in front of `&&`, so that an empty
// name never reaches the engine, where it would stand for the directory itself.
bool checkName(const YString &name, const char *warning, const char *member)
{
    if (name.isEmpty())
        yWarning(warning, member);
    return !name.isEmpty();
}

bool isCurrent(const YString &path)
{
    return path.isEmpty() || path == YLatin1String(".");
}

YString withoutFinalSeparator(const YString &path)
{
    // The separator of a root carries meaning: "C:/" is the root of a drive, but "C:" is the
    // current directory on it. Elsewhere one separator goes, so "a/b/" becomes "a/b".
    const bool isRoot =
        path.size() == 1 || (path.size() == io::DriveRootLength && io::hasDrive(path));
    const bool hasSeparator = path.endsWith(u'/') || path.endsWith(u'\\');
    return hasSeparator && !isRoot ? path.left(path.size() - 1) : path;
}

YString driveOf(const YString &path)
{
    // Lower case lets "C:" and "c:" compare as equal.
    return io::hasDrive(path) ? path.left(io::DriveLength).toLower() : YString();
}

YStringList componentsOf(const YString &path)
{
    // Splits at forward slashes alone, so the path must have been cleaned first. "C:/a//b" gives
    // "a" and "b".
    return path.mid(driveOf(path).size()).split(u'/', YString::SkipEmptyParts);
}

/// A resource name that is searched for stands for the name under which it is found, so that each
/// spelling of a resource combines with other names as the one that it names.
YString resolved(const YString &path)
{
    return resources::isSearchedName(path) ? resources::absoluteName(path) : path;
}

/// Whether the engine names a directory to which `flag` applies.
bool isDirectoryWith(const Engine &engine, Engine::FileFlag flag, Engine::FileFlags mask)
{
    // The directory flag is added to the mask because the engine is asked just for the flags named
    // there.
    const Engine::FileFlags flags = engine.fileFlags(mask | Engine::IsDirectory);
    return flags & Engine::IsDirectory && flags & flag;
}

} // namespace

YDir::YDir(const YString &path) : d(new YDirPrivate{YSharedDataPointer(new YDirPrivate::Data)})
{
    // An empty path means the current directory. As there is no engine yet, setPath() creates one
    // here.
    setPath(path.isEmpty() ? YString(u'.') : path);
}

YDir::YDir(const YString &path, const YString &nameFilter, SortFlags sort, Filters filters)
    : YDir(path)
{
    const YStringList patterns = nameFiltersFromString(nameFilter);
    // A filter string without a usable pattern leaves the default name filters in place. This also
    // holds for an empty list, for which all_of() is true.
    if (!std::ranges::all_of(patterns, &YString::isEmpty))
        d->shared->nameFilters = patterns;
    d->shared->sort = sort;
    d->shared->filters = filters;
}

// Copies share one data block, which operator==() uses as its shortcut.
YDir::YDir(const YDir &other) : d(new YDirPrivate{other.d->shared}) {}
YDir::~YDir() = default;

YDir &YDir::operator=(const YDir &other)
{
    d->shared = other.d->shared;
    return *this;
}

YDir &YDir::operator=(const YString &path)
{
    setPath(path);
    return *this;
}

bool YDir::operator==(const YDir &other) const
{
    if (d->shared == other.d->shared)
        return true;
    const bool isCaseSensitive = other.d->engine().caseSensitive();
    if (d->engine().caseSensitive() != isCaseSensitive || int(filter()) != int(other.filter())
        || int(sorting()) != int(other.sorting()) || nameFilters() != other.nameFilters())
        return false;
    // Absolute paths are compared so that a relative directory equals the same one given in full.
    return isCaseSensitive ? absolutePath() == other.absolutePath()
                           : absolutePath().toLower() == other.absolutePath().toLower();
}

bool YDir::operator!=(const YDir &other) const
{
    return !(*this == other);
}

// The path

YString YDir::path() const
{
    return d->data().path;
}

void YDir::setPath(const YString &path)
{
    YDirPrivate::Data &data = *d->shared;
    YString name = withoutFinalSeparator(path);
    // A relative path stays with the kind of engine that the directory has.
    if (!data.engine || isAbsolutePath(name)) {
        data.engine.reset(Engine::create(name));
        name = data.engine->fileName(Engine::AsFilePath);
    }
    // The path is read back from the engine, so that path() returns the engine's form of the name
    // and not the caller's.
    data.engine->setFileName(name);
    data.path = data.engine->fileName(Engine::AsFilePath);
    // The listing belongs to the previous path.
    data.listing.reset();
}

YString YDir::absolutePath() const
{
    // An empty name makes absoluteFilePath() return the directory itself, placed below the current
    // path.
    return cleanPath(isRelativePath(path()) ? absoluteFilePath({}) : resolved(path()));
}

YString YDir::canonicalPath() const
{
    return cleanPath(d->engine().fileName(Engine::AsCanonicalFilePath));
}

YString YDir::dirName() const
{
    // Without a slash lastIndexOf() gives -1, so the whole path is the name. A path that ends in a
    // slash, such as a root, has an empty one.
    return path().mid(path().lastIndexOf(u'/') + 1);
}

YString YDir::filePath(const YString &name) const
{
    return isAbsolutePath(name) ? name : io::joinPath(resolved(path()), name);
}

YString YDir::absoluteFilePath(const YString &name) const
{
    if (isAbsolutePath(name))
        return name;
    const YString start = isRelativePath(path()) ? YFSFileEngine::currentPath(name) : YString();
    // With "C:/w" as the current path, the directory "a" and the name "f" give "C:/w/a/f". The
    // directory "." is left out, which gives "C:/w/f" rather than "C:/w/./f".
    return io::joinPath(isCurrent(path()) ? start : io::joinPath(start, resolved(path())), name);
}

YString YDir::relativeFilePath(const YString &name) const
{
    const YString directory = absolutePath();
    const YString file = cleanPath(resolved(name));
    if (isRelativePath(file) || isRelativePath(directory))
        return file;
    // No number of ".." steps leads to another drive, or from a drive to a server, so the cleaned
    // name is the answer.
    if ((io::hasDrive(file) && driveOf(file) != driveOf(directory))
        || (io::hasServer(file) && !io::hasServer(directory)))
        return file;

    // From "C:/a/b" to "C:/a/c/d" one component is common: one remains in `from`, which gives
    // "../", and "c/d" remains in `to`, so the result is "../c/d". Case is ignored in the
    // comparison, but the result keeps the spelling of the file.
    const YStringList from = componentsOf(directory);
    const YStringList to = componentsOf(file);
    int common = 0;
    while (common < from.size() && common < to.size()
           && from.at(common).toLower() == to.at(common).toLower())
        ++common;
    return YString(YLatin1String("../")).repeated(from.size() - common)
           + YStringList(to.mid(common)).join(YString(u'/'));
}

bool YDir::exists() const
{
    // The refresh request asks the engine to look again, since the directory may have come or gone
    // since the last call.
    return isDirectoryWith(d->engine(), Engine::DoesExist,
                           Engine::DoesExist | Engine::RefreshRequest);
}

bool YDir::isReadable() const
{
    return isDirectoryWith(d->engine(), Engine::UserCanRead, Engine::PermissionBits);
}

bool YDir::isRoot() const
{
    return d->engine().fileFlags(Engine::StateBits) & Engine::IsRoot;
}

bool YDir::isRelative() const
{
    return d->engine().isRelativePath();
}

bool YDir::isRelativePath(const YString &path)
{
    return YFileInfo(path).isRelative();
}

bool YDir::makeAbsolute()
{
    const YString absolute = d->engine().fileName(Engine::AsAbsoluteFilePath);
    if (isRelativePath(absolute))
        return false;
    // From here on the directory is changed, even if the result is false because nothing exists at
    // the absolute path. The stored path and the engine's name must be set together.
    YDirPrivate::Data &data = d->renewedData();
    data.path = absolute;
    data.engine->setFileName(absolute);
    return data.engine->fileFlags(Engine::KindBits) & Engine::IsDirectory;
}

bool YDir::cd(const YString &name)
{
    // Staying in place succeeds without a look at the file system.
    if (isCurrent(name))
        return true;

    const YLatin1String parent("..");
    YString target;
    if (isAbsolutePath(name)) {
        target = cleanPath(name);
    } else if (name == parent && isRoot()) {
        return false;
    } else {
        target = io::joinPath(resolved(path()), name);
        // A single plain component can be appended as it is. Other names can leave "." or ".."
        // inside the path: "a/b" with "../c" becomes "a/b/../c" and is cleaned to "a/c".
        if (name.contains(u'/') || isCurrent(path()) || name == parent) {
            target = cleanPath(target);
            // A relative path could grow by ".." for ever without reaching a root.
            if (target.startsWith(parent))
                target = YFileInfo(target).absoluteFilePath();
        }
    }

    // The path is replaced only after the target proves to be a directory, so a failed call leaves
    // this object as it was.
    if (const YFileInfo info(target); !info.exists() || !info.isDir())
        return false;
    setPath(target);
    return true;
}

bool YDir::cdUp()
{
    return cd(YLatin1String(".."));
}

// Entries

bool YDir::exists(const YString &name) const
{
    return checkName(name, NoNameWarning, "exists") && YFile::exists(filePath(name));
}

bool YDir::mkdir(const YString &name) const
{
    // The last argument is what sets this apart from mkpath(), which passes true; rmdir() and
    // rmpath() differ in the same way.
    return checkName(name, NoNamesWarning, "mkdir") && d->engine().mkdir(filePath(name), false);
}

bool YDir::mkpath(const YString &name) const
{
    return checkName(name, NoNamesWarning, "mkpath") && d->engine().mkdir(filePath(name), true);
}

bool YDir::rmdir(const YString &name) const
{
    return checkName(name, NoNamesWarning, "rmdir") && d->engine().rmdir(filePath(name), false);
}

bool YDir::rmpath(const YString &name) const
{
    return checkName(name, NoNamesWarning, "rmpath") && d->engine().rmdir(filePath(name), true);
}

bool YDir::remove(const YString &name)
{
    return checkName(name, NoNameWarning, "remove") && YFile::remove(filePath(name));
}

bool YDir::rename(const YString &oldName, const YString &newName)
{
    if (!checkName(oldName, NoNamesWarning, "rename")
        || !checkName(newName, NoNamesWarning, "rename"))
        return false;
    YFile file(filePath(oldName));
    // Both names are taken relative to this directory, so an absolute new name moves the file
    // elsewhere.
    return file.exists() && file.rename(filePath(newName));
}

// Well-known directories

YString YDir::currentPath()
{
    return YFSFileEngine::currentPath();
}

bool YDir::setCurrent(const YString &path)
{
    // Relative directories look up the current path when they are asked, so absolutePath() of
    // existing objects changes with this call.
    return YFSFileEngine::setCurrentPath(path);
}

YString YDir::homePath()
{
    return cleanPath(YFSFileEngine::homePath());
}

YString YDir::rootPath()
{
    return YFSFileEngine::rootPath();
}

YString YDir::tempPath()
{
    return cleanPath(YFSFileEngine::tempPath());
}

YFileInfoList YDir::drives()
{
    return YFSFileEngine::drives();
}

} // namespace Tovrane
