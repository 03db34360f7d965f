/*
 * Compares and searches UTF-16 text, either unit by unit or under case folding. Exact comparison
 * and the exact search for a single unit go through blocks of eight units with SSE2 and finish the
 * rest one at a time. For longer patterns, Finder chooses between a skip table and trying each
 * place that holds the first unit. findUnit(), findSubstring() and findLastSubstring() count a
 * negative start from the end of the text, whereas Finder rejects it.
 */
#include "core/strings/search.h"

#include "core/unicode/tables.h"

#include <bit>

#include <emmintrin.h>

namespace Tovrane::strings {
namespace {

/// The units of a text as they read under case folding.
struct Folded {
    View text;

    std::size_t size() const { return text.size(); }
    char16_t operator[](std::size_t i) const
    {
        return unicode::foldCaseAt(text.data() + i, text.data());
    }
};

constexpr std::size_t BlockSize = sizeof(__m128i) / sizeof(char16_t);

__m128i loadBlock(const char16_t *units)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
}

/// Returns two bits for each place at which the blocks hold equal units.
ushort equalPlaces(__m128i a, __m128i b)
{
    // The comparison sets both bytes of an equal unit and the mask has a bit for each byte, hence
    // the pairs.
    return ushort(_mm_movemask_epi8(_mm_cmpeq_epi16(a, b)));
}

/// Returns how many of the first `size` units are equal before the first that differ.
std::size_t commonPrefix(const char16_t *a, const char16_t *b, std::size_t size)
{
    std::size_t i = 0;
    for (; i + BlockSize <= size; i += BlockSize) {
        const ushort equal = equalPlaces(loadBlock(a + i), loadBlock(b + i));
        // If the first difference is at unit 3 of the block, the 6 lowest bits are set, and 6 / 2
        // gives 3.
        if (equal != USHRT_MAX)
            return i + std::countr_one(equal) / sizeof(char16_t);
    }
    while (i < size && a[i] == b[i])
        ++i;
    return i;
}

int findExactUnit(View text, std::size_t i, char16_t unit)
{
    const __m128i wanted = _mm_set1_epi16(short(unit));
    for (; i + BlockSize <= text.size(); i += BlockSize) {
        if (const ushort equal = equalPlaces(loadBlock(text.data() + i), wanted))
            return int(i + std::countr_zero(equal) / sizeof(char16_t));
    }
    for (; i < text.size(); ++i) {
        if (text[i] == unit)
            return int(i);
    }
    return -1;
}

int findFoldedUnit(View text, std::size_t i, char16_t unit)
{
    const char16_t wanted = unicode::foldCase(unit);
    for (; i < text.size(); ++i) {
        if (unicode::foldCase(text[i]) == wanted)
            return int(i);
    }
    return -1;
}

/// Tries each place that holds the first unit of `pattern`, which is not empty.
int findByFirstUnit(View text, View pattern, Yx::CaseSensitivity cs)
{
    if (pattern.size() > text.size())
        return -1;
    // Keeps just the starts at which the whole pattern fits: 10 units and a pattern of 3 leave the
    // starts 0 to 7.
    const View starts = text.substr(0, text.size() - pattern.size() + 1);
    int match = findUnit(starts, 0, pattern.front(), cs);
    while (match >= 0 && compare(text.substr(match, pattern.size()), pattern, cs) != 0)
        match = findUnit(starts, match + 1, pattern.front(), cs);
    return match;
}

} // namespace

int compareUnits(View a, View b)
{
    const std::size_t shorter = std::min(a.size(), b.size());
    const std::size_t i =
        a.data() == b.data() ? shorter : commonPrefix(a.data(), b.data(), shorter);
    return i < shorter ? a[i] - b[i] : int(a.size()) - int(b.size());
}

