#include "text/regexp/literal.h"

#include "core/strings/search.h"
#include "text/regexp/char_class.h"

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

} // namespace

/// Case is ignored as the automaton ignores it, by lower case, so that every search agrees with
/// the others and with patterns that are no literal. The search reads each unit of the text once
/// and steps back in the literal only as far as its own repetitions allow.
int findLiteral(std::u16string_view text, int position, std::u16string_view literal,
                Yx::CaseSensitivity cs)
{
    if (cs == Yx::CaseSensitive || literal.empty())
        return strings::findSubstring(text, position, literal, cs);

    std::u16string lowered(literal.size(), u'\0');
    std::ranges::transform(literal, lowered.begin(), comparable(cs));
    // For each length of a matched part, the longest of its proper prefixes that is also its end.
    std::vector<int> fallback(lowered.size() + 1, 0);
    for (std::size_t i = 1, k = 0; i < lowered.size(); ++i) {
        while (k > 0 && lowered[i] != lowered[k])
            k = fallback[k];
        if (lowered[i] == lowered[k])
            ++k;
        fallback[i + 1] = int(k);
    }

    std::size_t matched = 0;
    for (std::size_t i = position; i < text.size(); ++i) {
        const char16_t unit = comparableUnit(text[i], true);
        while (matched > 0 && unit != lowered[matched])
            matched = fallback[matched];
        if (unit == lowered[matched])
            ++matched;
        if (matched == lowered.size())
            return int(i + 1 - matched);
    }
    return -1;
}

int findLastLiteral(std::u16string_view text, int position, std::u16string_view literal,
                    Yx::CaseSensitivity cs)
{
    if (literal.size() > text.size())
        return -1;
    for (int start = std::min(position, int(text.size() - literal.size())); start >= 0; --start) {
        if (std::ranges::equal(text.substr(start, literal.size()), literal, {}, comparable(cs),
                               comparable(cs)))
            return start;
    }
    return -1;
}

int matchingPrefix(std::u16string_view text, std::u16string_view literal, Yx::CaseSensitivity cs)
{
    const auto [end, _] = std::ranges::mismatch(text, literal, {}, comparable(cs), comparable(cs));
    return int(end - text.begin());
}

} // namespace Tovrane::regexp
