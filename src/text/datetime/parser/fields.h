// What the parts of the date-time parser know about the types of fields.

#pragma once

#include <tovrane/text/private/date_time_parser.h>

#include "text/datetime/calendar.h"
#include "text/datetime/format_text.h"

namespace Tovrane::dates {

using Parser = YDateTimeParser;

constexpr int LongestMonth = 31;
constexpr int ShortestMonth = 28;

/// The day numbers of 0100-01-01 and 7999-12-31.
constexpr int FirstParsedDay = 1'757'583;
constexpr int LastParsedDay = 4'642'999;

/// Returns whether the field is a month or a weekday that is written by its name.
inline bool isNamed(const Parser::SectionNode &node)
{
    return (node.type == Parser::MonthSection || node.type == Parser::DayOfWeekSection)
           && node.count >= ShortNameLetters;
}

/// Returns whether editing the field changes the day.
inline bool isDayField(Parser::Section type)
{
    return type == Parser::DaySection || type == Parser::DayOfWeekSection;
}

/// Return how many names there are for months or else for weekdays, and one of them.
inline int nameCount(Parser::Section type)
{
    return type == Parser::MonthSection ? MonthsPerYear : DaysPerWeek;
}

inline YString nameOf(const YLocale &locale, const Parser::SectionNode &node, int number)
{
    const YLocale::FormatType form = nameFormOf(node.count);
    return node.type == Parser::MonthSection ? locale.monthName(number, form)
                                             : locale.dayName(number, form);
}

inline int centuryOf(int year)
{
    return year - year % YearsPerCentury;
}

/// Returns where the cursor is in a field's text, or -1 when it is outside.
inline int cursorInField(int cursor, const Parser::SectionNode &node, const YString &text)
{
    const int offset = cursor - node.position;
    return cursor >= 0 && offset >= 0 && offset < text.size() ? offset : -1;
}

/// The numbers of a date-time, which need not make a valid one.
struct Parts {
    explicit Parts(const YDateTime &value);

    YDate date() const { return {year, month, day}; }
    YTime time() const { return {hour, minute, second, msec}; }

    /// Returns the number that editing a field of that type changes, or null when there is none.
    int *editedBy(Parser::Section type);

    int year, month, day;
    int hour, minute, second, msec;
};

/// The name of a type, for a warning.
inline YByteArray label(const Parser &parser, int type)
{
    return parser.sectionName(type).toLatin1();
}

} // namespace Tovrane::dates
