// The syntax of RFC 3986, on plain bytes.

#pragma once

#include "core/bytes/latin1.h"

#include <optional>
#include <string_view>

namespace Tovrane::url {

constexpr int NoPort = -1;

/// The parts of a URL, as views into its text. An absent part has a null `data()`.
struct Components {
    std::string_view scheme;
    std::string_view userName;
    std::string_view password;
    std::string_view host; ///< an IP literal with its brackets
    int port = NoPort;
    std::string_view path;
    std::string_view query;
    std::string_view fragment;
    /// The text from the first byte that fits nowhere; empty for a well-formed URL.
    std::string_view unexpected;
};

/// Splits `text`. Whatever follows a fragment is ignored.
Components split(std::string_view text);

/// Returns the number that `digits` spell, or nothing when they are not all digits or too many.
std::optional<int> decimalNumber(std::string_view digits);

/// Returns whether `text`, bytes or UTF-16 units, starts with "%" and two hexadecimal digits.
template <typename Char>
bool startsWithEscape(std::basic_string_view<Char> text)
{
    constexpr std::size_t EscapeSize = 3;
    return text.size() >= EscapeSize && text[0] == '%' && latin1::digitValue(text[1], 16) >= 0
           && latin1::digitValue(text[2], 16) >= 0;
}

/// Returns the length of the scheme at the start of `text`, bytes or UTF-16 units, when a ":"
/// follows it; 0 when the text starts with no scheme.
template <typename Char>
std::size_t schemeLength(std::basic_string_view<Char> text)
{
    const auto isLetter = [](Char unit) {
        return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z');
    };
    const auto isSchemeUnit = [&](Char unit) {
        return isLetter(unit) || (unit >= '0' && unit <= '9') || unit == '+' || unit == '-'
               || unit == '.';
    };
    if (text.empty() || !isLetter(text[0]))
        return 0;
    std::size_t size = 1;
    while (size < text.size() && isSchemeUnit(text[size]))
        ++size;
    return size < text.size() && text[size] == ':' ? size : 0;
}

/// Returns where the authority of `text` begins: behind a "//" at the very start or right behind
/// the scheme's ":". Two slashes anywhere else belong to a path, a query or a fragment. Returns
/// npos when the text has no authority.
template <typename Char>
std::size_t authorityStart(std::basic_string_view<Char> text)
{
    const std::size_t scheme = schemeLength(text);
    const std::size_t start = scheme > 0 ? scheme + 1 : 0;
    constexpr Char Slashes[] = {'/', '/'};
    const std::basic_string_view<Char> slashes(Slashes, std::size(Slashes));
    return text.substr(start).starts_with(slashes) ? start + slashes.size() : text.npos;
}

} // namespace Tovrane::url
