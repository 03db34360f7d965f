#pragma once

#include <tovrane/core/string.h>

namespace Tovrane {

/// Facts about this build of the library and its installation. All members are thread-safe.
///
/// The paths come from the group "Paths" of the INI file "yx.conf", or without one from fields in
/// the DLL that an installer may overwrite. The file is looked for once, at the first call of
/// location(): as the resource ":/yx/etc/yx.conf", then beside the executable if there is an
/// application object. It counts until that object is destroyed.
class Y_CORE_EXPORT YLibraryInfo {
public:
    /// Each has the name of its key in "yx.conf", followed by "Path".
    enum LibraryLocation : int {
        PrefixPath,
        DocumentationPath,
        HeadersPath,
        LibrariesPath,
        BinariesPath,
        PluginsPath,
        DataPath,
        TranslationsPath,
        SettingsPath,
        DemosPath,
        ExamplesPath,
    };

    YLibraryInfo() = delete;

    /// Returns an absolute path. A relative one is taken from the prefix, and a relative prefix
    /// from the application's directory, or without an application object from the current one.
    ///
    /// In "yx.conf", "$(NAME)" stands for an environment variable, and the highest subgroup such as
    /// "Paths/4.5" that has the key and no number above this version's overrides the plain key.
    static YString location(LibraryLocation location);

    /// The key that plug-ins must have been built with.
    static YString buildKey();

    /// Informational texts that were given to the build.
    static YString licensee();
    static YString licensedProducts();
};

/// Return a YLibraryInfo::location() in Latin-1. The text lasts until the next call of any of them,
/// so they are for one thread at a time.
Y_CORE_EXPORT const char *yInstallPath();
Y_CORE_EXPORT const char *yInstallPathDocs();
Y_CORE_EXPORT const char *yInstallPathHeaders();
Y_CORE_EXPORT const char *yInstallPathLibs();
Y_CORE_EXPORT const char *yInstallPathBins();
Y_CORE_EXPORT const char *yInstallPathPlugins();
Y_CORE_EXPORT const char *yInstallPathData();
Y_CORE_EXPORT const char *yInstallPathTranslations();
Y_CORE_EXPORT const char *yInstallPathSysconf();

} // namespace Tovrane
