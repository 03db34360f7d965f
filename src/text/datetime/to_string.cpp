// The names of months and days, and the writing of the fixed forms.

#include <tovrane/text/date_time.h>

#include "core/strings/text.h"
#include "text/datetime/calendar.h"
#include "text/datetime/fixed_forms.h"
#include "text/locale/windows_settings.h"

#include <cstdlib>

namespace Tovrane {
namespace {

using namespace dates;

// A month out of range is treated as January, and a type that is neither of the two known ones
// gives an empty text.
YString systemMonthName(int month, YLocale::FormatType form, YDate::MonthNameType type)
{
    if (month < 1 || month > MonthsPerYear)
        month = 1;
    if (type == YDate::StandaloneName)
        return YLocale::system().standaloneMonthName(month, form);
    return type == YDate::NameInDate ? YLocale::system().monthName(month, form) : YString();
}

YString systemDayName(int weekday, YLocale::FormatType form, YDate::MonthNameType type)
{
    if (weekday < Yx::Monday || weekday > Yx::Sunday)
        weekday = Yx::Monday;
    if (type == YDate::StandaloneName)
        return YLocale::system().standaloneDayName(weekday, form);
    return type == YDate::NameInDate ? YLocale::system().dayName(weekday, form) : YString();
}

/// A number that is not negative, to be written with exactly `width` digits and then `suffix`.
struct Digits {
    int value;
    int width;
    char16_t suffix = 0;
};

// The values must not be negative, and digits beyond the width are dropped from the front.
YString spell(std::initializer_list<Digits> numbers)
{
    int size = 0;
    // The size is fixed before anything is written, so it must count the same characters as the
    // loop below: the digits and one more for each suffix.
    for (const Digits &number : numbers)
        size += number.width + (number.suffix != 0);

    return strings::build(size, [&](char16_t *out) {
        // Taken by value, since the loop below uses up its copy of the number.
        for (auto [value, width, suffix] : numbers) {
            // Fills the digits from the right, which yields the leading zeros: 5 with a width of 2
            // becomes "05".
            for (int i = width - 1; i >= 0; --i, value /= 10)
                out[i] = char16_t(u'0' + value % 10);
            out += width;
            if (suffix != 0)
                *out++ = suffix;
        }
        return out;
    });
}

/// Returns "Sat Jan 1", or "Sat 1. Jan".
YString dayText(YDate date, bool dayBeforeMonth)
{
    const YString day = YString::number(date.day());
    const YString month = YDate::shortMonthName(date.month());
    return YDate::shortDayName(date.dayOfWeek()) + u' '
           + (dayBeforeMonth ? day + u'.' + u' ' + month : month + u' ' + day);
}

/// Returns "2000-01-01T12:00:00", with "Z" behind it in UTC and "+01:30" or "-05:00" at a fixed
/// offset. An offset that the form cannot carry, of a day or more or not of whole minutes, gives
/// the same instant in UTC.
YString isoText(const YDateTime &value)
{
    // The offset is in seconds. The switch to UTC happens at most once, because the converted
    // value no longer has a fixed offset.
    const Yx::TimeSpec spec = value.timeSpec();
    const int offset = value.utcOffset();
    if (spec == Yx::OffsetFromUTC
        && (offset % SecondsPerMinute != 0 || offset <= -SecondsPerDay || offset >= SecondsPerDay))
        return isoText(value.toUTC());

    YString text = value.date().toString(Yx::IsoDateFormat);
    // A year that the ISO form cannot write leaves the date empty, and then no time is written
    // either.
    if (text.isEmpty())
        return {};
    text = std::move(text) + u'T' + value.time().toString(Yx::IsoDateFormat);
    // Local time carries no mark, so its text does not name an instant by itself.
    if (spec == Yx::LocalTime)
        return text;
    if (spec == Yx::UTC)
        return std::move(text) + u'Z';
    // The sign is written separately, because spell() takes no negative numbers. An offset of
    // -18000 gives 300 minutes, hence "-", 5 and 0, which is "-05:00".
    const int minutes = std::abs(offset) / SecondsPerMinute;
    return std::move(text) + (offset < 0 ? u'-' : u'+')
           + spell({{minutes / MinutesPerHour, 2, u':'}, {minutes % MinutesPerHour, 2}});
}

} // namespace

YString YDate::shortMonthName(int month, MonthNameType type)
{
    return systemMonthName(month, YLocale::ShortForm, type);
}

YString YDate::longMonthName(int month, MonthNameType type)
{
    return systemMonthName(month, YLocale::LongForm, type);
}

YString YDate::shortDayName(int weekday, MonthNameType type)
{
    return systemDayName(weekday, YLocale::ShortForm, type);
}

YString YDate::longDayName(int weekday, MonthNameType type)
{
    // Every type but StandaloneName counts as NameInDate here, so an unknown type still gives a
    // name, unlike in the other three functions.
    return systemDayName(weekday, YLocale::LongForm, type == StandaloneName ? type : NameInDate);
}

// The locale's forms are tried first. What is neither such a form nor ISO is written as text, like
// "Sat Jan 1 2000", with the month before the day whatever the system's settings are.
YString YDate::toString(Yx::DateFormat format) const
{
    if (!isValid())
        return {};
    if (const std::optional<LocaleForm> form = localeFormOf(format))
        return form->locale.toString(*this, form->type);
    if (format != Yx::IsoDateFormat)
        return dayText(*this, false) + u' ' + YString::number(year());

    int year, month, day;
    getDate(&year, &month, &day);
    // The form has exactly four digits for the year and no sign, so other years give an empty
    // text.
    if (year < 1 || year > LastFourDigitYear)
        return {};
    return spell({{year, 4, u'-'}, {month, 2, u'-'}, {day, 2}});
}

YString YTime::toString(Yx::DateFormat format) const
{
    if (!isValid())
        return {};
    if (const std::optional<LocaleForm> form = localeFormOf(format))
        return form->locale.toString(*this, form->type);
    // The text form and the ISO form are the same for a time, and both leave out the milliseconds.
    return spell({{hour(), 2, u':'}, {minute(), 2, u':'}, {second(), 2}});
}

YString YDateTime::toString(Yx::DateFormat format) const
{
    if (!isValid())
        return {};
    // Here the system's settings decide whether day or month comes first, and the year stands
    // behind the time, as in "Sat Jan 1 12:00:00 2000".
    if (format == Yx::TextDateFormat) {
        return dayText(date(), locales::isDayBeforeMonth()) + u' ' + time().toString() + u' '
               + YString::number(date().year());
    }
    if (format == Yx::IsoDateFormat)
        return isoText(*this);

    YString text = date().toString(format);
    // Without this test, a date that cannot be written would leave a time with a blank before it.
    if (text.isEmpty())
        return {};
    return std::move(text) + u' ' + time().toString(format);
}

} // namespace Tovrane
