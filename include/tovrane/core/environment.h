// The process environment as the C runtime keeps it, in the local 8-bit encoding.

#pragma once

#include <tovrane/core/byte_array.h>

namespace Tovrane {

/// Returns the value of the variable `name`: null when it is not set, else not null even if empty.
Y_CORE_EXPORT YByteArray ygetenv(const char *name);

/// Sets the variable `name` and returns whether that worked. An empty value removes the variable.
Y_CORE_EXPORT bool yputenv(const char *name, const YByteArray &value);

} // namespace Tovrane
