// The record of the system locale: a row that is not part of the table.

#pragma once

#include <tovrane/text/private/locale_private.h>

namespace Tovrane::locales {

/// Returns the record, after filling it if it is out of date.
const YLocalePrivate &systemRow();

/// Returns the record as it stands.
const YLocalePrivate &systemRecord();

} // namespace Tovrane::locales
