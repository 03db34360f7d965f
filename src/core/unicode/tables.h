// The layout of the Unicode 5.0 tables (generated/tables.cpp) and the lookups that the string
// algorithms inline. tools/generate_unicode_tables.py must agree with the shapes given here.

#pragma once

#include <tovrane/core/unicode_tables.h>

#include <array>
#include <string_view>

namespace Tovrane::unicode {

using YUnicodeTables::Properties;

constexpr uint FirstSupplementary = 0x10000;
constexpr uint LastCodePoint = 0x10ffff;

/// A two-level table in one array. Its first words give the start of each block of code points, and
/// equal blocks are stored once. Below `split`, where the data is dense, the blocks are smaller.
struct Trie {
    static constexpr uint HighShift = 8;

    const ushort *words;
    uint lowShift;
    uint split;
    uint limit; ///< the first code point that the table does not cover

    constexpr ushort operator[](uint codePoint) const
    {
        if (codePoint < split)
            return words[words[codePoint >> lowShift] + (codePoint & ((1u << lowShift) - 1))];
        const uint block = (split >> lowShift) + ((codePoint - split) >> HighShift);
        return words[words[block] + (codePoint & ((1u << HighShift) - 1))];
    }
};

/// Leads to an index into `propertyRecords`.
extern const ushort propertyWords[];
extern const Properties propertyRecords[];
constexpr Trie propertyTrie{propertyWords, 5, 0x11000, LastCodePoint + 1};

/// The case mappings of several units, each ended by a 0.
extern const char16_t specialCaseMap[];

/// What the next two tries hold for a code point that is not in their map.
constexpr ushort NoEntry = 0xffff;

/// Leads to a word with the tag in its low byte and the length in its high one, then the units.
extern const ushort decompositionWords[];
extern const char16_t decompositionMap[];
constexpr Trie decompositionTrie{decompositionWords, 4, 0x3400, 0x30000};

/// Leads from the second character of a pair to a count and as many (first, composed) pairs.
extern const ushort compositionWords[];
extern const char16_t compositionMap[];
constexpr Trie compositionTrie{compositionWords, 5, 0x3100, 0x3100};

/// A decomposition that Unicode published wrongly and put right in a later version.
struct Correction {
    uint codePoint;
    uint oldMapping;
    YChar::UnicodeVersion version;
};
extern const Correction corrections[6];

/// One byte for each block of the Basic Multilingual Plane, then the blocks of mixed scripts.
extern const uchar scriptTable[];

/// Returns the record of a code point up to U+10FFFF, or of a unit.
inline const Properties &propertiesOf(uint codePoint)
{
    return propertyRecords[propertyTrie[codePoint]];
}

/// Returns the record of any 32-bit value: above U+10FFFF, that of an unassigned code point.
inline const Properties &propertiesOrUnassigned(uint value)
{
    constexpr uint Unassigned = 0xd0000; // in a plane that Unicode 5.0 leaves empty
    return propertiesOf(value <= LastCodePoint ? value : Unassigned);
}

constexpr bool isHighSurrogate(char16_t unit)
{
    return YChar(unit).isHighSurrogate();
}

constexpr bool isLowSurrogate(char16_t unit)
{
    return YChar(unit).isLowSurrogate();
}

constexpr bool isSurrogate(uint codePoint)
{
    const auto unit = char16_t(codePoint);
    return unit == codePoint && (isHighSurrogate(unit) || isLowSurrogate(unit));
}

/// Returns the code point at `position` and moves past it. A lone surrogate stands for itself.
constexpr uint nextCodePoint(std::u16string_view text, std::size_t &position)
{
    const char16_t unit = text[position++];
    if (isHighSurrogate(unit) && position < text.size() && isLowSurrogate(text[position]))
        return YChar::surrogateToUcs4(ushort(unit), ushort(text[position++]));
    return unit;
}

/// Calls `visit(codePoint, units)` for each code point of `text`, with the units that make it up.
/// A lone surrogate stands for itself.
template <typename Visit>
constexpr void forEachCodePoint(std::u16string_view text, Visit visit)
{
    for (std::size_t next = 0; next < text.size();) {
        const std::size_t start = next;
        const uint codePoint = nextCodePoint(text, next);
        visit(codePoint, text.substr(start, next - start));
    }
}

/// Writes a code point up to U+10FFFF as one or two units and returns their end.
constexpr char16_t *putCodePoint(char16_t *out, uint codePoint)
{
    if (codePoint < FirstSupplementary) {
        *out++ = char16_t(codePoint);
        return out;
    }
    *out++ = YChar::highSurrogate(codePoint);
    *out++ = YChar::lowSurrogate(codePoint);
    return out;
}

/// Returns the record that maps the case of `unit`: that of the whole pair when it is a low
/// surrogate behind a high one. No case mapping changes a pair's high surrogate.
inline const Properties &propertiesInContext(char16_t unit, char16_t previous)
{
    if (isLowSurrogate(unit) && isHighSurrogate(previous)) [[unlikely]]
        return propertiesOf(YChar::surrogateToUcs4(ushort(previous), ushort(unit)));
    return propertiesOf(unit);
}

/// Returns the simple case folding of a unit on its own.
inline char16_t foldCase(char16_t unit)
{
    return char16_t(unit + propertiesOf(unit).caseFoldDifference);
}

/// Returns the folding of a unit that follows `previous`, and remembers it there for the next call.
inline char16_t foldCaseNext(char16_t unit, char16_t &previous)
{
    const int difference = propertiesInContext(unit, previous).caseFoldDifference;
    previous = unit;
    return char16_t(unit + difference);
}

/// Returns the folding of the unit at `position` in the text that begins at `start`.
inline char16_t foldCaseAt(const char16_t *position, const char16_t *start)
{
    char16_t previous = position > start ? position[-1] : u'\0';
    return foldCaseNext(*position, previous);
}

/// One step of decomposition.
struct Decomposition {
    std::u16string_view units;
    YChar::Decomposition tag = YChar::NoDecomposition;
};

/// Holds the jamo of a Hangul syllable, which are computed and not stored.
using JamoBuffer = std::array<char16_t, 3>;

/// Returns the decomposition of any 32-bit value. Its units may lie in `buffer`.
Decomposition decompositionLookup(uint codePoint, JamoBuffer &buffer);

/// Returns the canonical composition of two characters, or 0.
char16_t composePair(uint first, uint second);

} // namespace Tovrane::unicode
