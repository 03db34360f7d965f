#pragma once

// Searches for a pattern of plain characters, which needs no automaton.

#include <tovrane/core/namespace.h>

#include <string_view>

namespace Tovrane::regexp {

/// Return the first match of `literal` at or after `position`, or the last one at or before it, or
/// -1. The position must lie within the text or at its end.
int findLiteral(std::u16string_view text, int position, std::u16string_view literal,
                Yx::CaseSensitivity cs);
int findLastLiteral(std::u16string_view text, int position, std::u16string_view literal,
                    Yx::CaseSensitivity cs);

/// Returns the number of units at the start of `text` that match those of `literal`.
int matchingPrefix(std::u16string_view text, std::u16string_view literal, Yx::CaseSensitivity cs);

} // namespace Tovrane::regexp
