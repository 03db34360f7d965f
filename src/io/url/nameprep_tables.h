// The large tables of RFC 3454, each sorted by code point.

#pragma once

#include <span>

namespace Tovrane::url {

struct Folding {
    char32_t source;
    char16_t replacement[4]; ///< padded with 0
};

struct UnitRange {
    char16_t first;
    char16_t last;
};

/// Table B.2, from U+0080 on.
extern const std::span<const Folding> foldings;

/// Tables D.1 and D.2, for the Basic Multilingual Plane.
extern const std::span<const UnitRange> rightToLeft;
extern const std::span<const UnitRange> leftToRight;

} // namespace Tovrane::url
