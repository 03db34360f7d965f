// Punycode (RFC 3492) with the prefix of international domain names.

#pragma once

#include "core/strings/text.h"

#include <tovrane/core/byte_array.h>

namespace Tovrane::url {

constexpr std::string_view AcePrefix = "xn--";

/// Returns an ASCII label as it is, any other as the prefix and its code; nothing on overflow.
YByteArray encodeLabel(strings::View label);

/// Returns the label that `code`, without the prefix, stands for; nothing when it is malformed.
std::optional<YString> decodeLabel(std::string_view code);

} // namespace Tovrane::url
