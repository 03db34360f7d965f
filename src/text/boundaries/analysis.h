// The analyses of a text. Each fills a part of `attributes`, which has one record a unit, takes
// linear time and allocates nothing. Their comments cite the rules as Unicode 5.0 numbers them.

#pragma once

#include "core/strings/text.h"

#include <tovrane/text/shaping.h>

#include <concepts>

namespace Tovrane::boundaries {

/// Clears the records and sets their white-space bits. The other analyses come after this one.
void markWhiteSpace(strings::View text, HB_CharAttributes *attributes);

// UAX #29
void markGraphemes(strings::View text, HB_CharAttributes *attributes);
void markWords(strings::View text, HB_CharAttributes *attributes);
void markSentences(strings::View text, HB_CharAttributes *attributes);

// UAX #14
void markLineBreaks(strings::View text, HB_CharAttributes *attributes);

/// Returns whether `value` is one of the `candidates`.
template <typename Class>
constexpr bool isIn(Class value, std::same_as<Class> auto... candidates)
{
    return ((value == candidates) || ...);
}

} // namespace Tovrane::boundaries
