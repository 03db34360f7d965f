// The locale's formats and names for dates and times, and the members that write and read them.

#include <tovrane/text/date_time.h>

#include "core/strings/text.h"
#include "text/datetime/calendar.h"
#include "text/datetime/locale_reading.h"
#include "text/locale/system_row.h"

namespace Tovrane {
namespace {

using enum YSystemLocale::QueryType;
using Row = YLocalePrivate;

/// The two questions for the long and for any other form of one thing.
struct Question {
    YSystemLocale::QueryType longForm;
    YSystemLocale::QueryType otherForms;
};

/// Returns the provider's answer if there is one for this locale, else what `fallback` gives.
YString systemFirst(const YLocale &locale, Question question, YLocale::FormatType type,
                    const YVariant &in, auto fallback)
{
    // Only LongForm asks the first question; the short and narrow forms share the second. The
    // fallback runs only when there is no answer.
    const YVariant answer = locales::askSystem(
        locale, type == YLocale::LongForm ? question.longForm : question.otherForms, in);
    return answer.isNull() ? fallback() : answer.toString();
}

YString rowText(const YLocale &locale, Row::Text which)
{
    return strings::toString(locale.d()->text(which));
}

/// Returns an item of a list that has a ';' after each.
strings::View item(strings::View list, int index)
{
    // Each step cuts off one item with its ';'. In "a;b;c;" index 1 drops "a;" and gives "b". Past
    // the end find() returns npos, and npos + 1 is 0, so nothing more is cut and the result is
    // empty.
    for (; index > 0; --index)
        list.remove_prefix(list.find(u';') + 1);
    return list.substr(0, list.find(u';'));
}

/// The names of the months or of the days. The lists are indexed by `YLocale::FormatType`.
struct NameKind {
    int count;
    // The number of the name that heads each list. The lists of days begin with Sunday, although
    // Sunday has the highest number.
    int firstInList;
    Question question;
    // A list for each form, in the order long, short, narrow.
    Row::Text inDate[3];
    Row::Text standalone[3];
};

constexpr NameKind Months = {
    dates::MonthsPerYear,
    1,
    {LongMonthNameQuery, ShortMonthNameQuery},
    {Row::LongMonthNames, Row::ShortMonthNames, Row::NarrowMonthNames},
    {Row::StandaloneLongMonthNames, Row::StandaloneShortMonthNames,
     Row::StandaloneNarrowMonthNames},
};

constexpr NameKind Days = {
    dates::DaysPerWeek,
    Yx::Sunday,
    {LongDayNameQuery, ShortDayNameQuery},
    {Row::LongDayNames, Row::ShortDayNames, Row::NarrowDayNames},
    {Row::StandaloneLongDayNames, Row::StandaloneShortDayNames, Row::StandaloneNarrowDayNames},
};

// The provider is asked with the number alone, so its answer is the same for both uses. Only the
// lists of the row tell a standalone name from one in a date.
YString nameOf(const YLocale &locale, const NameKind &kind, int number, YLocale::FormatType type,
               YDate::MonthNameType use)
{
    // Numbers out of range give an empty text before the provider is asked.
    if (number < 1 || number > kind.count)
        return {};
    return systemFirst(locale, kind.question, type, number, [&] {
        // The form is about to index arrays of three, so other values must stop here.
        if (type < YLocale::LongForm || type > YLocale::NarrowForm)
            return YString();
        // Turns the number into a position in the list. For days, Sunday gives (7 - 7 + 7) % 7 = 0
        // and Monday (1 - 7 + 7) % 7 = 1; March gives (3 - 1 + 12) % 12 = 2. Adding the count
        // keeps the dividend from going negative.
        const int index = (number - kind.firstInList + kind.count) % kind.count;
        strings::View name;
        if (use == YDate::StandaloneName)
            name = item(locale.d()->text(kind.standalone[type]), index);
        // A locale without a separate standalone name uses the one for dates.
        if (name.empty())
            name = item(locale.d()->text(kind.inDate[type]), index);
        return strings::toString(name);
    });
}

} // namespace

YString YLocale::dateFormat(FormatType type) const
{
    return systemFirst(*this, {LongDateFormatQuery, ShortDateFormatQuery}, type, {}, [&] {
        // The narrow form has no format of its own and gets the short one.
        return rowText(*this, type == LongForm ? Row::LongDateFormat : Row::ShortDateFormat);
    });
}

YString YLocale::timeFormat(FormatType type) const
{
    return systemFirst(*this, {LongTimeFormatQuery, ShortTimeFormatQuery}, type, {}, [&] {
        return rowText(*this, type == LongForm ? Row::LongTimeFormat : Row::ShortTimeFormat);
    });
}

YString YLocale::dateTimeFormat(FormatType type) const
{
    // Without an answer for the pair, the two formats are joined by a blank. Each of them asks the
    // provider again, so the system's date or time format can still show up in the result.
    return systemFirst(*this, {LongDateTimeFormatQuery, ShortDateTimeFormatQuery}, type, {},
                       [&] { return dateFormat(type) + u' ' + timeFormat(type); });
}

YString YLocale::monthName(int month, FormatType type) const
{
    return nameOf(*this, Months, month, type, YDate::NameInDate);
}

YString YLocale::standaloneMonthName(int month, FormatType type) const
{
    return nameOf(*this, Months, month, type, YDate::StandaloneName);
}

YString YLocale::dayName(int day, FormatType type) const
{
    return nameOf(*this, Days, day, type, YDate::NameInDate);
}

YString YLocale::standaloneDayName(int day, FormatType type) const
{
    return nameOf(*this, Days, day, type, YDate::StandaloneName);
}

YString YLocale::amText() const
{
    // Asked directly rather than through systemFirst(), because there is just one question,
    // whatever the form.
    const YVariant answer = locales::askSystem(*this, AmTextQuery);
    return answer.isNull() ? rowText(*this, Row::AmText) : answer.toString();
}

YString YLocale::pmText() const
{
    const YVariant answer = locales::askSystem(*this, PmTextQuery);
    return answer.isNull() ? rowText(*this, Row::PmText) : answer.toString();
}

YString YLocale::toString(const YDate &date, const YString &format) const
{
    // The null pointer says that there is no time to write; the overload for a time leaves out the
    // date in the same way.
    return d()->dateTimeToString(format, &date, nullptr, this);
}

YString YLocale::toString(const YTime &time, const YString &format) const
{
    return d()->dateTimeToString(format, nullptr, &time, this);
}

YString YLocale::toString(const YDateTime &value, const YString &format) const
{
    // Kept in variables because the call takes their addresses.
    const YDate date = value.date();
    const YTime time = value.time();
    return d()->dateTimeToString(format, &date, &time, this);
}

YString YLocale::toString(const YDate &date, FormatType type) const
{
    if (!date.isValid())
        return {};
    // The provider may write the whole text itself. Otherwise the date goes through the overload
    // that takes a format, with the format of this form, which may in turn come from the provider.
    return systemFirst(*this, {LongDateTextQuery, ShortDateTextQuery}, type, date,
                       [&] { return toString(date, dateFormat(type)); });
}

YString YLocale::toString(const YTime &time, FormatType type) const
{
    if (!time.isValid())
        return {};
    return systemFirst(*this, {LongTimeTextQuery, ShortTimeTextQuery}, type, time,
                       [&] { return toString(time, timeFormat(type)); });
}

YString YLocale::toString(const YDateTime &value, FormatType type) const
{
    // An invalid value gives an empty text, and the provider never sees it.
    if (!value.isValid())
        return {};
    return systemFirst(*this, {LongDateTimeTextQuery, ShortDateTimeTextQuery}, type, value,
                       [&] { return toString(value, dateTimeFormat(type)); });
}

YDate YLocale::toDate(const YString &text, const YString &format) const
{
    // The reader returns a date and time for every kind of value; this takes the date part and
    // toTime() the time part.
    return dates::readByFormat(*this, YVariant::Date, text, format).date();
}

YTime YLocale::toTime(const YString &text, const YString &format) const
{
    return dates::readByFormat(*this, YVariant::Time, text, format).time();
}

YDateTime YLocale::toDateTime(const YString &text, const YString &format) const
{
    return dates::readByFormat(*this, YVariant::DateTime, text, format);
}

YDate YLocale::toDate(const YString &text, FormatType type) const
{
    // Goes through the plain reader, whereas the overloads below for times and date-times use
    // readWithZoneName().
    return toDate(text, dateFormat(type));
}

YTime YLocale::toTime(const YString &text, FormatType type) const
{
    return dates::readWithZoneName(*this, YVariant::Time, text, timeFormat(type)).time();
}

YDateTime YLocale::toDateTime(const YString &text, FormatType type) const
{
    const YDateTime value =
        dates::readWithZoneName(*this, YVariant::DateTime, text, dateTimeFormat(type));
    // A text that does not read as date and time gets a second try with the date format alone, so
    // a bare date is accepted too. If that fails as well, its result is what the caller gets.
    return value.isValid() ? value : toDateTime(text, dateFormat(type));
}

} // namespace Tovrane
