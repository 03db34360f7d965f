// How keys and values are spelled in an INI file.

#pragma once

#include <tovrane/core/string_list.h>

#include <string>
#include <string_view>

namespace Tovrane {
class YTextCodec;
}

namespace Tovrane::settings {

/// The blanks around keys and unquoted values, which do not belong to them.
inline constexpr std::string_view IniBlanks = " \t";

/// Returns 2 when `bytes` begin with CR LF or LF CR, else 1 for CR or LF, else 0.
std::size_t lineBreakLength(std::string_view bytes);

/// A key has "\" for "/", and %XX or %UXXXX for all but ASCII letters, digits, "_", "-" and ".".
std::string escapeIniKey(const YString &key);
YString unescapeIniKey(std::string_view bytes);

/// A value has the escapes of C, and quotes where it needs them. Without a codec it is ASCII; with
/// one, characters that would not read back are still escaped.
std::string escapeIniString(const YString &text, const YTextCodec *codec);
std::string escapeIniStringList(const YStringList &texts, const YTextCodec *codec);

/// Returns the items between the commas of a value: one for a string, more for a list.
YStringList unescapeIniValue(std::string_view bytes, const YTextCodec *codec);

} // namespace Tovrane::settings