int compareFolded(View a, View b)
{
    char16_t previousA = 0;
    char16_t previousB = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (const int difference =
                unicode::foldCaseNext(a[i], previousA) - unicode::foldCaseNext(b[i], previousB))
            return difference;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

int compareLatin1(View a, const char *b, Yx::CaseSensitivity cs)
{
    if (!b)
        return int(a.size());
    const bool fold = cs == Yx::CaseInsensitive;
    for (const char16_t unit : a) {
        const uchar byte = *b++;
        // The bytes ended first, so the text is greater. A zero unit in the text would give 0,
        // which means equal, and so gives 1.
        if (byte == 0)
            return fold || unit == 0 ? 1 : unit;
        const int difference =
            fold ? unicode::foldCase(unit) - unicode::foldCase(byte) : unit - byte;
        if (difference != 0)
            return difference;
    }
    // The text ended first: the result is 0 if the bytes end here too, and negative otherwise.
    return fold && *b ? -1 : -int(uchar(*b));
}

int findUnit(View text, int from, char16_t unit, Yx::CaseSensitivity cs)
{
    if (from < 0)
        from = std::max(from + int(text.size()), 0);
    return cs == Yx::CaseInsensitive ? findFoldedUnit(text, from, unit)
                                     : findExactUnit(text, from, unit);
}

int findSubstring(View text, int from, View pattern, Yx::CaseSensitivity cs)
{
    const int size = int(text.size());
    if (from < 0)
        from += size;
    // A start before the text still counts when the pattern laid there reaches the text.
    const yint64 end = yint64(from) + yint64(pattern.size());
    // With 5 units, a pattern of 3 and `from` at -6, the start is -1 and the end 2, so the search
    // runs from 0; with -9 the end is -1 and nothing is found.
    if (end < 0 || end > size)
        return -1;
    return Finder(pattern, cs, size)(text, std::max(from, 0));
}

int findLastSubstring(View text, int from, View pattern, Yx::CaseSensitivity cs)
{
    const int size = int(text.size());
    if (from < 0)
        from += size;
    // An empty pattern matches at the very end, which the next check would refuse.
    if (from == size && pattern.empty())
        return from;
    if (from < 0 || from >= size || pattern.size() > text.size())
        return -1;
    if (cs != Yx::CaseInsensitive) {
        const std::size_t match = text.rfind(pattern, from);
        return match == View::npos ? -1 : int(match);
    }
    // Starts no later than the last place where the pattern fits and steps back; running off the
    // front leaves -1, the answer for no match.
    int match = std::min(from, size - int(pattern.size()));
    while (match >= 0 && compareFolded(text.substr(match, pattern.size()), pattern) != 0)
        --match;
    return match;
}

// The table holds for one pattern and one `cs`; skipTableFind() must get the same two.
void buildSkipTable(SkipTable &table, View pattern, Yx::CaseSensitivity cs)
{
    if (cs == Yx::CaseInsensitive)
        units::buildSkipTable(table, Folded{pattern});
    else
        units::buildSkipTable(table, pattern);
}

int skipTableFind(View text, int from, View pattern, const SkipTable &table, Yx::CaseSensitivity cs)
{
    if (cs == Yx::CaseInsensitive)
        return units::skipTableFind(Folded{text}, from, Folded{pattern}, table);
    return units::skipTableFind(text, from, pattern, table);
}

Finder::Finder(View pattern, Yx::CaseSensitivity cs, int textSize)
    : m_pattern(pattern), m_caseSensitivity(cs),
      m_hasTable(units::skipTablePays(textSize, int(pattern.size())))
{
    if (m_hasTable)
        buildSkipTable(m_table, pattern, cs);
}

int Finder::operator()(View text, int from) const
{
    // A negative `from` becomes a huge size and is refused as well. One equal to the size passes,
    // so that an empty pattern is found at the end.
    if (std::size_t(from) > text.size())
        return -1;
    const int match = findIn(text.substr(from));
    return match < 0 ? -1 : from + match;
}

int Finder::findIn(View text) const
{
    // Comes first, because the ways below need a first unit in the pattern.
    if (m_pattern.empty())
        return 0;
    if (m_pattern.size() == 1)
        return findUnit(text, 0, m_pattern.front(), m_caseSensitivity);
    if (m_hasTable)
        return skipTableFind(text, 0, m_pattern, m_table, m_caseSensitivity);
    return findByFirstUnit(text, m_pattern, m_caseSensitivity);
}

} // namespace Tovrane::strings
