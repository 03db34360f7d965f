// The user's national settings, as Windows gives them. A call that fails gives a null string.

#pragma once

#include <tovrane/text/date.h>
#include <tovrane/text/locale.h>
#include <tovrane/text/time.h>

#include <span>

#include <windows.h>

namespace Tovrane::locales {

/// The locale name of a Windows locale id.
struct LcidName {
    yuint16 lcid;
    char name[6];
};

/// Sorted by id (generated/lcid_names.cpp). For Windows 95, which knows no ISO codes.
extern const std::span<const LcidName> lcidToName;

/// Returns "language" or "language_COUNTRY" for a locale id, or nothing for an unknown one. For
/// LOCALE_USER_DEFAULT, a locale name in LANG comes first.
YByteArray windowsLocaleName(LCID lcid);

/// Returns a setting of the user, and warns when there is none.
YString windowsLocaleInfo(LCTYPE type);
/// Returns a short setting through the wide call, which is all that some settings are read with.
YString wideLocaleInfo(LCTYPE type);
/// Returns whether the user's long dates have the day before the month.
bool isDayBeforeMonth();

/// Return the date or the time as the user has it written.
YString windowsDateText(YDate date, YLocale::FormatType type);
YString windowsTimeText(YTime time);

/// Returns the date or time format that means the same as a Windows picture.
YString convertWindowsPicture(const YString &picture);

} // namespace Tovrane::locales
