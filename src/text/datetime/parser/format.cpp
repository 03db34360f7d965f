// The date-time parser's defaults, and its analysis of a format string.

#include "text/datetime/parser/fields.h"

namespace Tovrane {
namespace {

using namespace dates;
using strings::View;

struct Field {
    Parser::Section type = Parser::NoSection;
    int count = 0;
    /// The units that the field has in the format.
    int length = count;
};

/// Returns the field that `format` begins with, if any.
Field fieldAt(View format)
{
    const int run = runLength(format, LongNameLetters);
    switch (format.front()) {
    case u'h':
        return {Parser::Hour12Section, std::min(run, 2)};
    case u'H':
        return {Parser::Hour24Section, std::min(run, 2)};
    case u'm':
        return {Parser::MinuteSection, std::min(run, 2)};
    case u's':
        return {Parser::SecondSection, std::min(run, 2)};
    case u'z':
        return {Parser::MSecSection, run >= 3 ? 3 : 1};
    case u'A':
        return {Parser::AmPmSection, 1, amPmLength(format)};
    case u'a':
        return {Parser::AmPmSection, 0, amPmLength(format)};
    case u'd':
        return {run >= ShortNameLetters ? Parser::DayOfWeekSection : Parser::DaySection, run};
    case u'M':
        return {Parser::MonthSection, run};
    case u'y':
        if (run == 4)
            return {Parser::YearSection, 4};
        return run > 1 ? Field{Parser::YearSection2Digits, 2} : Field();
    default:
        return {};
    }
}

/// Returns the mask of the fields that a value of `type` has.
int sectionsOf(YVariant::Type type)
{
    if (type == YVariant::Date)
        return Parser::DateSections;
    if (type == YVariant::Time)
        return Parser::TimeSections;
    return int(Parser::DateSections) | int(Parser::TimeSections);
}

struct Layout {
    YVector<Parser::SectionNode> nodes;
    YStringList separators;
};

Layout layoutOf(View format, int wantedSections)
{
    // Where no text stands between fields, the separator is empty, not null.
    const YString none = YLatin1String("");
    Layout layout;
    YString literal = none;
    bool isQuoted = false;
    int quotes = 0;
    for (int i = 0; i < std::ssize(format);) {
        const Field field = isQuoted ? Field() : fieldAt(format.substr(i));
        if (field.type & wantedSections) {
            layout.separators.append(std::exchange(literal, none));
            layout.nodes.append(Parser::SectionNode{field.type, i - quotes, field.count});
            i += field.length;
            continue;
        }

        // Two quotes stand for one, inside quoted text and outside it, as the writers have them;
        // so does a backslash and a quote inside quoted text. Any other quote starts or ends it.
        const char16_t unit = format[i++];
        if (unit != Quote) {
            literal.append(YChar(unit));
            continue;
        }
        ++quotes;
        if (isQuoted && format[i - 2] == u'\\') {
            literal[literal.size() - 1] = YChar(Quote);
        } else if (i < std::ssize(format) && format[i] == Quote) {
            literal.append(YChar(Quote));
            ++i;
        } else {
            isQuoted = !isQuoted;
        }
    }
    layout.separators.append(literal);
    return layout;
}

} // namespace

YDateTimeParser::YDateTimeParser(YVariant::Type type, Context context)
    : valueType(type), parseContext(context)
{}

YDateTimeParser::~YDateTimeParser() = default;

YDateTime YDateTimeParser::getMinimum() const
{
    return {YDate::fromJulianDay(FirstParsedDay), midnight(), valueSpec};
}

YDateTime YDateTimeParser::getMaximum() const
{
    return {YDate::fromJulianDay(LastParsedDay), midnight().addMSecs(-1), valueSpec};
}

int YDateTimeParser::cursorPosition() const
{
    return -1;
}

YString YDateTimeParser::displayText() const
{
    return lastText;
}

YString YDateTimeParser::getAmPmText(AmPm which, Case letterCase) const
{
    if (letterCase == UpperCase)
        return YLatin1String(which == AmText ? "AM" : "PM");
    return YLatin1String(which == AmText ? "am" : "pm");
}

YLocale YDateTimeParser::locale() const
{
    return parserLocale;
}

bool YDateTimeParser::parseFormat(const YString &format)
{
    if (format == formatText && !format.isEmpty())
        return true;
    Layout layout = layoutOf(strings::view(format), sectionsOf(valueType));
    if (layout.nodes.isEmpty() && parseContext == EditingContext)
        return false;

    formatText = format;
    separatorTexts = std::move(layout.separators);
    nodes = std::move(layout.nodes);

    const bool hasAmPm = std::ranges::count(nodes, AmPmSection, &SectionNode::type) > 0;
    displayedSections = {};
    for (SectionNode &node : nodes) {
        if (node.type == Hour12Section && !hasAmPm)
            node.type = Hour24Section;
        displayedSections |= node.type;
    }
    return true;
}

} // namespace Tovrane
