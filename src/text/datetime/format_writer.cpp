// Writing dates and times by a format string.

#include <tovrane/text/date_time.h>

#include "text/datetime/format_text.h"
#include "text/datetime/local_zone.h"
#include "text/locale/locale_table.h"
#include "text/locale/system_row.h"

namespace Tovrane {
namespace {

using namespace dates;
using strings::View;

/// The formats of the value classes and those of locales differ in how they write years, and in the
/// letter t, which only a locale knows.
enum class Dialect { Value, Locale };

class FormatWriter {
public:
    /// The letters of a date or a time that is not given are copied.
    FormatWriter(Dialect dialect, const YLocalePrivate &digits, const YLocale &names,
                 const YDate *date, const YTime *time)
        : m_dialect(dialect), m_digits(digits), m_names(names), m_date(date), m_time(time)
    {}

    YString write(const YString &format)
    {
        if (format.isEmpty() || (m_date && !m_date->isValid()) || (m_time && !m_time->isValid()))
            return {};
        // Any other format writes a string, though it may write nothing (a lone quote).
        m_text.append(YString(YLatin1String("")));
        m_rest = strings::view(format);
        m_countsTo12 = hasUnquoted(m_rest, u"Aa");
        while (!m_rest.empty())
            m_text.append(takeItem());
        return m_text.take();
    }

private:
    using Field = std::optional<YString>;

    // Each of these takes something off the front of the format and returns its text.

    YString takeItem()
    {
        if (m_rest.front() == Quote)
            return readQuotedText(m_rest);
        if (const Field field = m_date ? takeDateField() : std::nullopt)
            return *field;
        if (const Field field = m_time ? takeTimeField() : std::nullopt)
            return *field;
        return strings::toString(take(1));
    }

    Field takeDateField()
    {
        switch (m_rest.front()) {
        case u'd':
            return takeNumberOrName(m_date->day(), &YLocale::dayName, m_date->dayOfWeek());
        case u'M':
            return takeNumberOrName(m_date->month(), &YLocale::monthName, m_date->month());
        case u'y':
            return takeYear();
        default:
            return std::nullopt;
        }
    }

    Field takeTimeField()
    {
        const int hour = m_time->hour();
        const bool isPm = hour >= HoursPerHalfDay;
        switch (m_rest.front()) {
        case u'h':
            return takeNumber(
                m_countsTo12 ? (hour + HoursPerHalfDay - 1) % HoursPerHalfDay + 1 : hour, 2);
        case u'H':
            return takeNumber(hour, 2);
        case u'm':
            return takeNumber(m_time->minute(), 2);
        case u's':
            return takeNumber(m_time->second(), 2);
        case u'z':
            return takeNumber(m_time->msec(), 3);
        case u'A':
            take(amPmLength(m_rest));
            return YLatin1String(isPm ? "PM" : "AM");
        case u'a':
            take(amPmLength(m_rest));
            return YLatin1String(isPm ? "pm" : "am");
        case u't':
            return takeZoneName();
        default:
            return std::nullopt;
        }
    }

    /// A run of `width` letters asks for that many digits; in a shorter one each letter counts.
    YString takeNumber(int value, int width)
    {
        const int length = runLength(m_rest, width) == width ? width : 1;
        take(length);
        return number(value, length);
    }

    YString takeNumberOrName(int value, YString (YLocale::*nameOf)(int, YLocale::FormatType) const,
                             int named)
    {
        const int length = runLength(m_rest, LongNameLetters);
        if (length < ShortNameLetters)
            return takeNumber(value, 2);
        take(length);
        return (m_names.*nameOf)(named, nameFormOf(length));
    }

    Field takeYear()
    {
        const int year = m_date->year();
        const int length = runLength(m_rest, 4);
        if (length == 1)
            return std::nullopt;
        if (length == 4) {
            take(4);
            return number(year, m_dialect == Dialect::Locale ? 1 : 4 + (year < 0));
        }
        take(2);
        return m_dialect == Dialect::Locale ? number(year % YearsPerCentury, 2)
                                            : number(year, 2).right(2);
    }

    /// A time without a date is taken to be today's.
    Field takeZoneName()
    {
        if (m_dialect != Dialect::Locale)
            return std::nullopt;
        take(1);
        const Reading local = Reading::of(m_date ? *m_date : YDate::currentDate(), *m_time);
        return zoneName(utcToLocal(localToUtc({local, Clock::Local})).clock);
    }

    /// Returns the first `count` units, or as many as there are.
    View take(std::size_t count)
    {
        const View taken = m_rest.substr(0, count);
        m_rest.remove_prefix(taken.size());
        return taken;
    }

    /// A minus sign counts toward the width.
    YString number(int value, int width) const
    {
        return m_digits.longLongToString(value, -1, 10, width, YLocalePrivate::PadWithZeros);
    }

    const Dialect m_dialect;
    const YLocalePrivate &m_digits;
    const YLocale m_names;
    const YDate *const m_date;
    const YTime *const m_time;

    View m_rest;
    bool m_countsTo12 = false;
    strings::Builder m_text;
};

YString writeValue(const YString &format, const YDate *date, const YTime *time)
{
    return FormatWriter(Dialect::Value, locales::cRow(), YLocale::system(), date, time)
        .write(format);
}

} // namespace

YString YLocalePrivate::dateTimeToString(const YString &format, const YDate *date,
                                         const YTime *time, const YLocale *locale) const
{
    locales::systemRow(); // This row may be that record.
    return FormatWriter(Dialect::Locale, *this, *locale, date, time).write(format);
}

YString YDate::toString(const YString &format) const
{
    return year() > LastFourDigitYear ? YString() : writeValue(format, this, nullptr);
}

YString YTime::toString(const YString &format) const
{
    return writeValue(format, nullptr, this);
}

YString YDateTime::toString(const YString &format) const
{
    const YDate ownDate = date();
    const YTime ownTime = time();
    return writeValue(format, &ownDate, &ownTime);
}

} // namespace Tovrane
