// The record of the system locale: a row that is not part of the table.

#pragma once

#include <tovrane/text/private/locale_private.h>
#include <tovrane/text/system_locale.h>

namespace Tovrane::locales {

/// Returns the record, after filling it if it is out of date.
const YLocalePrivate &systemRow();

/// Returns the record as it stands.
const YLocalePrivate &systemRecord();

/// Brings the record up to date, and returns the provider's answer if `locale` is the system
/// locale. Any other locale gives a null answer.
YVariant askSystem(const YLocale &locale, YSystemLocale::QueryType type, const YVariant &in = {});

} // namespace Tovrane::locales
