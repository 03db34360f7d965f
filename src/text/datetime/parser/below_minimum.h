#pragma once

#include <tovrane/text/private/date_time_parser.h>

namespace Tovrane::dates {

/// Judges an editor's `value` that lies below the minimum, by whether completing one of its fields
/// could still bring it within the limits. `fieldTexts` has the text of each field.
YDateTimeParser::State judgeBelowMinimum(const YDateTimeParser &parser, const YDateTime &value,
                                         const YStringList &fieldTexts, int cursor);

} // namespace Tovrane::dates
