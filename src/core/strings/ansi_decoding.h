#pragma once

#include <optional>
#include <string_view>

namespace Tovrane::ansi {

enum Strictness { ReplaceInvalid, RejectInvalid };

/// Decodes `bytes`, which is not empty, from the ANSI code page to `out`, which has room for one
/// unit a byte. Returns the number of units, which is 0 when the bytes were rejected; or nothing,
/// after a warning, when Windows failed for another reason.
std::optional<int> decode(char16_t *out, std::string_view bytes, Strictness strictness);

} // namespace Tovrane::ansi
