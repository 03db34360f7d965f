// The lines and sections of an INI file. Reading never stops at a bad line.

#pragma once

#include <tovrane/io/private/settings_key.h>

#include <string_view>

namespace Tovrane {
class YIODevice;
class YTextCodec;
} // namespace Tovrane

namespace Tovrane::settings {

/// Splits a whole file into `sections`, past a UTF-8 byte-order mark at its start. Returns false
/// when a header lacks its "]".
bool splitIniSections(std::string_view data, YRawIniSections &sections);

/// Adds the keys in the lines of one section to `keys`. Returns false when a line lacks its "=".
bool parseIniSection(const YSettingsKey &section, std::string_view lines, YSettingsKeyMap &keys,
                     const YTextCodec *codec);

/// Writes a whole file, in the order of the keys' positions. Returns whether all was written.
bool writeIniData(YIODevice &device, const YSettingsKeyMap &keys, const YTextCodec *codec);

} // namespace Tovrane::settings
