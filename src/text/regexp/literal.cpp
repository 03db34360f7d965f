#include "text/regexp/literal.h"

#include "core/strings/search.h"
#include "text/regexp/char_class.h"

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

int findLiteral(std::u16string_view text, int position, std::u16string_view literal,
                Yx::CaseSensitivity cs)
{
    return strings::findSubstring(text, position, literal, cs);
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
