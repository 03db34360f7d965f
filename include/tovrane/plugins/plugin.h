#pragma once

// What the author of a plug-in needs. docs/writing-plugins.md shows it in use.

#include <tovrane/object/guarded_pointer.h>
#include <tovrane/object/object.h>

/// A plug-in is accepted only by a library with the same key.
#define YX_BUILD_KEY "Tovrane Windows msvc release full-config no-stl"

/// Among the public members of an interface: gives it the identifier by which yObjectCast() and
/// factory loaders ask for it, such as "com.example.Kitchen.Appliance".
#define Y_INTERFACE_ID(identifier) static constexpr char interfaceId[] = identifier

/// Once in a DLL, outside all namespaces: makes it a plug-in whose root object is a `Class`. The
/// query function may run before the DLL's imports are bound, so it only returns a literal.
#define Y_EXPORT_PLUGIN(Class)                                                                     \
    extern "C" __declspec(dllexport) const char *yx_plugin_query_verification_data()               \
    {                                                                                              \
        return "version=" YX_VERSION_STR "\ndebug=false\nbuildkey=" YX_BUILD_KEY "\n";             \
    }                                                                                              \
    extern "C" __declspec(dllexport)::Tovrane::YObject *yx_plugin_instance()                       \
    {                                                                                              \
        return ::Tovrane::YxPrivate::pluginInstance<Class>();                                      \
    }

/// In a source file of the program, where `Class` needs no qualification: registers at start-up a
/// static plug-in whose root object is a `Class`.
#define Y_REGISTER_STATIC_PLUGIN(Class)                                                            \
    static const ::Tovrane::YxPrivate::StaticPlugin<Class> yx_staticPlugin##Class;

namespace Tovrane {

/// Returns the root object of a plug-in, the same one for as long as it lives.
using YxPluginInstanceFunction = YObject *(*)();

/// Adds a plug-in that is linked into the program. To be called before other threads use plug-ins.
Y_CORE_EXPORT void yRegisterStaticPluginInstanceFunction(YxPluginInstanceFunction function);

namespace YxPrivate {

/// Behind Y_EXPORT_PLUGIN: makes the root object on first call, and again after it was deleted.
template <typename Class>
YObject *pluginInstance()
{
    static YGuardedPointer<YObject> instance;
    if (!instance)
        instance = new Class;
    return instance;
}

/// Behind Y_REGISTER_STATIC_PLUGIN: registers `Class` as it is constructed.
template <typename Class>
struct StaticPlugin {
    StaticPlugin() { yRegisterStaticPluginInstanceFunction(pluginInstance<Class>); }
};

} // namespace YxPrivate
} // namespace Tovrane
