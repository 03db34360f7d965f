// The process-wide tables of file formats and of the directories that hold settings files.

#pragma once

#include <tovrane/io/settings.h>

namespace Tovrane {

/// How the files of a format are named, read and written.
struct YSettingsFormat {
    /// The library reads and writes INI files itself. Other formats need the functions.
    bool isIni = false;
    /// With its dot.
    YString extension;
    YSettings::ReadFunction read = nullptr;
    YSettings::WriteFunction write = nullptr;
    Yx::CaseSensitivity caseSensitivity = Yx::CaseInsensitive;
};

namespace settings {

/// Describes any format but the registry. One that was never registered has no functions.
YSettingsFormat formatDetails(YSettings::Format format);

/// Returns the directory for the files of that format and scope, with a final backslash.
YString settingsBasePath(YSettings::Format format, YSettings::Scope scope);

} // namespace settings
} // namespace Tovrane
