#include <tovrane/plugins/plugin_loader.h>

#include "plugins/library_private.h"

#include <tovrane/core/global_static.h>
#include <tovrane/io/file_info.h>

#include <utility>

namespace Tovrane {
namespace {

using InstanceFunctions = YList<YxPluginInstanceFunction>;

InstanceFunctions *staticPlugins()
{
    return yGlobalStatic([] { return new InstanceFunctions; });
}

} // namespace

void yRegisterStaticPluginInstanceFunction(YxPluginInstanceFunction function)
{
    if (InstanceFunctions *const functions = staticPlugins())
        functions->append(function);
}

YObjectList YPluginLoader::staticInstances()
{
    const InstanceFunctions functions = staticPlugins() ? *staticPlugins() : InstanceFunctions();
    YObjectList instances;
    for (const YxPluginInstanceFunction function : functions)
        instances.append(function());
    return instances;
}

YPluginLoader::YPluginLoader(YObject *parent) : YObject(parent) {}

YPluginLoader::YPluginLoader(const YString &fileName, YObject *parent) : YObject(parent)
{
    setFileName(fileName);
}

YPluginLoader::~YPluginLoader() = default;

bool YPluginLoader::load()
{
    if (!m_didLoad && !fileName().isEmpty())
        m_didLoad = d->verifyPlugin(nullptr) && d->loadPluginInstance();
    return m_didLoad;
}

bool YPluginLoader::unload()
{
    if (std::exchange(m_didLoad, false))
        return d->unloadShared();
    if (d)
        d->setErrorText(tr("The plugin was not loaded."));
    return false;
}

bool YPluginLoader::isLoaded() const
{
    return d && d->instanceFunction();
}

YObject *YPluginLoader::instance()
{
    return load() ? d->instanceFunction()() : nullptr;
}

YString YPluginLoader::fileName() const
{
    return d ? d->fileName() : YString();
}

void YPluginLoader::setFileName(const YString &fileName)
{
    const YString path = YFileInfo(fileName).canonicalFilePath();
    YLibraryPrivate::rebind(d, path);
    m_didLoad = false;
    if (path.isEmpty())
        d->setErrorText(YLibrary::tr("The shared library was not found."));
}

YLibrary::LoadHints YPluginLoader::loadHints() const
{
    return d ? d->loadHints() : YLibrary::LoadHints();
}

void YPluginLoader::setLoadHints(YLibrary::LoadHints hints)
{
    YLibraryPrivate::setLoadHints(d, hints);
}

YString YPluginLoader::errorString() const
{
    const YString text = d ? d->errorText() : YString();
    return text.isEmpty() ? tr("Unknown error") : text;
}

} // namespace Tovrane
