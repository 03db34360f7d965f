// The large tables of RFC 3454, each sorted by code point.

#pragma once

#include <span>

namespace Tovrane::url {

struct Folding {
    char32_t source;
    char16_t replacement[4]; ///< padded with 0
};

struct CodePointRange {
    char32_t first;
    char32_t last;
};

/// Table B.2, from U+0080 on.
extern const std::span<const Folding> foldings;

/// Tables C.1.2, C.2.2 and C.3 to C.9: what nameprep prohibits.
extern const std::span<const CodePointRange> prohibited;

/// Tables D.1 and D.2.
extern const std::span<const CodePointRange> rightToLeft;
extern const std::span<const CodePointRange> leftToRight;

} // namespace Tovrane::url
