#pragma once

#include <tovrane/core/global.h>

#include <compare>

namespace Tovrane::plugins {

/// The three numbers of a version of this library.
struct Version {
    /// Takes a version apart that has the form of `YX_VERSION`.
    static constexpr Version unpack(uint packed)
    {
        return {uchar(packed >> 16), uchar(packed >> 8), uchar(packed)};
    }

    auto operator<=>(const Version &) const = default;

    int major;
    int minor;
    int patch;
};

constexpr Version thisVersion = Version::unpack(YX_VERSION);

} // namespace Tovrane::plugins
