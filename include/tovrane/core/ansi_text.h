#pragma once

// Conversions between strings and the ANSI code page of Windows, with no codec in between.

#include <tovrane/core/string.h>

namespace Tovrane {

/// Decodes `size` bytes, or up to the first 0 when `size` is negative; a last 0 unit is dropped.
/// Returns the null string for no input and, with a warning, when Windows refuses it.
Y_CORE_EXPORT YString yx_winMB2YString(const char *text, int size = -1);

/// Encodes `size` units. Returns the null array for a null pointer, an empty one on failure.
Y_CORE_EXPORT YByteArray yx_winYString2MB(const YChar *units, int size);

/// Encodes the first `size` units, or all when negative. The null string gives the null array.
Y_CORE_EXPORT YByteArray yx_winYString2MB(const YString &text, int size = -1);

} // namespace Tovrane
