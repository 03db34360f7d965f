#include "io/settings/locations.h"

#include "windows/system_library.h"
#include "windows/text.h"
#include "windows/this_library.h"

#include <tovrane/core/mutex.h>

#include <map>
#include <vector>

#include <shlobj.h>

namespace Tovrane {
namespace {

constexpr int MaxRegisteredFormats = 16;

struct Tables {
    YMutex mutex;
    std::map<std::pair<YSettings::Format, YSettings::Scope>, YString> paths;
    std::vector<YSettingsFormat> formats;
};

/// Null once the library is being unloaded.
Tables *sharedTables()
{
    return windows::sharedStatic<Tables>();
}

/// Returns the empty string when the shell does not know the folder.
YString specialFolderPath(int folder)
{
    const auto wide = windows::systemFunction<decltype(SHGetSpecialFolderPathW)>(
        "shell32.dll", "SHGetSpecialFolderPathW");
    const auto ansi = windows::systemFunction<decltype(SHGetSpecialFolderPathA)>(
        "shell32.dll", "SHGetSpecialFolderPathA");
    if (windows::isDosBased() ? !ansi : !wide)
        return {};

    constexpr BOOL CreateIfMissing = FALSE;
    windows::TextBuffer path(MAX_PATH);
    if (!windows::callWideOrAnsi(wide, ansi, HWND(), &path, folder, CreateIfMissing))
        return {};
    return path.text();
}

YString defaultBasePath(YSettings::Scope scope)
{
    const bool forMachine = scope == YSettings::PerMachine;
    const YString folder = specialFolderPath(forMachine ? CSIDL_COMMON_APPDATA : CSIDL_APPDATA);
    if (!folder.isEmpty())
        return folder + u'\\';
    return YLatin1String(forMachine ? "C:\\temp\\yx-common\\" : "C:\\temp\\yx-user\\");
}

/// Returns the format's own directory, else that of INI files, else the empty string.
YString knownBasePath(Tables &tables, YSettings::Format format, YSettings::Scope scope)
{
    const YMutexLocker locker(&tables.mutex);
    for (const YSettings::Format candidate : {format, YSettings::IniFile}) {
        if (const auto entry = tables.paths.find({candidate, scope}); entry != tables.paths.end())
            return entry->second;
    }
    return {};
}

} // namespace

YSettingsFormat settings::formatDetails(YSettings::Format format)
{
    Tables *const tables = sharedTables();
    if (tables && format >= YSettings::FirstRegisteredFormat) {
        const std::size_t index = format - YSettings::FirstRegisteredFormat;
        const YMutexLocker locker(&tables->mutex);
        if (index < tables->formats.size())
            return tables->formats[index];
    }
    return {.isIni = format <= YSettings::IniFile, .extension = YLatin1String(".ini")};
}

YString settings::settingsBasePath(YSettings::Format format, YSettings::Scope scope)
{
    Tables *const tables = sharedTables();
    if (!tables)
        return defaultBasePath(scope);
    if (const YString known = knownBasePath(*tables, format, scope); !known.isEmpty())
        return known;

    // Loading the shell takes the loader lock, so ours is not held meanwhile.
    const YString path = defaultBasePath(scope);
    const YMutexLocker locker(&tables->mutex);
    return tables->paths.try_emplace({YSettings::IniFile, scope}, path).first->second;
}

void YSettings::setPath(Format format, Scope scope, const YString &path)
{
    if (Tables *const tables = sharedTables()) {
        const YMutexLocker locker(&tables->mutex);
        tables->paths[{format, scope}] = path + u'\\';
    }
}

void YSettings::setUserIniPath(const YString &path)
{
    setPath(IniFile, PerUser, path);
}

void YSettings::setSystemIniPath(const YString &path)
{
    setPath(IniFile, PerMachine, path);
}

YSettings::Format YSettings::registerFormat(const YString &extension, ReadFunction read,
                                            WriteFunction write,
                                            Yx::CaseSensitivity caseSensitivity)
{
    Tables *const tables = sharedTables();
    if (!tables)
        return NoFormat;
    const YMutexLocker locker(&tables->mutex);
    const int index = int(tables->formats.size());
    if (index == MaxRegisteredFormats)
        return NoFormat;
    tables->formats.push_back({.extension = YLatin1String(".") + extension,
                               .read = read,
                               .write = write,
                               .caseSensitivity = caseSensitivity});
    return Format(FirstRegisteredFormat + index);
}

} // namespace Tovrane
