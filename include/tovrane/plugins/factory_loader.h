#pragma once

#include <tovrane/core/string_list.h>
#include <tovrane/object/object.h>

namespace Tovrane {

class YFactoryLoaderPrivate;

/// Finds the plug-ins of one factory interface by their keys.
///
/// The keys of each file are kept in the user's settings, so a plug-in that has not changed is
/// loaded only when instance() needs it. One that has keys is never unloaded. Files that are no
/// usable plug-ins are skipped; a non-zero "YX_DEBUG_PLUGINS" in the environment tells why.
///
/// The object lives in the main thread, and all members are thread-safe.
class Y_CORE_EXPORT YFactoryLoader : public YObject {
    Y_META_OBJECT
    Y_PRIVATE_PART(YFactoryLoaderPrivate)

public:
    /// Scans the directory `suffix` ("/codecs") of each of YCoreApplication::libraryPaths().
    explicit YFactoryLoader(const char *interfaceId, const YString &suffix = YString(),
                            Yx::CaseSensitivity sensitivity = Yx::CaseSensitive);
    ~YFactoryLoader() override;

    /// The keys of the scanned plug-ins, each once, followed by those of the static ones.
    YStringList keys() const;

    /// The root object of the plug-in that offers `key`, or null. Static plug-ins come first, and
    /// their keys never heed case; among the others the one that was found first wins.
    YObject *instance(const YString &key) const;

    /// Scans the library paths that are new to this loader.
    void update();
    /// Updates every loader of the process.
    static void refreshAll();
};

} // namespace Tovrane
