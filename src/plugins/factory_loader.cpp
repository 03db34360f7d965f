#include <tovrane/plugins/factory_loader.h>

#include "plugins/cache.h"
#include "plugins/diagnostics.h"
#include "plugins/library_private.h"
#include "plugins/loaders_mutex.h"
#include "windows/this_library.h"

#include <tovrane/core/map.h>
#include <tovrane/io/debug_forms.h>
#include <tovrane/io/dir.h>
#include <tovrane/object/private/core_application_private.h>
#include <tovrane/plugins/factory_interface.h>
#include <tovrane/plugins/plugin_loader.h>

namespace Tovrane {
namespace {

struct LiveLoaders {
    YMutex mutex{YMutex::Recursive};
    YList<YFactoryLoader *> list;
};

/// Null once the library is being unloaded.
LiveLoaders *liveLoaders()
{
    return windows::sharedStatic<LiveLoaders>();
}

/// Moves `object` to the main thread unless it is null or has a parent, and returns it.
YObject *moveToMainThread(YObject *object)
{
    YThread *const mainThread = YCoreApplicationPrivate::mainThread();
    if (object && !object->parent() && mainThread)
        object->moveToThread(mainThread);
    return object;
}

/// A loader's use of one plug-in. Its load keeps the plug-in's other users from unloading it.
class ScannedPlugin {
public:
    explicit ScannedPlugin(const YString &path) : m_record(YLibraryPrivate::findOrCreate(path)) {}

    YLibraryPrivate &record() const { return *m_record; }

    bool load() { return m_didLoad = m_didLoad || m_record->loadPluginInstance(); }

    void unload()
    {
        if (std::exchange(m_didLoad, false))
            m_record->unloadShared();
    }

    /// Returns the root object of the loaded plug-in, or null.
    YObject *root() const { return m_record->instanceFunction()(); }

    void reportSkipped(const char *conclusion) const
    {
        if (!plugins::showsDiagnostics())
            return;
        yDebug() << m_record->errorText();
        yDebug() << conclusion;
    }

private:
    const YLibraryPrivate::Pointer m_record;
    bool m_didLoad = false;
};

} // namespace

YMutex *plugins::loadersMutex()
{
    LiveLoaders *const loaders = liveLoaders();
    return loaders ? &loaders->mutex : nullptr;
}

class YFactoryLoaderPrivate : public YObjectPrivate {
public:
    YFactoryLoaderPrivate(const char *id, const YString &directory, Yx::CaseSensitivity cases)
        : m_interfaceId(id), m_suffix(directory), m_sensitivity(cases)
    {}

    /// Adds the plug-ins of a library path, unless it has been scanned before.
    void scanPath(const YString &libraryPath);

    const YStringList &scannedKeys() const { return m_keys; }
    /// Returns the scanned plug-in that has `key`, or null.
    ScannedPlugin *find(const YString &key) const { return m_plugins.value(fold(key)).get(); }

    /// Returns the keys that `root`, which may be null, offers for this loader's interface.
    YStringList keysOf(YObject *root) const;

private:
    void scanFile(const YString &fileName, YSettings &cache);
    std::optional<YStringList> cachedKeys(ScannedPlugin &plugin, const YString &fileName,
                                          YSettings &cache) const;
    std::optional<YStringList> queryKeys(ScannedPlugin &plugin) const;

    YString fold(const YString &key) const
    {
        return m_sensitivity == Yx::CaseSensitive ? key : key.toLower();
    }

