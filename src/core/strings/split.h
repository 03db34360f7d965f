#pragma once

#include "core/bytes/units.h"

#include <tovrane/core/string_list.h>

#include <algorithm>

namespace Tovrane::strings {

/// Calls `visit(range)` for each match, left to right and without overlap. `find(from)` returns the
/// first match at or after `from` as a units::Range, whose start is negative when there is none.
template <typename Find, typename Visit>
void forEachMatch(Find find, Visit visit)
{
    for (units::Range match = find(0); match.start >= 0;
         match = find(match.start + std::max(match.size, 1)))
        visit(match);
}

/// Returns the parts of `text` between the matches of `find`. An empty last part is the null
/// string.
template <typename Find>
YStringList split(const YString &text, YString::SplitBehavior behavior, Find find)
{
    const bool keepEmpty = behavior == YString::KeepEmptyParts;
    YStringList parts;
    int start = 0;
    forEachMatch(find, [&](units::Range match) {
        if (keepEmpty || match.start > start)
            parts.append(text.mid(start, match.start - start));
        start = match.start + match.size;
    });
    if (keepEmpty || start < text.size())
        parts.append(text.mid(start));
    return parts;
}

} // namespace Tovrane::strings
