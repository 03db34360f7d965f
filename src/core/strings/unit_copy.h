// Copying the few units of a typical token or item, which is most of what streams copy.

#pragma once

#include "core/bytes/units.h"

#include <cstring>
#include <string_view>

#include <emmintrin.h>

namespace Tovrane::strings {

namespace unit_copy {

constexpr std::size_t Block = sizeof(__m128i) / sizeof(char16_t);
/// From this size on, the C runtime's copy is the faster.
constexpr std::size_t LongCopy = 256;

inline void copyBlock(char16_t *out, const char16_t *in)
{
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out),
                     _mm_loadu_si128(reinterpret_cast<const __m128i *>(in)));
}

} // namespace unit_copy

/// Copies `text` to `out`, which does not overlap it, and returns the end of the copy. For a short
/// text a call into the C runtime's copy costs more than the copy itself, so its units go in blocks
/// of 16 bytes, the last of which may overlap the one before.
inline char16_t *copyUnits(char16_t *out, std::u16string_view text)
{
    using namespace unit_copy;
    const char16_t *const in = text.data();
    const std::size_t size = text.size();
    if (size >= LongCopy) {
        std::memcpy(out, in, size * sizeof(char16_t));
    } else if (size >= Block) {
        for (std::size_t at = 0; at + Block < size; at += Block)
            copyBlock(out + at, in + at);
        copyBlock(out + size - Block, in + size - Block);
    } else {
        units::moveShort(out, in, size * sizeof(char16_t));
    }
    return out + size;
}

} // namespace Tovrane::strings
