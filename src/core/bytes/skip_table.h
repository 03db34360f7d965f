// The skip-table (Boyer-Moore) search that byte arrays and strings share.
//
// A `Text` is anything with `size()` and an `operator[]` that yields the unit to compare: a string
// view, or an adapter that folds case as it reads. Sizes fit in an int.

#pragma once

#include <tovrane/core/global.h>

#include <algorithm>
#include <span>

namespace Tovrane::units {

/// A skip table has one entry for each value of a unit's low byte.
constexpr int SkipTableSize = 256;

/// Returns whether a single search gains more from a skip table than building one costs.
constexpr bool skipTablePays(int textSize, int patternSize)
{
    constexpr int LongestPlainText = 500;
    constexpr int LongestPlainPattern = 5;
    return textSize > LongestPlainText && patternSize > LongestPlainPattern;
}

/// Stores for each low byte how far its last occurrence lies from the end of `pattern`.
template <typename Text>
void buildSkipTable(std::span<uchar, SkipTableSize> table, const Text &pattern)
{
    constexpr int LongestSkip = 255;
    const int size = int(pattern.size());
    const int tailSize = std::min(size, LongestSkip);
    std::ranges::fill(table, uchar(tailSize));
    for (int i = size - tailSize; i < size; ++i)
        table[uchar(pattern[i])] = uchar(size - 1 - i);
}

/// Returns the first position at or after `from` (0 or more) at which `text` holds `pattern`, or
/// -1. `table` was built for `pattern`.
template <typename Text>
int skipTableFind(const Text &text, int from, const Text &pattern,
                  std::span<const uchar, SkipTableSize> table)
{
    const std::size_t textSize = text.size();
    const std::size_t patternSize = pattern.size();
    if (patternSize == 0)
        return std::size_t(from) <= textSize ? from : -1;

    // `last` is the text position under the pattern's last unit.
    for (std::size_t last = from + patternSize - 1; last < textSize;) {
        if (const uchar skip = table[uchar(text[last])]) {
            last += skip;
            continue;
        }
        std::size_t matched = 0;
        while (text[last - matched] == pattern[patternSize - 1 - matched]) {
            if (++matched == patternSize)
                return int(last + 1 - patternSize);
        }
        // Bring the last occurrence of the unit that differed under it, if that is a step forward.
        const std::size_t distance = table[uchar(text[last - matched])];
        last += distance > matched ? distance - matched : 1;
    }
    return -1;
}

} // namespace Tovrane::units
