// Both sides of the codec plug-ins: their base class, and the registry's way to them.

#include <tovrane/plugins/text_codec_plugin.h>

#include "plugins/loaders_mutex.h"
#include "text/codecs/plugin_codecs.h"
#include "text/codecs/registry.h"
#include "windows/this_library.h"

#include <tovrane/plugins/factory_loader.h>

#include <optional>
#include <utility>

namespace Tovrane {
namespace {

constexpr char MibMark[] = "MIB: ";

YString mibKey(int mib)
{
    return YLatin1String(MibMark) + YString::number(mib);
}

/// Returns nothing for a key that is a name.
std::optional<int> mibOf(const YString &key)
{
    const YString mark = YString::fromLatin1(MibMark);
    return key.startsWith(mark) ? std::optional(key.mid(mark.size()).toInt()) : std::nullopt;
}

struct CodecLoader : YFactoryLoader {
    CodecLoader()
        : YFactoryLoader(YTextCodecFactoryInterface::interfaceId, YLatin1String("/codecs"))
    {}
};

/// Null once the library is being unloaded, when no DLL may be loaded any more, and for a plug-in
/// that looks for codecs while the loader's first scan is asking it.
const YFactoryLoader *codecLoader()
{
    if (windows::isUnloading())
        return nullptr;
    static constinit bool isEntered = false;
    const YMutexLocker locker(plugins::loadersMutex());
    if (std::exchange(isEntered, true))
        return nullptr;
    const YFactoryLoader *const loader = windows::sharedStatic<CodecLoader>();
    isEntered = false;
    return loader;
}

YStringList offeredKeys()
{
    const YFactoryLoader *const loader = codecLoader();
    return loader ? loader->keys() : YStringList();
}

YTextCodecFactoryInterface *factoryFor(const YString &key)
{
    const YFactoryLoader *const loader = codecLoader();
    return loader ? yObjectCast<YTextCodecFactoryInterface *>(loader->instance(key)) : nullptr;
}

} // namespace

YTextCodecPlugin::YTextCodecPlugin(YObject *parent) : YObject(parent) {}

YTextCodecPlugin::~YTextCodecPlugin() = default;

YStringList YTextCodecPlugin::keys() const
{
    YStringList keys;
    for (const YByteArray &name : codecNames())
        keys += YString::fromLatin1(name);
    for (const YByteArray &alias : codecAliases())
        keys += YString::fromLatin1(alias);
    for (const int mib : codecMibs())
        keys += mibKey(mib);
    return keys;
}

YTextCodec *YTextCodecPlugin::create(const YString &key)
{
    const std::optional<int> mib = mibOf(key);
    return mib ? createCodec(*mib) : createCodec(key.toLatin1());
}

YList<YByteArray> codecs::pluginNames()
{
    YList<YByteArray> names;
    for (const YString &key : offeredKeys()) {
        if (!mibOf(key))
            names += key.toLatin1();
    }
    return names;
}

YList<int> codecs::pluginMibs()
{
    YList<int> mibs;
    for (const YString &key : offeredKeys()) {
        if (const std::optional<int> mib = mibOf(key))
            mibs += *mib;
    }
    return mibs;
}

YTextCodec *codecs::createFromPlugin(const YByteArray &name)
{
    for (const YString &key : offeredKeys()) {
        if (!namesMatch(name, key.toLatin1()))
            continue;
        if (YTextCodecFactoryInterface *const factory = factoryFor(key))
            return factory->create(key);
    }
    return nullptr;
}

YTextCodec *codecs::createFromPlugin(int mib)
{
    const YString key = mibKey(mib);
    YTextCodecFactoryInterface *const factory = factoryFor(key);
    return factory ? factory->create(key) : nullptr;
}

} // namespace Tovrane
