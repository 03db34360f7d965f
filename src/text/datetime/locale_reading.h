// Reading a text once, with the names and the digits of a locale.

#pragma once

#include <tovrane/object/variant.h>
#include <tovrane/text/date_time.h>
#include <tovrane/text/locale.h>

namespace Tovrane::dates {

/// Returns the local value that `text` spells in `format`, or the null one. `type` is Date, Time or
/// DateTime, and says which letters are fields.
YDateTime readByFormat(const YLocale &locale, YVariant::Type type, const YString &text,
                       const YString &format);

/// Likewise for one of the locale's own formats, in which t stands for a name of the local zone.
YDateTime readWithZoneName(const YLocale &locale, YVariant::Type type, const YString &text,
                           const YString &format);

} // namespace Tovrane::dates
