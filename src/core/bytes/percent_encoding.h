// Percent encoding with "%" for the URL code. The sets are 0-terminated; null is an empty set.

#pragma once

#include <tovrane/core/byte_array.h>

namespace Tovrane {

/// Decodes every "%" that two hexadecimal digits follow.
void percentDecodeInPlace(YByteArray *bytes);

/// Encodes each byte that is in `include`, or is neither unreserved nor in `exclude`.
void percentEncodeInPlace(YByteArray *bytes, const char *exclude, const char *include = nullptr);

/// Decodes, then encodes again all but the unreserved bytes and those in `exclude`.
void percentRecodeInPlace(YByteArray *bytes, const char *exclude);

} // namespace Tovrane
