/*
 * Reads a text through a freshly set up YDateTimeParser, and deals with the zone letter t before
 * the parser sees the format. Each unquoted t becomes a quoted zone name, so the text has to spell
 * that name out.
 */
#include "text/datetime/locale_reading.h"

#include "text/datetime/format_text.h"
#include "text/datetime/local_zone.h"

#include <tovrane/text/private/date_time_parser.h>

namespace Tovrane::dates {
namespace {

/// Returns `format` with the quoted `name` for each t outside quotes.
YString withZoneName(const YString &format, const YString &name)
{
    strings::Builder result;
    bool isQuoted = false;
    for (const char16_t unit : strings::view(format)) {
        isQuoted ^= unit == Quote;
        // The added quotes make the name literal text; bare, its letters could be taken for
        // fields.
        if (unit == u't' && !isQuoted)
            result.append(Quote + name + Quote);
        else
            result.append(unit);
    }
    return result.take();
}

} // namespace

YDateTime readByFormat(const YLocale &locale, YVariant::Type type, const YString &text,
                       const YString &format)
{
    YDateTimeParser parser(type, YDateTimeParser::ReadingContext);
    parser.parserLocale = locale;
    YDate date;
    YTime time;
    if (!parser.parseFormat(format) || !parser.fromString(text, &date, &time))
        return {};
    // Built from date and time alone, so the value does not record which zone name matched.
    return {date, time};
}

YDateTime readWithZoneName(const YLocale &locale, YVariant::Type type, const YString &text,
                           const YString &format)
{
    if (!hasUnquoted(strings::view(format), u"t"))
        return readByFormat(locale, type, text, format);

    const auto readIn = [&](Clock clock) {
        return readByFormat(locale, type, text, withZoneName(format, zoneName(clock)));
    };
    // The standard name is tried first; the daylight name costs a second parse, made only when the
    // first gives no valid value.
    const YDateTime value = readIn(Clock::LocalStandard);
    return value.isValid() ? value : readIn(Clock::LocalDaylight);
}

} // namespace Tovrane::dates
