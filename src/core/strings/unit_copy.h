// Copying the few units of a typical token or item, which is most of what streams copy.

#pragma once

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

/// Copies the first and the last `Units` of `size`, which is less than twice that. A fixed size
/// makes the compiler copy in place.
template <std::size_t Units>
void copyEnds(char16_t *out, const char16_t *in, std::size_t size)
{
    std::memcpy(out, in, Units * sizeof(char16_t));
    std::memcpy(out + size - Units, in + size - Units, Units * sizeof(char16_t));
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
    } else if (size >= 4) {
        copyEnds<4>(out, in, size);
    } else if (size >= 2) {
        copyEnds<2>(out, in, size);
    } else if (size == 1) {
        *out = *in;
    }
    return out + size;
}

} // namespace Tovrane::strings
