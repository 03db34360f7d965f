// The fast way through ASCII, which most encodings share and most texts are full of.

#pragma once

#include <tovrane/core/global.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <string_view>

#include <emmintrin.h>

namespace Tovrane::ascii {

/// The characters in a block.
constexpr std::size_t BlockSize = sizeof(__m128i);

/// The first character that is not ASCII.
constexpr char16_t FirstNonAscii = 0x80;

/// Returns the length of the ASCII that a block of bytes starts with, given their top bits.
inline int prefixLength(__m128i bytes)
{
    return std::countr_zero(uint(_mm_movemask_epi8(bytes)) | 1u << BlockSize);
}

/// Widens a whole block, of which only the leading ASCII counts, and returns the length of that.
inline int convertBlock(char16_t *out, const char *in)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
    auto *const halves = reinterpret_cast<__m128i *>(out);
    _mm_storeu_si128(halves, _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
    _mm_storeu_si128(halves + 1, _mm_unpackhi_epi8(bytes, _mm_setzero_si128()));
    return prefixLength(bytes);
}

/// Narrows a whole block, of which only the leading ASCII counts, and returns the length of that.
inline int convertBlock(char *out, const char16_t *in)
{
    const auto *const halves = reinterpret_cast<const __m128i *>(in);
    const __m128i first = _mm_loadu_si128(halves);
    const __m128i second = _mm_loadu_si128(halves + 1);
    const __m128i bytes = _mm_packus_epi16(first, second);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), bytes);
    // Unsigned packing makes 0 of the units from 0x8000 on; signed packing keeps their top bit.
    return prefixLength(_mm_or_si128(bytes, _mm_packs_epi16(first, second)));
}

/// Writes what `convert` makes of each element of `in`, and returns the end. Blocks that are all
/// ASCII do not go through `convert`.
template <typename In, typename Out, typename Convert>
Out *convertEach(Out *out, std::basic_string_view<In> in, Convert convert)
{
    constexpr int Block = BlockSize;
    for (; in.size() >= Block; in.remove_prefix(Block), out += Block) {
        if (convertBlock(out, in.data()) < Block)
            std::transform(in.data(), in.data() + Block, out, convert);
    }
    return std::transform(in.begin(), in.end(), out, convert);
}

/// Returns whether all of `bytes` is ASCII.
inline bool isAll(std::string_view bytes)
{
    for (; bytes.size() >= BlockSize; bytes.remove_prefix(BlockSize)) {
        if (prefixLength(_mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes.data())))
            < int(BlockSize))
            return false;
    }
    return std::ranges::all_of(bytes, [](char byte) { return uchar(byte) < FirstNonAscii; });
}

/// Returns the length of the ASCII that `text` starts with.
inline std::size_t prefixLength(std::u16string_view text)
{
    const __m128i nonAscii = _mm_set1_epi16(short(~(FirstNonAscii - 1)));
    constexpr std::size_t BlockUnits = BlockSize / 2;
    constexpr uint AllUnitsZero = 0xffff;
    std::size_t length = 0;
    for (; text.size() - length >= BlockUnits; length += BlockUnits) {
        const auto *const block = reinterpret_cast<const __m128i *>(text.data() + length);
        // The byte mask holds only the top bit of each byte, so each unit is compared whole: it
        // has two bits in the mask.
        const __m128i highBits = _mm_and_si128(_mm_loadu_si128(block), nonAscii);
        const uint zero = _mm_movemask_epi8(_mm_cmpeq_epi16(highBits, _mm_setzero_si128()));
        if (zero != AllUnitsZero)
            return length + std::countr_one(zero) / 2;
    }
    while (length < text.size() && text[length] < FirstNonAscii)
        ++length;
    return length;
}

/// Returns whether all of `text` is ASCII.
inline bool isAll(std::u16string_view text)
{
    return prefixLength(text) == text.size();
}

} // namespace Tovrane::ascii
