#pragma once

#include <optional>
#include <string_view>

namespace Tovrane::translations {

/// Returns the index of the first of a catalogue's `rules` that holds for `count`, or the number of
/// rules when none does. Returns nothing when they are malformed before that is known.
std::optional<int> pluralForm(std::string_view rules, int count);

} // namespace Tovrane::translations