    const YByteArray m_interfaceId;
    const YString m_suffix;
    const Yx::CaseSensitivity m_sensitivity;
    YStringList m_scannedPaths;
    /// As the plug-ins spell them, in the order in which they were found.
    YStringList m_keys;
    /// By folded key.
    YMap<YString, std::shared_ptr<ScannedPlugin>> m_plugins;
};

void YFactoryLoaderPrivate::scanPath(const YString &libraryPath)
{
    if (m_scannedPaths.contains(libraryPath))
        return;
    m_scannedPaths.append(libraryPath);

    const YString directory = libraryPath + m_suffix;
    const YStringList names = YDir(directory).entryList(YDir::Files);
    if (names.isEmpty())
        return;
    YSettings cache = plugins::openCache();
    for (const YString &name : names)
        scanFile(YDir::cleanPath(directory + YChar(u'/') + name), cache);
}

void YFactoryLoaderPrivate::scanFile(const YString &fileName, YSettings &cache)
{
    if (plugins::showsDiagnostics())
        yDebug() << "YFactoryLoader::YFactoryLoader() looking at" << fileName;

    const auto plugin = std::make_shared<ScannedPlugin>(YFileInfo(fileName).canonicalFilePath());
    if (!plugin->record().verifyPlugin(&cache))
        return plugin->reportSkipped("         not a plugin");
    const std::optional<YStringList> keys = cachedKeys(*plugin, fileName, cache);
    if (!keys)
        return;

    if (plugins::showsDiagnostics())
        yDebug() << "keys" << *keys;
    for (const YString &key : *keys) {
        if (find(key))
            continue;
        m_plugins.insert(fold(key), plugin);
        m_keys.append(key);
    }
}

std::optional<YStringList> YFactoryLoaderPrivate::cachedKeys(ScannedPlugin &plugin,
                                                             const YString &fileName,
                                                             YSettings &cache) const
{
    const YString cacheKey = plugins::factoryKey(m_interfaceId, fileName);
    const YString time = plugin.record().lastModified();
    YStringList entry = cache.value(cacheKey).toStringList();
    if (!entry.isEmpty() && entry.takeFirst() == time)
        return entry;

    const std::optional<YStringList> keys = queryKeys(plugin);
    if (keys)
        cache.setValue(cacheKey, YStringList() << time << *keys);
    return keys;
}

/// Returns nothing when the plug-in has no root object. It stays loaded only if it has keys.
std::optional<YStringList> YFactoryLoaderPrivate::queryKeys(ScannedPlugin &plugin) const
{
    if (!plugin.load()) {
        plugin.reportSkipped("           could not load");
        return std::nullopt;
    }
    YObject *const root = plugin.root();
    const std::optional<YStringList> keys = root ? std::optional(keysOf(root)) : std::nullopt;
    if (!keys || keys->isEmpty())
        plugin.unload();
    else
        moveToMainThread(root); // only the thread that made it can do that
    return keys;
}

YStringList YFactoryLoaderPrivate::keysOf(YObject *root) const
{
    const auto *factory = yObjectCast<YFactoryInterface *>(root);
    return factory && root->inherits(m_interfaceId) ? factory->keys() : YStringList();
}

YFactoryLoader::YFactoryLoader(const char *interfaceId, const YString &suffix,
                               Yx::CaseSensitivity sensitivity)
    : YObject(*new YFactoryLoaderPrivate(interfaceId, suffix, sensitivity))
{
    moveToMainThread(this);
    const YMutexLocker locker(plugins::loadersMutex());
    if (LiveLoaders *const loaders = liveLoaders())
        loaders->list.append(this);
    update();
}

YFactoryLoader::~YFactoryLoader()
{
    const YMutexLocker locker(plugins::loadersMutex());
    if (LiveLoaders *const loaders = liveLoaders())
        loaders->list.removeAll(this);
}

void YFactoryLoader::update()
{
    const YMutexLocker locker(plugins::loadersMutex());
    const YStringList paths = YCoreApplication::libraryPaths();
    for (const YString &path : paths)
        d_func()->scanPath(path);
}

void YFactoryLoader::refreshAll()
{
    LiveLoaders *const loaders = liveLoaders();
    if (!loaders)
        return;
    const YMutexLocker locker(&loaders->mutex);
    // By index, because a plug-in that is being scanned may make loaders of its own.
    for (int i = 0; i < loaders->list.size(); ++i)
        loaders->list.at(i)->update();
}

YStringList YFactoryLoader::keys() const
{
    const YMutexLocker locker(plugins::loadersMutex());
    YStringList keys = d_func()->scannedKeys();
    for (YObject *root : YPluginLoader::staticInstances())
        keys += d_func()->keysOf(root);
    return keys;
}

YObject *YFactoryLoader::instance(const YString &key) const
{
    const YMutexLocker locker(plugins::loadersMutex());
    for (YObject *root : YPluginLoader::staticInstances()) {
        if (d_func()->keysOf(root).contains(key, Yx::CaseInsensitive))
            return root;
    }
    ScannedPlugin *const plugin = d_func()->find(key);
    return plugin && plugin->load() ? moveToMainThread(plugin->root()) : nullptr;
}

} // namespace Tovrane
