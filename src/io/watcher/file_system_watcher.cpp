#include <tovrane/io/file_system_watcher.h>

#include "io/watcher/polling_engine.h"
#include "io/watcher/windows_engine.h"

#include <tovrane/core/messages.h>
#include <tovrane/io/debug.h>
#include <tovrane/object/private/object_private.h>

namespace Tovrane {
namespace {

/// Returns whether a change is still to be reported, and forgets a path that has vanished.
bool acceptChange(YStringList &watched, const YString &path, bool removed)
{
    return removed ? watched.removeAll(path) > 0 : bool(watched.contains(path));
}

} // namespace

class YFileSystemWatcherPrivate : public YObjectPrivate {
public:
    using Engine = std::unique_ptr<YFileSystemWatcherEngine>;

    /// Returns the engine for new paths, which a test can choose through the object's name.
    YFileSystemWatcherEngine *chooseEngine();

    template <typename Kind>
    YFileSystemWatcherEngine *engine(Engine &slot)
    {
        if (slot)
            return slot.get();
        slot = std::make_unique<Kind>();
        YObject::connect(slot.get(), SIGNAL(fileChanged(YString, bool)), owner,
                                            SLOT(_y_fileChanged(YString, bool)));
        YObject::connect(slot.get(), SIGNAL(directoryChanged(YString, bool)), owner,
                                            SLOT(_y_directoryChanged(YString, bool)));
        return slot.get();
    }

    Engine native;
    Engine poller;
    YStringList files;
    YStringList directories;
};

YFileSystemWatcherEngine *YFileSystemWatcherPrivate::chooseEngine()
{
    const YString prefix = YLatin1String("_yx_autotest_force_engine_");
    if (!objectName.startsWith(prefix))
        return engine<YWindowsFileSystemWatcherEngine>(native);

    const YString name = objectName.mid(prefix.size());
    if (name == YLatin1String("poller")) {
        yDebug() << "YFileSystemWatcher: skipping native engine, using only polling engine";
        return engine<YPollingFileSystemWatcherEngine>(poller);
    }
    if (name == YLatin1String("native")) {
        yDebug() << "YFileSystemWatcher: skipping polling engine, using only native engine";
        return engine<YWindowsFileSystemWatcherEngine>(native);
    }
    yDebug() << "YFileSystemWatcher: skipping polling and native engine, using only explicit"
             << name << "engine";
    return nullptr;
}

YFileSystemWatcher::YFileSystemWatcher(YObject *parent)
    : YObject(*new YFileSystemWatcherPrivate, parent)
{}

YFileSystemWatcher::YFileSystemWatcher(const YStringList &paths, YObject *parent)
    : YFileSystemWatcher(parent)
{
    addPaths(paths);
}

YFileSystemWatcher::~YFileSystemWatcher()
{
    for (YFileSystemWatcherEngine *engine : {d_func()->native.get(), d_func()->poller.get()}) {
        if (engine)
            engine->stop();
    }
}

void YFileSystemWatcher::addPath(const YString &path)
{
    if (path.isEmpty())
        return yWarning("YFileSystemWatcher::addPath: path is empty");
    addPaths(YStringList(path));
}

void YFileSystemWatcher::addPaths(const YStringList &paths)
{
    if (paths.isEmpty())
        return yWarning("YFileSystemWatcher::addPaths: list is empty");

    YFileSystemWatcherPrivate *const d = d_func();
    YFileSystemWatcherEngine *const engine = d->chooseEngine();
    const YStringList refused =
        engine ? engine->addPaths(paths, &d->files, &d->directories) : paths;
    if (!refused.isEmpty())
        yWarning("YFileSystemWatcher: failed to add paths: %s",
                 refused.join(YLatin1String(", ")).toUtf8().constData());
}

void YFileSystemWatcher::removePath(const YString &path)
{
    if (path.isEmpty())
        return yWarning("YFileSystemWatcher::removePath: path is empty");
    removePaths(YStringList(path));
}

void YFileSystemWatcher::removePaths(const YStringList &paths)
{
    if (paths.isEmpty())
        return yWarning("YFileSystemWatcher::removePaths: list is empty");

    YFileSystemWatcherPrivate *const d = d_func();
    YStringList left = paths;
    for (YFileSystemWatcherEngine *engine : {d->native.get(), d->poller.get()}) {
        if (engine)
            left = engine->removePaths(left, &d->files, &d->directories);
    }
    // An engine has already forgotten a path whose vanishing is still on its way here.
    for (const YString &path : left) {
        d->files.removeAll(path);
        d->directories.removeAll(path);
    }
}

YStringList YFileSystemWatcher::files() const
{
    return d_func()->files;
}

YStringList YFileSystemWatcher::directories() const
{
    return d_func()->directories;
}

void YFileSystemWatcher::_y_fileChanged(const YString &path, bool removed)
{
    if (acceptChange(d_func()->files, path, removed))
        fileChanged(path);
}

void YFileSystemWatcher::_y_directoryChanged(const YString &path, bool removed)
{
    if (acceptChange(d_func()->directories, path, removed))
        directoryChanged(path);
}

} // namespace Tovrane
