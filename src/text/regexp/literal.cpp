#include "text/regexp/literal.h"

#include "core/strings/search.h"
#include "text/regexp/char_class.h"

#include <ranges>
#include <string>
#include <vector>

namespace Tovrane::regexp {
namespace {

/// Returns the units in the form in which an automaton compares them.
auto comparable(Yx::CaseSensitivity cs)
{
    return [ignoresCase = cs == Yx::CaseInsensitive](char16_t unit) {
        return comparableUnit(unit, ignoresCase);
    };
}

/// Returns where the first match of `literal`, which is not empty, begins in `text`, or -1. The
/// search reads each unit of the text once and steps back in the literal only as far as its own
/// repetitions allow.
template <std::ranges::random_access_range Units>
int findFirst(Units text, Units literal, Yx::CaseSensitivity cs)
{
    const auto compared = comparable(cs);
    std::u16string wanted(literal.size(), u'\0');
    std::ranges::transform(literal, wanted.begin(), compared);
    // For each length of a matched part, the longest of its proper prefixes that is also its end.
    std::vector<int> fallback(wanted.size() + 1, 0);
    for (std::size_t i = 1, k = 0; i < wanted.size(); ++i) {
        while (k > 0 && wanted[i] != wanted[k])
            k = fallback[k];
        if (wanted[i] == wanted[k])
            ++k;
        fallback[i + 1] = int(k);
    }

    std::size_t matched = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = compared(text[i]);
        while (matched > 0 && unit != wanted[matched])
            matched = fallback[matched];
        if (unit == wanted[matched])
            ++matched;
        if (matched == wanted.size())
            return int(i + 1 - matched);
    }
    return -1;
}

} // namespace

/// Case is ignored as the automaton ignores it, by lower case, so that every search agrees with
/// the others and with patterns that are no literal.
int findLiteral(std::u16string_view text, int position, std::u16string_view literal,
                Yx::CaseSensitivity cs)
{
    if (cs == Yx::CaseSensitive || literal.empty())
        return strings::findSubstring(text, position, literal, cs);
    const int start = findFirst(text.substr(position), literal, cs);
    return start < 0 ? -1 : position + start;
}

/// The last match before the position is the first one in the text read backwards.
int findLastLiteral(std::u16string_view text, int position, std::u16string_view literal,
                    Yx::CaseSensitivity cs)
{
    if (literal.size() > text.size())
        return -1;
    if (literal.empty())
        return position;
    const std::u16string_view searched = text.substr(0, position + literal.size());
    const int start = findFirst(searched | std::views::reverse, literal | std::views::reverse, cs);
    return start < 0 ? -1 : int(searched.size() - literal.size()) - start;
}

int matchingPrefix(std::u16string_view text, std::u16string_view literal, Yx::CaseSensitivity cs)
{
    const auto [end, _] = std::ranges::mismatch(text, literal, {}, comparable(cs), comparable(cs));
    return int(end - text.begin());
}

} // namespace Tovrane::regexp
