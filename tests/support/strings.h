#pragma once

// Include this in every test that compares characters or strings, so that failures show them.

#include <tovrane/core/string.h>
#include <tovrane/core/string_ref.h>

#include <ostream>
#include <string_view>

namespace Tovrane {

/// GoogleTest's printers. Units outside printable ASCII appear as \uXXXX.
void PrintTo(YChar ch, std::ostream *out);
void PrintTo(const YString &text, std::ostream *out);
void PrintTo(const YStringRef &text, std::ostream *out);

namespace test {

/// Makes a string of a UTF-16 literal, 0 units included: `u"stra\u00dfe"_y`.
inline YString operator""_y(const char16_t *units, std::size_t size)
{
    return YString::fromUtf16(reinterpret_cast<const ushort *>(units), int(size));
}

} // namespace test
} // namespace Tovrane
