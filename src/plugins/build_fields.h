#pragma once

// Texts that the build writes into the DLL. Each lies behind a tag of 12 characters in an area of
// 528 bytes, so that an installer can find it and write another, with its terminator, in its place.

#include <tovrane/core/byte_array.h>

namespace Tovrane::plugins {

enum class BuildField {
    Licensee,
    LicensedProducts,
    Prefix,
    Documentation,
    Headers,
    Libraries,
    Binaries,
    Plugins,
    Data,
    Translations,
    Demos,
    Examples,
};

/// Returns the text that the loaded DLL has behind the tag of `field`.
YByteArray readBuildField(BuildField field);

} // namespace Tovrane::plugins
