/*
 * Looks up decompositions, compositions and character properties in the generated tables. Hangul
 * is computed instead: decompositionLookup tests for a syllable before it turns to its trie, while
 * composePair falls back on Hangul arithmetic when the second character has no entry in the
 * composition trie. The functions in YUnicodeTables read the same shared tables and keep no state
 * of their own.
 */
#include "core/unicode/tables.h"

namespace Tovrane {
namespace unicode {
namespace {

// Hangul syllables are numbered by leading consonant, vowel and trailing consonant.
constexpr uint SyllableBase = 0xac00;
constexpr uint LeadingBase = 0x1100;
constexpr uint VowelBase = 0x1161;
constexpr uint TrailingBase = 0x11a7; // stands for no trailing consonant
constexpr uint LeadingCount = 19;
constexpr uint VowelCount = 21;
constexpr uint TrailingCount = 28;
constexpr uint SyllablesPerLeading = VowelCount * TrailingCount;
constexpr uint SyllableCount = LeadingCount * SyllablesPerLeading;

constexpr bool isAmong(uint codePoint, uint first, uint count)
{
    // One comparison covers both ends: a code point below first wraps to a huge value, which is
    // not less than count.
    return codePoint - first < count;
}

std::u16string_view decomposeSyllable(uint syllable, JamoBuffer &jamo)
{
    // U+D55C has index 10588, which is 18 * 588 + 0 * 28 + 4 and gives U+1112, U+1161 and U+11AB.
    const uint index = syllable - SyllableBase;
    jamo = {char16_t(LeadingBase + index / SyllablesPerLeading),
            char16_t(VowelBase + index % SyllablesPerLeading / TrailingCount),
            char16_t(TrailingBase + index % TrailingCount)};
    // The view points into jamo and leaves out the third unit when there is no trailing consonant,
    // as for U+AC00.
    return {jamo.data(), jamo.back() == TrailingBase ? jamo.size() - 1 : jamo.size()};
}

char16_t composeSyllable(uint first, uint second)
{
    if (isAmong(first, LeadingBase, LeadingCount) && isAmong(second, VowelBase, VowelCount)) {
        return char16_t(SyllableBase + (first - LeadingBase) * SyllablesPerLeading
                        + (second - VowelBase) * TrailingCount);
    }
    // Only a syllable without a trailing consonant can take one: U+D558 and U+11AB give U+D55C.
    // The range starts one past TrailingBase, as that value means none.
    if (isAmong(first, SyllableBase, SyllableCount) && (first - SyllableBase) % TrailingCount == 0
        && isAmong(second, TrailingBase + 1, TrailingCount - 1))
        return char16_t(first + second - TrailingBase);
    return 0;
}

ushort entryOf(const Trie &trie, uint codePoint)
{
    // The trie has no words for code points from its limit on, so they must not reach its
    // operator.
    return codePoint < trie.limit ? trie[codePoint] : NoEntry;
}

} // namespace

Decomposition decompositionLookup(uint codePoint, JamoBuffer &buffer)
{
    if (isAmong(codePoint, SyllableBase, SyllableCount))
        return {decomposeSyllable(codePoint, buffer), YChar::Canonical};
    const ushort entry = entryOf(decompositionTrie, codePoint);
    if (entry == NoEntry)
        return {};
    const YChar head = decompositionMap[entry];
    return {{decompositionMap + entry + 1, head.row()}, YChar::Decomposition(head.cell())};
}

char16_t composePair(uint first, uint second)
{
    const ushort entry = entryOf(compositionTrie, second);
    if (entry == NoEntry)
        return composeSyllable(first, second);
    const char16_t *pair = compositionMap + entry + 1;
    for (int left = compositionMap[entry]; left > 0; --left, pair += 2) {
        if (pair[0] == first)
            return pair[1];
    }
    return 0;
}

} // namespace unicode

namespace YUnicodeTables {

static_assert(sizeof(Properties) == 20);

const Properties *properties(uint codePoint)
{
    return &unicode::propertiesOrUnassigned(codePoint);
}

const Properties *properties(ushort unit)
{
    return &unicode::propertiesOf(unit);
}

LineBreakClass lineBreakClass(uint codePoint)
{
    return properties(codePoint)->lineBreakClass;
}

Script script(uint codePoint)
{
    constexpr uint BlockSize = 128;
    constexpr uint BlockCount = unicode::FirstSupplementary / BlockSize;
    constexpr uint FirstMixedBlock = 32;

    if (codePoint >= unicode::FirstSupplementary)
        return Common;
    const uint head = unicode::scriptTable[codePoint / BlockSize];
    if (head < FirstMixedBlock)
        return Script(head);
    // A head of 33 names the second mixed block, which starts at 512 + 1 * 128 = 640, behind the
    // 512 bytes for whole blocks.
    const uint block = BlockCount + (head - FirstMixedBlock) * BlockSize;
    return Script(unicode::scriptTable[block + codePoint % BlockSize]);
}

} // namespace YUnicodeTables
} // namespace Tovrane
