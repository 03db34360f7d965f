#pragma once

#include <tovrane/core/global.h>

namespace Tovrane {

/// Returns the CRC-16 of `length` bytes that X.25 uses as its frame check sequence (ISO/IEC 13239).
Y_CORE_EXPORT yuint16 yChecksum(const char *data, uint length);

} // namespace Tovrane
