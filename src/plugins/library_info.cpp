#include <tovrane/plugins/library_info.h>

#include "plugins/build_fields.h"
#include "plugins/path_configuration.h"

#include <tovrane/core/global_static.h>
#include <tovrane/io/dir.h>
#include <tovrane/object/core_application.h>
#include <tovrane/plugins/plugin.h>

namespace Tovrane {
namespace {

using plugins::BuildField;

struct Location {
    /// The key in "yx.conf", and the path for a file without that key.
    const char *key;
    const char *fallback;
    /// Where the path is when there is no such file.
    std::optional<BuildField> field;
};

/// In the order of LibraryLocation.
constexpr Location locations[] = {
    {"Prefix", "", BuildField::Prefix},
    {"Documentation", "doc", BuildField::Documentation},
    {"Headers", "include", BuildField::Headers},
    {"Libraries", "lib", BuildField::Libraries},
    {"Binaries", "bin", BuildField::Binaries},
    {"Plugins", "plugins", BuildField::Plugins},
    {"Data", "", BuildField::Data},
    {"Translations", "translations", BuildField::Translations},
    {"Settings", "", std::nullopt},
    {"Demos", "", BuildField::Demos},
    {"Examples", "", BuildField::Examples},
};

/// Returns the path as it is given, which may be relative.
YString givenPath(int index)
{
    if (index < 0 || index >= std::ssize(locations))
        return {};
    const auto &[key, fallback, field] = locations[index];
    if (const std::optional<YString> configured = plugins::configuredPath(key, fallback))
        return *configured;
    return field ? YString::fromLocal8Bit(readBuildField(*field)) : YString();
}

/// Returns the directory from which a relative path of `location` is taken.
YString baseOf(YLibraryInfo::LibraryLocation location)
{
    if (location != YLibraryInfo::PrefixPath)
        return YLibraryInfo::location(YLibraryInfo::PrefixPath);
    return YCoreApplication::instance() ? YCoreApplication::applicationDirPath()
                                        : YDir::currentPath();
}

const char *latin1Path(YLibraryInfo::LibraryLocation location)
{
    YByteArray *const latest = yGlobalStatic([] { return new YByteArray; });
    if (!latest)
        return "";
    *latest = YLibraryInfo::location(location).toLatin1();
    return latest->constData();
}

} // namespace

YString YLibraryInfo::location(LibraryLocation location)
{
    const YString path = givenPath(location);
    return YDir::isRelativePath(path) ? YDir(baseOf(location)).absoluteFilePath(path) : path;
}

YString YLibraryInfo::buildKey()
{
    return YString::fromLatin1(YX_BUILD_KEY);
}

YString YLibraryInfo::licensee()
{
    return YString::fromLocal8Bit(readBuildField(BuildField::Licensee));
}

YString YLibraryInfo::licensedProducts()
{
    return YString::fromLatin1(readBuildField(BuildField::LicensedProducts));
}

const char *yInstallPath()
{
    return latin1Path(YLibraryInfo::PrefixPath);
}

const char *yInstallPathDocs()
{
    return latin1Path(YLibraryInfo::DocumentationPath);
}

const char *yInstallPathHeaders()
{
    return latin1Path(YLibraryInfo::HeadersPath);
}

const char *yInstallPathLibs()
{
    return latin1Path(YLibraryInfo::LibrariesPath);
}

const char *yInstallPathBins()
{
    return latin1Path(YLibraryInfo::BinariesPath);
}

const char *yInstallPathPlugins()
{
    return latin1Path(YLibraryInfo::PluginsPath);
}

const char *yInstallPathData()
{
    return latin1Path(YLibraryInfo::DataPath);
}

const char *yInstallPathTranslations()
{
    return latin1Path(YLibraryInfo::TranslationsPath);
}

const char *yInstallPathSysconf()
{
    return latin1Path(YLibraryInfo::SettingsPath);
}

} // namespace Tovrane
