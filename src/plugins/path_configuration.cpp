#include "plugins/path_configuration.h"

#include "core/global/nesting.h"
#include "plugins/version.h"
#include "windows/this_library.h"

#include <tovrane/core/environment.h>
#include <tovrane/core/mutex.h>
#include <tovrane/io/dir.h>
#include <tovrane/io/file.h>
#include <tovrane/io/settings.h>
#include <tovrane/object/core_application.h>

#include <array>

namespace Tovrane::plugins {
namespace {

/// Opens the group "Paths" of the file; null when there is none that can be read.
std::unique_ptr<YSettings> openConfiguration()
{
    YString fileName = YString::fromLatin1(":/yx/etc/yx.conf");
    if (!YFile::exists(fileName) && YCoreApplication::instance())
        fileName = YDir(YCoreApplication::applicationDirPath()).filePath(YLatin1String("yx.conf"));
    if (!YFile(fileName).open(YFile::ReadOnly))
        return nullptr;

    auto settings = std::make_unique<YSettings>(fileName, YSettings::IniFile);
    settings->beginGroup(YLatin1String("Paths"));
    return settings;
}

struct Configuration {
    Configuration() { yAddPostRoutine(drop); }

    static void drop()
    {
        if (Configuration *const configuration = windows::sharedStatic<Configuration>()) {
            const YMutexLocker locker(&configuration->mutex);
            configuration->settings.reset();
        }
    }

    YMutex mutex;
    std::unique_ptr<YSettings> settings = openConfiguration();
};

/// Returns the version that a group named like "4", "4.5" or "4.5.3" is for, unless one of its
/// numbers is above this library's. A number that is left out ranks below all others.
std::optional<Version> applicableVersion(const YString &group)
{
    constexpr int Any = -1;
    std::array numbers{Any, Any, Any};
    const YStringList parts = group.split(YChar(u'.'));
    if (parts.size() > std::ssize(numbers))
        return std::nullopt;
    for (int i = 0; i < parts.size(); ++i) {
        bool isNumber = false;
        numbers[i] = std::max(parts[i].toInt(&isNumber), Any);
        if (!isNumber)
            return std::nullopt;
    }

    const auto [major, minor, patch] = numbers;
    if (major < 0 || major > thisVersion.major || minor > thisVersion.minor
        || patch > thisVersion.patch) {
        return std::nullopt;
    }
    return Version{major, minor, patch};
}

/// Returns `key` within the highest version group that has it, or as it is.
YString versionedKey(const YSettings &settings, const YString &key)
{
    YString bestKey = key;
    std::optional<Version> bestVersion;
    for (const YString &group : settings.childGroups()) {
        const std::optional<Version> version = applicableVersion(group);
        const YString candidate = group + YChar(u'/') + key;
        if (version && version >= bestVersion && settings.contains(candidate)) {
            bestKey = candidate;
            bestVersion = version;
        }
    }
    return bestKey;
}

/// Replaces each "$(NAME)", in the values too. The bound ends the expansion of a variable that
/// leads back to itself.
YString expandVariables(YString text)
{
    const YString opening = YString::fromLatin1("$(");
    for (int round = 0; round < maxNestingDepth; ++round) {
        const int start = text.indexOf(opening);
        const int end = start < 0 ? -1 : text.indexOf(YChar(u')'), start);
        if (end < 0)
            break;
        const YString name = text.left(end).mid(start + opening.size());
        text.replace(start, end + 1 - start, YString::fromLocal8Bit(ygetenv(name.toLatin1())));
    }
    return text;
}

} // namespace

std::optional<YString> configuredPath(const char *key, const char *fallback)
{
    Configuration *const configuration = windows::sharedStatic<Configuration>();
    if (!configuration)
        return std::nullopt;
    const YMutexLocker locker(&configuration->mutex);
    const YSettings *const settings = configuration->settings.get();
    if (!settings)
        return std::nullopt;

    const YString bestKey = versionedKey(*settings, YString::fromLatin1(key));
    return expandVariables(settings->value(bestKey, YString::fromLatin1(fallback)).toString());
}

} // namespace Tovrane::plugins
