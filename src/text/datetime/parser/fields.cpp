// The date-time parser's queries on its fields.

#include "text/datetime/parser/fields.h"

#include <tovrane/core/messages.h>

namespace Tovrane {

using namespace dates;

namespace {

// Answers a query that has no result, and in a node's `position` or the table's `maxChange` marks
// a value that is not set.
constexpr int None = -1;

// One row per type of field. `part` points to the member of Parts that such a field edits, so
// getDigit() and setDigit() need no switch over the types.
struct FieldType {
    Parser::Section type;
    const char *name;
    char letter;
    int digits;
    int lowest;
    int highest;
    // In milliseconds for the time fields, so 59'000 is 59 seconds, and in days for the date
    // fields.
    int maxChange;
    int Parts::*part;
};

#define FIELD(type) Parser::type, #type
// clang-format off
constexpr FieldType fieldTypes[] = {
    {FIELD(AmPmSection),        'a', 0, 0,    1,        None, &Parts::hour},
    {FIELD(MSecSection),        'z', 3, 0,  999,         999, &Parts::msec},
    {FIELD(SecondSection),      's', 2, 0,   59,      59'000, &Parts::second},
    {FIELD(MinuteSection),      'm', 2, 0,   59,   3'540'000, &Parts::minute},
    {FIELD(Hour12Section),      'h', 2, 0,   23, 212'400'000, &Parts::hour},
    {FIELD(Hour24Section),      'H', 2, 0,   23, 212'400'000, &Parts::hour},
    {FIELD(DaySection),         'd', 2, 1,   31,          30, &Parts::day},
    {FIELD(MonthSection),       'M', 2, 1,   12,         334, &Parts::month},
    {FIELD(YearSection),        'y', 4, 0, 9999,   3'649'635, &Parts::year},
    {FIELD(YearSection2Digits), 'y', 2, 0, 9999,      36'500, &Parts::year},
    {FIELD(DayOfWeekSection),   'd', 2, 1,   31,           7, &Parts::day},
};
// clang-format on

constexpr std::pair<Parser::Section, const char *> specialTypes[] = {
    {FIELD(NoSection)}, {FIELD(FirstSection)}, {FIELD(LastSection)}};
#undef FIELD

const FieldType *findFieldType(int type)
{
    const auto found = std::ranges::find(fieldTypes, Parser::Section(type), &FieldType::type);
    return found != std::end(fieldTypes) ? found : nullptr;
}

/// Returns the name of a type that stands for no field, or null.
const char *specialName(int type)
{
    for (const auto &[special, name] : specialTypes) {
        if (special == type)
            return name;
    }
    return nullptr;
}

bool isField(const Parser &parser, int index)
{
    return index >= 0 && index < parser.nodes.size();
}

int amPmSize(const Parser &parser)
{
    // The shortest of the four texts decides, and 4 is the most that this can give. With the
    // default AM, PM, am and pm the result is 2.
    int size = 4;
    for (const Parser::AmPm which : {Parser::AmText, Parser::PmText}) {
        for (const Parser::Case letterCase : {Parser::UpperCase, Parser::LowerCase})
            size = std::min(size, parser.getAmPmText(which, letterCase).size());
    }
    return size;
}

int longestName(const YLocale &locale, const Parser::SectionNode &node)
{
    int size = 0;
    for (int number = 1; number <= nameCount(node.type); ++number)
        size = std::max(size, nameOf(locale, node, number).size());
    return size;
}

YByteArray textOf(const YDateTime &value)
{
    return value.toString().toLocal8Bit();
}

} // namespace

Parts::Parts(const YDateTime &value)
    : hour(value.time().hour()), minute(value.time().minute()), second(value.time().second()),
      msec(value.time().msec())
{
    value.date().getDate(&year, &month, &day);
}

// The pointer leads into this object, so writing through it changes what date() and time() return,
// and it must not outlive the object. AM/PM and both kinds of hour share `hour`, a weekday shares
// `day`, and a two-digit year shares the whole `year`.
int *Parts::editedBy(Parser::Section type)
{
    const FieldType *const field = findFieldType(type);
    return field ? &(this->*field->part) : nullptr;
}

// The reference leads into the parser itself. parseFormat() replaces `nodes`, so do not keep one
// across that call.
const YDateTimeParser::SectionNode &YDateTimeParser::sectionNode(int index) const
{
    if (isField(*this, index))
        return nodes.at(index);
    if (index == FirstIndex)
        return firstNode;
    if (index == LastIndex)
        return lastNode;
    if (index != NoIndex)
        yWarning("YDateTimeParser::sectionNode() Internal error (%d)", index);
    return noneNode;
}

int YDateTimeParser::sectionPos(const SectionNode &node) const
{
    if (node.type == FirstSection)
        return 0;
    if (node.type == LastSection)
        return displayText().size() - 1;
    if (node.position == None) {
        yWarning("YDateTimeParser::sectionPos Internal error (%s)",
                 label(*this, node.type).constData());
    }
    return node.position;
}

int YDateTimeParser::sectionSize(int index) const
{
    if (index < 0)
        return 0;
    if (!isField(*this, index)) {
        yWarning("YDateTimeParser::sectionSize Internal error (%d)", index);
        return None;
    }
    // A field reaches to the next one, less the separator between them. For 12:30 under hh:mm, the
    // hour has 3 - 1 - 0 = 2 units and the minute, with an empty last separator, 5 - 0 - 3 = 2.
    // This needs one separator more than there are fields, and positions that belong to the text
    // now shown.
    const int next = isField(*this, index + 1) ? sectionPos(index + 1) : displayText().size();
    return next - separatorTexts.at(index + 1).size() - sectionPos(index);
}

int YDateTimeParser::sectionMaxSize(int index) const
{
    const SectionNode &node = sectionNode(index);
    return sectionMaxSize(node.type, node.count);
}

int YDateTimeParser::sectionMaxSize(Section type, int count) const
{
    // AM/PM and names must come before the table, whose digits would give them 0 and 2.
    if (type == AmPmSection)
        return amPmSize(*this);
    if (const SectionNode node = {.type = type, .count = count}; isNamed(node))
        return longestName(locale(), node);
    if (const FieldType *field = findFieldType(type))
        return field->digits;
    if (specialName(type))
        return 0;
    if (type > NoSection) {
        yWarning("YDateTimeParser::sectionMaxSize: Invalid section %s",
                 label(*this, type).constData());
    }
    return None;
}

YString YDateTimeParser::sectionText(int index) const
{
    const SectionNode &node = sectionNode(index);
    return specialName(node.type) ? YString() : sectionText(displayText(), index, node.position);
}

YString YDateTimeParser::sectionText(const YString &text, int index, int position) const
{
    // The length is measured in displayText(), whatever `text` is, so the field must have the same
    // size in both.
    return specialName(sectionType(index)) ? YString() : text.mid(position, sectionSize(index));
}

YString YDateTimeParser::sectionFormat(int index) const
{
    const SectionNode &node = sectionNode(index);
    return sectionFormat(node.type, node.count);
}

YString YDateTimeParser::sectionFormat(Section type, int count) const
{
    // The count tells the letter's case here, not a length: fieldAt() gives 1 for A and 0 for a.
    if (type == AmPmSection)
        return YLatin1String(count == 1 ? "AP" : "ap");
    if (const FieldType *field = findFieldType(type))
        return YString(count, YChar::fromLatin1(field->letter));
    yWarning("YDateTimeParser::sectionFormat Internal error (%s)", label(*this, type).constData());
    return {};
}

// Takes any number and gives no warning itself, because label() calls it while another query is
// writing one.
YString YDateTimeParser::sectionName(int section) const
{
    if (const FieldType *field = findFieldType(section))
        return YLatin1String(field->name);
    if (const char *name = specialName(section))
        return YLatin1String(name);
    return YString::fromLatin1("Unknown section ") + YString::number(section);
}

YString YDateTimeParser::stateName(int state) const
{
    // Indexed by state, so the order has to be that of the enumerators, from Invalid as 0.
    static constexpr const char *names[] = {"Invalid", "Intermediate", "Acceptable"};
    if (state >= Invalid && state <= Acceptable)
        return YLatin1String(names[state]);
    return YString::fromLatin1("Unknown state ") + YString::number(state);
}

YDateTimeParser::FieldInfo YDateTimeParser::fieldInfo(int index) const
{
    const SectionNode &node = sectionNode(index);
    if (!findFieldType(node.type)) {
        yWarning("YDateTimeParser::fieldInfo Internal error 2 (%d %s %d)", index,
                 label(*this, node.type).constData(), node.count);
        return {};
    }
    // These have a fixed width without being numeric, so readField() does not pad them with zeros.
    if (node.type == AmPmSection
        || (node.type == DayOfWeekSection && node.count == ShortNameLetters))
        return FixedWidthField;
    if (node.type == DayOfWeekSection || isNamed(node))
        return {};

    FieldInfo info = NumericField;
    if (node.count != 1)
        info |= FixedWidthField;
    if (node.type != YearSection)
        info |= PartialInputField;
    if (node.type == MSecSection)
        info |= FractionField;
    return info;
}

int YDateTimeParser::absoluteMin(int index) const
{
    const Section type = sectionType(index);
    if (const FieldType *field = findFieldType(type))
        return field->lowest;
    yWarning("YDateTimeParser::absoluteMin() Internal error (%s, %0x)",
             label(*this, type).constData(), type);
    return None;
}

int YDateTimeParser::absoluteMax(int index, const YDateTime &current) const
{
    const Section type = sectionType(index);
    // A valid `current` gives its own month's length, 29 for February 2024; otherwise the table's
    // 31 holds. This covers a weekday too, since it is edited as a day of the month.
    if (isDayField(type) && current.isValid())
        return current.date().daysInMonth();
    if (const FieldType *field = findFieldType(type))
        return field->highest;
    yWarning("YDateTimeParser::absoluteMax() Internal error (%s)", label(*this, type).constData());
    return None;
}

int YDateTimeParser::maxChange(int index) const
{
    const Section type = sectionType(index);
    if (const FieldType *field = findFieldType(type); field && field->maxChange != None)
        return field->maxChange;
    yWarning("YDateTimeParser::maxChange() Internal error (%s)", label(*this, type).constData());
    return None;
}

int YDateTimeParser::getDigit(const YDateTime &value, int index) const
{
    if (!isField(*this, index)) {
        yWarning("YDateTimeParser::getDigit() Internal error (%s %d)", textOf(value).constData(),
                 index);
        return None;
    }
    const Section type = sectionType(index);
    Parts parts(value);
    // An hour field of either kind gives the hour from 0 to 23, and a two-digit year gives the
    // whole year. Only AM/PM is converted: 15 / 12 is 1, for PM.
    if (const int *number = parts.editedBy(type))
        return type == AmPmSection ? *number / HoursPerHalfDay : *number;
    yWarning("YDateTimeParser::getDigit() Internal error 2 (%s %d)", textOf(value).constData(),
             index);
    return None;
}

// Works on a copy of the parts and assigns `value` at the end, so a false result leaves it as it
// was.
bool YDateTimeParser::setDigit(YDateTime &value, int index, int number) const
{
    if (!isField(*this, index)) {
        yWarning("YDateTimeParser::setDigit() Internal error (%s %d %d)", textOf(value).constData(),
                 index, number);
        return false;
    }
    const Section type = sectionType(index);
    Parts parts(value);
    int *const part = parts.editedBy(type);
    if (!part) {
        yWarning("YDateTimeParser::setDigit() Internal error (%s)", label(*this, type).constData());
        return false;
    }

    // Moves the hour between the halves of the day: for 15, a number of 0 gives 3, and any other
    // number gives 15.
    if (type == AmPmSection)
        number = parts.hour % HoursPerHalfDay + (number != 0 ? HoursPerHalfDay : 0);
    *part = number;
    // After a change of month or year, the day goes back towards the remembered one as far as the
    // month allows. From 31 January to February 2023 it becomes 28, and on to March, with 31
    // remembered, it is 31 again. A day that is set directly is not fitted, so 31 in April fails
    // the check below.
    if (!isDayField(type)) {
        const int lastDay = YDate(parts.year, parts.month, 1).daysInMonth();
        parts.day = std::min(std::max(parts.day, rememberedDay), lastDay);
    }
    if (!parts.date().isValid() || !parts.time().isValid())
        return false;
    value = YDateTime(parts.date(), parts.time(), valueSpec);
    return true;
}

} // namespace Tovrane
