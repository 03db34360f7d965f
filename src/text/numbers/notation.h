// What writing and reading numbers must agree on.

#pragma once

namespace Tovrane::numbers {

/// The digits between two group separators.
constexpr int GroupSize = 3;

/// Returns whether the ten digits and 26 letters suffice for `base`.
constexpr bool isBase(int base)
{
    return base >= 2 && base <= 36;
}

} // namespace Tovrane::numbers
