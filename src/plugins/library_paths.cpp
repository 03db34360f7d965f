// The application's list of directories with plug-ins.

#include <tovrane/object/private/core_application_private.h>

#include "windows/this_library.h"

#include <tovrane/core/environment.h>
#include <tovrane/core/mutex.h>
#include <tovrane/io/dir.h>
#include <tovrane/plugins/factory_loader.h>
#include <tovrane/plugins/library_info.h>

#include <optional>

namespace Tovrane {
namespace {

struct LibraryPaths {
    /// A factory loader takes this inside its own lock, so none is refreshed while it is held.
    YMutex mutex{YMutex::Recursive};
    std::optional<YStringList> list;
};

/// Calls `use` with the list locked, unless the library is being unloaded.
template <typename Use>
void withLock(Use use)
{
    if (LibraryPaths *const paths = windows::sharedStatic<LibraryPaths>()) {
        const YMutexLocker locker(&paths->mutex);
        use(paths->list);
    }
}

/// Returns the canonical form of `directory` when it exists and is new to `list`, else nothing.
YString newEntry(const YStringList &list, const YString &directory)
{
    const YString canonical = YDir(directory).canonicalPath();
    return list.contains(canonical) ? YString() : canonical;
}

void append(YStringList &list, const YString &directory)
{
    if (const YString entry = newEntry(list, directory); !entry.isEmpty())
        list.append(entry);
}

YStringList defaultPaths()
{
    YStringList list;
    append(list, YLibraryInfo::location(YLibraryInfo::PluginsPath));
    if (YCoreApplication::instance())
        append(list, YCoreApplication::applicationDirPath());
    const YString variable = YString::fromLocal8Bit(ygetenv("YX_PLUGIN_PATH"));
    for (const YString &directory : variable.split(YChar(u';'), YString::SkipEmptyParts))
        append(list, directory);
    return list;
}

/// As withLock(), with the list built first if there is none.
template <typename Use>
void withList(Use use)
{
    withLock([&](std::optional<YStringList> &list) {
        if (!list) {
            list.emplace(); // for a file engine that asks for the paths meanwhile
            list = defaultPaths();
        }
        use(*list);
    });
}

} // namespace

YStringList YCoreApplication::libraryPaths()
{
    YStringList copy;
    withList([&](const YStringList &list) { copy = list; });
    return copy;
}

void YCoreApplication::setLibraryPaths(const YStringList &paths)
{
    withLock([&](std::optional<YStringList> &list) { list = paths; });
    YFactoryLoader::refreshAll();
}

void YCoreApplication::addLibraryPath(const YString &path)
{
    if (path.isEmpty())
        return;
    YString entry;
    withList([&](YStringList &list) {
        entry = newEntry(list, path);
        if (!entry.isEmpty())
            list.prepend(entry);
    });
    if (!entry.isEmpty())
        YFactoryLoader::refreshAll();
}

void YCoreApplication::removeLibraryPath(const YString &path)
{
    if (path.isEmpty())
        return;
    withList([&](YStringList &list) { list.removeAll(YDir(path).canonicalPath()); });
    YFactoryLoader::refreshAll();
}

void YCoreApplicationPrivate::appendApplicationPathToLibraryPaths()
{
    withList([](YStringList &list) { append(list, YCoreApplication::applicationDirPath()); });
}

void YCoreApplicationPrivate::dropLibraryPaths()
{
    withLock([](std::optional<YStringList> &list) { list.reset(); });
}

} // namespace Tovrane
