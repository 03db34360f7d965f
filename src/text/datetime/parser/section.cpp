// How the date-time parser reads one field.

#include "text/datetime/parser/fields.h"

#include <tovrane/core/messages.h>

namespace Tovrane {
namespace {

using namespace dates;

/// A field as it was read.
struct ReadField {
    // Invalid is the default, so a result that sets only its length reports a failure.
    Parser::State state = Parser::Invalid;
    int number = 0;
    /// The characters of the input that belong to the field, and what they are to become.
    int length = 0;
    YString corrected = {};
};

// Takes the text by value because findAmPm() rewrites it; the rewritten copy becomes the
// correction.
ReadField readAmPm(const Parser &parser, int index, YString text)
{
    int length = 0;
    const int match = parser.findAmPm(text, index, &length);
    if (match == Parser::NeitherAmNorPm)
        return {.length = length};
    // The number is 0 for AM and 1 for PM. A text that fits both gives 0, but as Intermediate, so
    // it does not count as a finished answer.
    const bool isCertain = match == Parser::IsAm || match == Parser::IsPm;
    const bool isPm = match == Parser::IsPm || match == Parser::MayBePm;
    return {isCertain ? Parser::Acceptable : Parser::Intermediate, isPm, length, text};
}

// Never returns Invalid: an unknown name is Intermediate with number -1 and length 0, which leaves
// the input as it is.
ReadField readName(const Parser &parser, int index, const YString &text, const YDateTime &current)
{
    YString name;
    int length = 0;
    int number = 0;
    if (parser.sectionType(index) == Parser::MonthSection) {
        const YDate minimum = parser.getMinimum().date();
        // In the year of the minimum, the search starts at the minimum's month, so earlier months
        // are not offered.
        const int first = current.date().year() == minimum.year() ? minimum.month() : 1;
        number = parser.findMonth(text.toLower(), first, index, &name, &length);
    } else {
        number = parser.findDay(text.toLower(), Yx::Monday, index, &name, &length);
    }
    // The test for -1 is needed because a search without result has length 0 and an empty name,
    // which would otherwise pass for whole. The correction gives the typed letters the spelling
    // and case of the name.
    const bool isWhole = number != -1 && length == name.size();
    return {isWhole ? Parser::Acceptable : Parser::Intermediate, number, length, name.left(length)};
}

/// Reads a number in the digits of the parser's locale or of the default one.
std::optional<uint> readDigits(const Parser &parser, const YString &text)
{
    for (const YLocale &locale : {parser.locale(), YLocale()}) {
        bool ok = false;
        if (const uint number = locale.toUInt(text, &ok); ok)
            return number;
    }
    return std::nullopt;
}

/// Reads the longest beginning of `text` that is a number the field can have.
std::optional<ReadField> readLongestNumber(const Parser &parser, int index, const YString &text)
{
    const bool countsTo12 = parser.sectionType(index) == Parser::Hour12Section;
    // The wide signed type lets the unsigned number be compared without a change of sign.
    const yint64 highest = countsTo12 ? HoursPerHalfDay : parser.absoluteMax(index);
    const auto wordEnd = std::ranges::find_if(text, &YChar::isSpace);
    // Goes from the longest candidate to the shortest. If the highest value is 31, "45" is refused
    // and "4" is taken with length 1, leaving the "5" unread.
    for (int length = int(wordEnd - text.begin()); length > 0; --length) {
        const YString digits = text.left(length);
        if (const std::optional<uint> number = readDigits(parser, digits);
            number && *number <= highest) {
            // On the twelve-hour clock 12 becomes 0, so that the half of the day can be added to
            // it later.
            return ReadField{Parser::Acceptable,
                             int(countsTo12 ? *number % HoursPerHalfDay : *number), length, digits};
        }
    }
    return std::nullopt;
}

ReadField readNumber(const Parser &parser, int index, const YString &text, const YDateTime &current)
{
    if (text.isEmpty())
        return {Parser::Intermediate};
    const std::optional<ReadField> longest = readLongestNumber(parser, index, text);
    if (!longest) {
        // If the text starts like the separator behind this field, the field was left empty and
        // may still be filled in.
        const bool isLeftOut = parser.separatorTexts.at(index + 1).startsWith(text.at(0));
        return {isLeftOut ? Parser::Intermediate : Parser::Invalid};
    }

    ReadField field = *longest;
    const int maxSize = parser.sectionMaxSize(index);
    const bool isFull = field.length == maxSize;
    const Parser::FieldInfo info = parser.fieldInfo(index);
    // Digits of a fraction count from the left, so missing ones are zeros behind them: with a
    // width of 3, "5" is 500 and "05" is 50. This comes before the comparison with the minimum,
    // which needs the full value.
    if (info & Parser::FractionField) {
        for (int length = field.length; length < maxSize; ++length)
            field.number *= 10;
    }

    // A number that is too small may still grow while there is room. With a minimum of 1 and a
    // width of 2, "0" is Intermediate but "00" is Invalid.
    if (field.number < parser.absoluteMin(index)) {
        field.state = isFull ? Parser::Invalid : Parser::Intermediate;
    } else if (!isFull && (info & Parser::FixedWidthField)) {
        // A short number in a field of fixed width is finished only if the parser may move on. It
        // is then padded on the left, "5" to "05"; otherwise more digits are awaited.
        if (parser.skipToNextSection(index, current, field.corrected))
            field.corrected = field.corrected.rightJustified(maxSize, u'0');
        else
            field.state = Parser::Intermediate;
    }
    return field;
}

ReadField readField(const Parser &parser, int index, const YString &text, const YDateTime &current)
{
    const Parser::SectionNode &node = parser.sectionNode(index);
    if (node.type == Parser::AmPmSection)
        return readAmPm(parser, index, text);
    if (isNamed(node))
        return readName(parser, index, text, current);
    return readNumber(parser, index, text, current);
}

} // namespace

// Returns the field's number or -1, and applies the correction to `text`. `used` then holds the
// length after the correction, so the caller can go on from there.
int YDateTimeParser::parseSection(const YDateTime &current, int index, YString &text, int &cursor,
                                  int position, State &state, int *used) const
{
    // Set before the check, so that the early return also reports Invalid.
    state = Invalid;
    if (const Section type = sectionType(index); type & InternalSections) {
        yWarning("YDateTimeParser::parseSection Internal error (%s %d)",
                 label(*this, type).constData(), index);
        return -1;
    }

    ReadField field = readField(*this, index, text.mid(position, sectionMaxSize(index)), current);
    if (field.state != Invalid) {
        text.replace(position, field.length, field.corrected);
        // Keeps the cursor with the text behind the field: when "5" becomes "05" it moves on by 1.
        cursor += field.corrected.size() - field.length;
        field.length = field.corrected.size();
    }
    state = field.state;
    if (used)
        *used = field.length;
    return state != Invalid ? field.number : -1;
}

} // namespace Tovrane
