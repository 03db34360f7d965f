#pragma once

#include <tovrane/core/string.h>

namespace Tovrane::strings {

/// Releases the 8-bit copy that YString::ascii() or latin1() keeps for `record`. Thread-safe.
void dropCachedCopy(const YString::Data *record);

} // namespace Tovrane::strings
