// The reading of the fixed forms.

#include <tovrane/core/numeric.h>
#include <tovrane/core/string_list.h>
#include <tovrane/text/date_time.h>

#include "core/global/plain_arithmetic.h"
#include "core/strings/text.h"
#include "text/datetime/calendar.h"
#include "text/datetime/fixed_forms.h"
#include "text/datetime/locale_reading.h"

namespace Tovrane {
namespace {

using namespace dates;
using strings::View;

View slice(View text, std::size_t position, std::size_t count = View::npos)
{
    return text.substr(std::min(position, text.size()), count);
}

std::optional<int> readInt(View text)
{
    // Plain digits, by far the usual case, need no string and no locale.
    const auto isDigit = [](char16_t unit) { return unit >= u'0' && unit <= u'9'; };
    if (!text.empty() && text.size() <= std::numeric_limits<int>::digits10
        && std::ranges::all_of(text, isDigit)) {
        int value = 0;
        for (const char16_t unit : text)
            value = value * 10 + (unit - u'0');
        return value;
    }

    bool ok = false;
    const int value = strings::toString(text).toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<int> readInt(const YString &text)
{
    return readInt(strings::view(text));
}

// The ISO forms, whose parts are found by their places alone.

/// Reads the digits behind the point of a second.
std::optional<int> readMSecs(View fraction)
{
    if (fraction.empty())
        return 0;
    return PlainArithmetic::plainly([&]() -> std::optional<int> {
        bool ok = false;
        const double seconds =
            YLocale::c().toDouble(YString(YLatin1String("0.")) + strings::toString(fraction), &ok);
        if (!ok)
            return std::nullopt;
        constexpr double perSecond = int(YTime::MSecsPerSecond);
        return yRound(std::min(seconds * perSecond, perSecond - 1));
    });
}

/// Reads "hh:mm:ss", and up to four digits of a fraction behind one more character.
YTime readFixedTime(View text)
{
    const std::optional<int> hour = readInt(slice(text, 0, 2));
    const std::optional<int> minute = readInt(slice(text, 3, 2));
    const std::optional<int> second = readInt(slice(text, 6, 2));
    const std::optional<int> msec = readMSecs(slice(text, 9, 4));
    if (!hour || !minute || !second || !msec)
        return {};
    return {*hour, *minute, *second, *msec};
}

/// Reads "yyyy-MM-dd".
YDate readIsoDate(View text)
{
    return {readInt(slice(text, 0, 4)).value_or(0), readInt(slice(text, 5, 2)).value_or(0),
            readInt(slice(text, 8, 2)).value_or(0)};
}

YDateTime readIsoDateTime(View text)
{
    constexpr std::size_t dateLength = 10;
    const YDate date = readIsoDate(text);
    if (text.size() == dateLength)
        return YDateTime(date);

    const Yx::TimeSpec spec = text.ends_with(u'Z') ? Yx::UTC : Yx::LocalTime;
    text.remove_suffix(spec == Yx::UTC);
    const View timeText = slice(text, dateLength + 1);
    const YTime time = readFixedTime(timeText);
    if (!timeText.empty() && !time.isValid())
        return {};
    return {date, time, spec};
}

// The text forms, whose first word, the name of the day, is never looked at.

YStringList wordsOf(const YString &text)
{
    return text.split(YChar(u' '), YString::SkipEmptyParts);
}

/// Reads a short name, the English or the system locale's.
std::optional<int> readMonth(const YString &name)
{
    for (const YLocale &locale : {YLocale::c(), YLocale::system()}) {
        for (int month = 1; month <= MonthsPerYear; ++month) {
            if (name == locale.monthName(month, YLocale::ShortForm))
                return month;
        }
    }
    return std::nullopt;
}

struct MonthAndDay {
    int month;
    int day;
};

std::optional<MonthAndDay> readMonthAndDay(const YString &monthName, const YString &dayNumber)
{
    const std::optional<int> day = readInt(dayNumber);
    const std::optional<int> month = day ? readMonth(monthName) : std::nullopt;
    return month ? std::optional(MonthAndDay{*month, *day}) : std::nullopt;
}

/// Reads "Sat Jan 1 2000".
YDate readTextDate(const YString &text)
{
    const YStringList words = wordsOf(text);
    if (words.size() != 4)
        return {};
    const std::optional<MonthAndDay> parts = readMonthAndDay(words.at(1), words.at(2));
    return parts ? YDate(readInt(words.at(3)).value_or(0), parts->month, parts->day) : YDate();
}

/// Reads "h:m" or "h:m:s".
YTime readTextTime(const YString &word)
{
    const YStringList parts = word.split(YChar(u':'));
    if (parts.size() != 2 && parts.size() != 3)
        return {};
    const auto part = [&](int i) {
        return i < parts.size() ? readInt(parts.at(i)).value_or(-1) : 0;
    };
    return {part(0), part(1), part(2)};
}

/// Reads "GMT", "GMT+hhmm" or "GMT-hhmm" as milliseconds east of UTC.
std::optional<yint64> readOffset(const YString &word)
{
    if (!word.startsWith(YLatin1String("GMT"), Yx::CaseInsensitive))
        return std::nullopt;
    const View offset = strings::view(word).substr(3);
    if (offset.empty())
        return 0;

    const std::optional<int> hours = readInt(slice(offset, 1, 2));
    const std::optional<int> minutes = readInt(slice(offset, 3));
    if ((offset.front() != u'+' && offset.front() != u'-') || !hours || !minutes)
        return std::nullopt;
    const yint64 msecs =
        yint64(*hours) * YTime::MSecsPerHour + yint64(*minutes) * YTime::MSecsPerMinute;
    return offset.front() == u'-' ? -msecs : msecs;
}

/// Reads a day name, "Jan 1" or "1. Jan", the time and the year in either order, and any offset.
YDateTime readTextDateTime(const YString &text)
{
    const YStringList words = wordsOf(text);
    if (words.size() != 5 && words.size() != 6)
        return {};

    std::optional<MonthAndDay> parts = readMonthAndDay(words.at(1), words.at(2));
    if (const YString &day = words.at(1); !parts && day.endsWith(YChar(u'.')))
        parts = readMonthAndDay(words.at(2), day.left(day.size() - 1));
    const bool isTimeFirst = words.at(3).contains(YChar(u':'));
    const YTime time = readTextTime(words.at(isTimeFirst ? 3 : 4));
    const std::optional<int> year = readInt(words.at(isTimeFirst ? 4 : 3));
    if (!parts || !time.isValid() || !year)
        return {};

    const YDate date(*year, parts->month, parts->day);
    if (words.size() == 5)
        return {date, time};
    const std::optional<yint64> offset = readOffset(words.at(5));
    if (!offset || !date.isValid())
        return {};
    return YDateTime(date, time, Yx::UTC).addMSecs(-*offset).toLocalTime();
}

} // namespace

YDate YDate::fromString(const YString &text, Yx::DateFormat format)
{
    if (text.isEmpty())
        return {};
    if (const std::optional<LocaleForm> form = localeFormOf(format))
        return form->locale.toDate(text, form->type);
    return format == Yx::IsoDateFormat ? readIsoDate(strings::view(text)) : readTextDate(text);
}

YTime YTime::fromString(const YString &text, Yx::DateFormat format)
{
    if (text.isEmpty())
        return {};
    if (const std::optional<LocaleForm> form = localeFormOf(format))
        return form->locale.toTime(text, form->type);
    return readFixedTime(strings::view(text));
}

YDateTime YDateTime::fromString(const YString &text, Yx::DateFormat format)
{
    if (text.isEmpty())
        return {};
    if (const std::optional<LocaleForm> form = localeFormOf(format)) {
        return readWithZoneName(form->locale, YVariant::DateTime, text,
                                form->locale.dateTimeFormat(form->type));
    }
    if (format == Yx::IsoDateFormat)
        return readIsoDateTime(strings::view(text));
    return format == Yx::TextDateFormat ? readTextDateTime(text) : YDateTime();
}

YDate YDate::fromString(const YString &text, const YString &format)
{
    return YLocale::system().toDate(text, format);
}

YTime YTime::fromString(const YString &text, const YString &format)
{
    return YLocale::system().toTime(text, format);
}

YDateTime YDateTime::fromString(const YString &text, const YString &format)
{
    return YLocale::system().toDateTime(text, format);
}

} // namespace Tovrane
