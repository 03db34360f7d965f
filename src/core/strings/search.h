// Comparison and search over runs of UTF-16 units. Case-insensitive means under simple case
// folding, which keeps every length.

#pragma once

#include "core/bytes/skip_table.h"
#include "core/strings/text.h"

#include <array>

namespace Tovrane::strings {

/// Return a negative number, 0 or a positive number as `a` sorts before, with or after `b`.
int compareUnits(View a, View b);
int compareFolded(View a, View b);
int compareLatin1(View a, const char *b, Yx::CaseSensitivity cs);

inline int compare(View a, View b, Yx::CaseSensitivity cs)
{
    return cs == Yx::CaseInsensitive ? compareFolded(a, b) : compareUnits(a, b);
}

/// Return the first match at or after `from`, which counts from the end when negative, or -1.
int findUnit(View text, int from, char16_t unit, Yx::CaseSensitivity cs);
int findSubstring(View text, int from, View pattern, Yx::CaseSensitivity cs);

/// Returns the last match that starts at or before `from`, which counts from the end when
/// negative, or -1.
int findLastSubstring(View text, int from, View pattern, Yx::CaseSensitivity cs);

using SkipTable = std::array<uchar, units::SkipTableSize>;

/// Prepares `table` for skipTableFind(), which returns the first match at or after `from` (not
/// negative), or -1.
void buildSkipTable(SkipTable &table, View pattern, Yx::CaseSensitivity cs);
int skipTableFind(View text, int from, View pattern, const SkipTable &table,
                  Yx::CaseSensitivity cs);

/// Searches for one pattern again and again, in the way that suits a text of `textSize` units. The
/// pattern is not copied.
class Finder {
public:
    Finder(View pattern, Yx::CaseSensitivity cs, int textSize);

    /// Returns the first match at or after `from` (not negative), or -1. The units before `from`
    /// have no say, so a text may lose them between two calls.
    int operator()(View text, int from) const;

private:
    int findIn(View text) const;

    View m_pattern;
    Yx::CaseSensitivity m_caseSensitivity;
    bool m_hasTable;
    SkipTable m_table;
};

} // namespace Tovrane::strings
