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

bool isDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

/// Reads a number of ASCII digits alone.
std::optional<int> readDigits(View text)
{
    if (text.empty() || text.size() > std::numeric_limits<int>::digits10
        || !std::ranges::all_of(text, isDigit))
        return std::nullopt;
    int value = 0;
    for (const char16_t unit : text)
        value = value * 10 + (unit - u'0');
    return value;
}

std::optional<int> readInt(View text)
{
    // Plain digits, by far the usual case, need no string and no locale.
    if (const std::optional<int> value = readDigits(text))
        return value;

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

View withoutSpaceAtTheEnd(View text)
{
    while (!text.empty() && strings::isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

/// A time of day that begins a text, and what follows it.
struct TimeAndRest {
    YTime time;
    View rest;
    bool hasFraction;

    /// Returns whether the time ends the text. One character other than a fraction may stand
    /// behind the seconds, unread, so that a time alone reads "13:05:07Z" as 13:05:07.
    bool isAlone() const { return rest.empty() || (rest.size() == 1 && !hasFraction); }
};

/// Reads "hh:mm:ss" with any separators, and a fraction behind "." or "," of which the first four
/// digits count.
std::optional<TimeAndRest> readFixedTime(View text)
{
    const std::optional<int> hour = readInt(slice(text, 0, 2));
    const std::optional<int> minute = readInt(slice(text, 3, 2));
    const std::optional<int> second = readInt(slice(text, 6, 2));
    View rest = slice(text, 8);
    View fraction;
    if (rest.size() > 1 && (rest.front() == u'.' || rest.front() == u',') && isDigit(rest[1])) {
        rest.remove_prefix(1);
        fraction = rest.substr(0, std::ranges::find_if_not(rest, isDigit) - rest.begin());
        rest.remove_prefix(fraction.size());
    }
    const std::optional<int> msec = readMSecs(slice(fraction, 0, 4));
    if (!hour || !minute || !second || !msec)
        return std::nullopt;
    const YTime time(*hour, *minute, *second, *msec);
    if (!time.isValid())
        return std::nullopt;
    return TimeAndRest{time, rest, !fraction.empty()};
}

/// Reads a time alone, which has no offset to read.
YTime readTimeAlone(View text)
{
    const std::optional<TimeAndRest> time = readFixedTime(withoutSpaceAtTheEnd(text));
    return time && time->isAlone() ? time->time : YTime();
}

/// Reads "Z", "+hh:mm", "+hhmm" or "+hh" (or "-") as the seconds east of UTC.
std::optional<int> readUtcOffset(View text)
{
    if (text == u"Z" || text == u"z")
        return 0;
    constexpr std::size_t signed2Digits = 3;
    const bool hasColon = text.size() == signed2Digits + 3 && text[signed2Digits] == u':';
    if (text.size() != signed2Digits && text.size() != signed2Digits + 2 && !hasColon)
        return std::nullopt;
    if (text.front() != u'+' && text.front() != u'-')
        return std::nullopt;

    const std::optional<int> hours = readDigits(text.substr(1, 2));
    const std::optional<int> minutes =
        text.size() == signed2Digits ? 0 : readDigits(text.substr(signed2Digits + hasColon));
    if (!hours || !minutes || *hours >= HoursPerDay || *minutes >= MinutesPerHour)
        return std::nullopt;
    const int seconds = (*hours * MinutesPerHour + *minutes) * SecondsPerMinute;
    return text.front() == u'-' ? -seconds : seconds;
}

/// Reads "yyyy-MM-dd".
YDate readIsoDate(View text)
{
    return {readInt(slice(text, 0, 4)).value_or(0), readInt(slice(text, 5, 2)).value_or(0),
            readInt(slice(text, 8, 2)).value_or(0)};
}

/// Returns the value at `utcOffset` seconds east of UTC, or in local time.
YDateTime onClock(YDate date, YTime time, std::optional<int> utcOffset)
{
    YDateTime value(date, time);
    if (utcOffset)
        value.setUtcOffset(*utcOffset);
    return value;
}

/// Reads "yyyy-MM-dd", then "Thh:mm:ss" with a fraction, and an offset behind either.
YDateTime readIsoDateTime(View text)
{
    constexpr std::size_t dateLength = 10;
    text = withoutSpaceAtTheEnd(text);
    const YDate date = readIsoDate(text);
    if (text.size() == dateLength)
        return YDateTime(date);
    if (const std::optional<int> utcOffset = readUtcOffset(slice(text, dateLength)))
        return onClock(date, midnight(), utcOffset);

    const View timeText = slice(text, dateLength + 1);
    if (timeText.empty())
        return YDateTime(date);
    const std::optional<TimeAndRest> time = readFixedTime(timeText);
    if (!time)
        return {};
    const std::optional<int> utcOffset = readUtcOffset(time->rest);
    if (!utcOffset && !time->isAlone())
        return {};
    return onClock(date, time->time, utcOffset);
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
    return readTimeAlone(strings::view(text));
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
