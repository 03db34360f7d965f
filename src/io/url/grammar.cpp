/*
 * Cuts a URL into views of its parts in one pass from front to back, without copying or decoding.
 * The helpers receive the remaining text by reference and remove what they accept, so split() must
 * call them in the order of the syntax. Where a piece can turn out to be something else, as with
 * user information, the helper works on a copy and commits it only on success. Nothing reports an
 * error: bytes that no step accepts stay in the text and end up in `unexpected`.
 */
#include "io/url/grammar.h"

#include "core/bytes/latin1.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Tovrane::url {
namespace {

using Text = std::string_view;

/// The bytes that may stand for themselves in one production. "%" in it admits escapes.
class CharClass {
public:
    constexpr CharClass operator+(Text bytes) const
    {
        CharClass sum = *this;
        for (const char byte : bytes)
            sum.m_members[uchar(byte)] = true;
        return sum;
    }

    constexpr bool contains(char byte) const { return m_members[uchar(byte)]; }

private:
    std::array<bool, 256> m_members{};
};

constexpr Text DigitBytes = "0123456789";
constexpr CharClass Digits = CharClass() + DigitBytes;
constexpr CharClass HexDigits = Digits + "ABCDEFabcdef";
constexpr CharClass Letters = CharClass() + "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr CharClass PlainChars = Letters + DigitBytes + "-._~" + "!$&'()*+,;=";
constexpr CharClass FutureAddressChars = PlainChars + ":";
constexpr CharClass HostChars = PlainChars + "%";
constexpr CharClass UserInfoChars = HostChars + ":";
constexpr CharClass PathChars = UserInfoChars + "@/";
constexpr CharClass QueryChars = PathChars + "?";
constexpr CharClass FragmentChars = QueryChars + "#";

// `size` must not exceed the length of `text`, since remove_prefix() does not check it.
Text take(Text &text, std::size_t size)
{
    const Text taken = text.substr(0, size);
    text.remove_prefix(size);
    return taken;
}

/// Takes the longest run of a class from the front of `text`.
Text takeRun(Text &text, const CharClass &chars)
{
    std::size_t size = 0;
    // A "%" counts only at the head of a complete escape, whose digits then pass as ordinary
    // members of the class. So "a%41b" is taken whole, but "a%4g" only up to the "a".
    while (size < text.size() && chars.contains(text[size])
           && (text[size] != '%' || startsWithEscape(text.substr(size))))
        ++size;
    return take(text, size);
}

bool skip(Text &text, Text prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool skipOctet(Text &text)
{
    constexpr int LargestOctet = 255;
    const Text digits = takeRun(text, Digits);
    const std::optional<int> value = decimalNumber(digits);
    // Accepts "0" and "255", but neither "256" nor "01". An empty run has no value, so front() is
    // not reached for it.
    return value && *value <= LargestOctet && (digits.size() == 1 || digits.front() != '0');
}

bool isIPv4Address(Text text)
{
    constexpr int Octets = 4;
    for (int i = 0; i < Octets; ++i) {
        if ((i > 0 && !skip(text, ".")) || !skipOctet(text))
            return false;
    }
    return text.empty();
}

/// Returns how many 16-bit groups `text` spells, or nothing when it is no list of groups.
std::optional<int> countGroups(Text text, bool mayEndInIPv4)
{
    constexpr std::size_t MaxGroupDigits = 4;
    constexpr int GroupsOfIPv4 = 2;
    int groups = 0;
    for (; !text.empty(); ++groups) {
        // After a colon another group must follow: "1:" fails below, where no digits are left. An
        // empty text never enters the loop and counts as 0 groups, which "::" relies on.
        if (groups > 0 && !skip(text, ":"))
            return std::nullopt;
        if (mayEndInIPv4 && isIPv4Address(text))
            return groups + GroupsOfIPv4;
        const Text digits = takeRun(text, HexDigits);
        if (digits.empty() || digits.size() > MaxGroupDigits)
            return std::nullopt;
    }
    return groups;
}

bool isIPv6Address(Text text)
{
    constexpr int Groups = 8;
    const std::size_t gap = text.find("::");
    if (gap == Text::npos)
        return countGroups(text, true) == Groups;
    const std::optional<int> before = countGroups(text.substr(0, gap), false);
    const std::optional<int> after = countGroups(text.substr(gap + 2), true);
    return before && after && *before + *after < Groups;
}

bool isFutureAddress(Text text)
{
    return (skip(text, "v") || skip(text, "V")) && !takeRun(text, HexDigits).empty()
           && skip(text, ".") && !takeRun(text, FutureAddressChars).empty() && text.empty();
}

Text takeScheme(Text &text)
{
    const std::size_t size = schemeLength(text);
    if (size == 0)
        return {};
    const Text scheme = take(text, size);
    skip(text, ":");
    return scheme;
}

void takeUserInfo(Text &text, Components &parts)
{
    // Without an "@" this was no user information: in "host:80" the run covers everything, and
    // `text` must remain untouched for takeHost().
    Text rest = text;
    const Text userInfo = takeRun(rest, UserInfoChars);
    if (!skip(rest, "@"))
        return;
    text = rest;
    // The last colon divides, so "a:b:c@" gives the user name "a:b" and the password "c". With no
    // colon the password stays null, that is, absent.
    const std::size_t colon = userInfo.rfind(':');
    parts.userName = userInfo.substr(0, colon);
    if (colon != Text::npos)
        parts.password = userInfo.substr(colon + 1);
}

/// An IPv4 address needs no case of its own: it is also a registered name.
Text takeHost(Text &text)
{
    if (!text.starts_with('['))
        return takeRun(text, HostChars);
    const std::size_t close = text.find(']');
    // A literal that is unclosed or malformed is not taken at all, so its "[" becomes the start of
    // `unexpected`.
    if (close == Text::npos)
        return {};
    const Text address = text.substr(1, close - 1);
    return isIPv6Address(address) || isFutureAddress(address) ? take(text, close + 1) : Text();
}

/// Digits that overflow stay in `text`, where they make the URL malformed.
int takePort(Text &text)
{
    Text rest = text;
    const std::optional<int> port = decimalNumber(takeRun(rest, Digits));
    if (port)
        text = rest;
    return port.value_or(NoPort);
}

} // namespace

Components split(Text text)
{
    Components parts;
    parts.scheme = takeScheme(text);
    const bool hasAuthority = skip(text, "//");
    if (hasAuthority) {
        takeUserInfo(text, parts);
        parts.host = takeHost(text);
        if (skip(text, ":"))
            parts.port = takePort(text);
    }
    parts.path = !hasAuthority || text.starts_with('/') ? takeRun(text, PathChars) : take(text, 0);
    if (skip(text, "?"))
        parts.query = takeRun(text, QueryChars);
    if (skip(text, "#"))
        parts.fragment = takeRun(text, FragmentChars);
    else
        parts.unexpected = text;
    return parts;
}

std::optional<int> decimalNumber(Text digits)
{
    int number = 0;
    // The digits are checked first because from_chars() would accept "-1" and would read "12a" as
    // 12. It rejects an empty text itself.
    if (!std::ranges::all_of(digits, latin1::isDigit)
        || std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc())
        return std::nullopt;
    return number;
}

} // namespace Tovrane::url
