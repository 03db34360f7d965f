// How the date-time parser reads a whole text, and makes one value of its fields.

#include "text/datetime/parser/below_minimum.h"
#include "text/datetime/parser/fields.h"

#include <tovrane/core/messages.h>

namespace Tovrane {
namespace {

using namespace dates;

constexpr int Unknown = -1;

/// One run of YDateTimeParser::parse.
class InputRun {
public:
    // The parts start as those of `current`, so whatever the format has no field for keeps its
    // value from there.
    InputRun(const Parser &parser, YString &input, int &cursor, const YDateTime &current)
        : m_parser(parser), m_input(input), m_cursor(cursor), m_current(current), m_parts(current)
    {}

    Parser::StateNode run(bool fixUp)
    {
        if (!readFields(fixUp))
            return {};
        // The order matters: the weekday is worked out in the settled year, and the day is fitted
        // to its month last.
        if (m_state != Parser::Invalid && m_parser.valueType != YVariant::Time) {
            settleYear();
            settleWeekday();
            settleDay();
        }

        YDateTime value;
        if (m_state != Parser::Invalid) {
            settleHour();
            value = YDateTime(m_parts.date(), m_parts.time(), m_parser.valueSpec);
        }
        if (value.isValid())
            checkLimits(value);

        // The text is kept after any padding or rewriting, so that the default displayText() fits
        // the positions in the nodes.
        m_parser.lastText = m_input;
        return {m_input, m_state, m_conflicts, value.toTimeSpec(m_parser.valueSpec)};
    }

private:
    /// Returns false when a field is of no known type.
    bool readFields(bool fixUp)
    {
        const int count = m_parser.nodes.size();
        for (int index = 0; index < count; ++index) {
            readSeparator(index);
            if (m_state == Parser::Invalid)
                return true;
            const int number = readField(index, fixUp);
            if (m_state != Parser::Invalid && !store(index, number))
                return false;
        }
        readSeparator(count);
        if (m_position != m_input.size())
            limitState(Parser::Invalid);
        return true;
    }

    void readSeparator(int index)
    {
        const YString separator = m_parser.separatorTexts.value(index);
        if (m_input.mid(m_position, separator.size()) != separator)
            limitState(Parser::Invalid);
        m_position += separator.size();
    }

    int readField(int index, bool fixUp)
    {
        // Until here the node has its position in the format or in an earlier text. sectionPos()
        // and sectionSize() depend on the new one.
        m_parser.nodes[index].position = m_position;
        Parser::State state = Parser::Invalid;
        int used = 0;
        const int number =
            m_parser.parseSection(m_current, index, m_input, m_cursor, m_position, state, &used);

        const int width = m_parser.nodes.at(index).count;
        // A 5 under mm becomes 05, and `used` grows with it so that the next separator is looked
        // for behind the padded text. The state stays Intermediate.
        if (fixUp && state == Parser::Intermediate && used < width && hasFixedDigits(index)) {
            m_input.replace(m_position, used, YString::number(number).rightJustified(width, u'0'));
            used = width;
        }
        m_fieldTexts.append(m_input.mid(m_position, used));
        m_position += used;
        limitState(state);
        return number;
    }

    bool hasFixedDigits(int index) const
    {
        const Parser::FieldInfo info = m_parser.fieldInfo(index);
        return (info & Parser::NumericField) && (info & Parser::FixedWidthField);
    }

    /// Of two fields of one type that differ, the one being edited wins, else the first.
    bool store(int index, int number)
    {
        const Parser::Section type = m_parser.sectionType(index);
        int *const slot = slotOf(type);
        if (!slot) {
            yWarning("YDateTimeParser::parse Internal error (%s)",
                     label(m_parser, type).constData());
            yWarning("YDateTimeParser::parse Internal error 2");
            return false;
        }
        // A day of 0, or one not known, counts as 1, so Unknown never gets past here for this
        // field.
        if (type == Parser::DaySection)
            number = std::max(number, 1);

        // It takes two fields of one type to differ. If 12 is followed by 15, the conflict is
        // noted and 12 stays, unless the second field is the current one.
        const bool differs = isGiven(type) && *slot != number;
        m_conflicts |= differs;
        if (number != Unknown && (!differs || index == m_parser.currentSection))
            *slot = number;
        m_given |= type;
        return true;
    }

    int *slotOf(Parser::Section type)
    {
        // These have slots of their own because editedBy() would hand out the whole hour, year or
        // day, which a mere part of it must not overwrite before the settling.
        switch (type) {
        case Parser::AmPmSection:
            return &m_halfDay;
        case Parser::Hour12Section:
            return &m_hourOfHalfDay;
        case Parser::YearSection2Digits:
            return &m_yearOfCentury;
        case Parser::DayOfWeekSection:
            return &m_weekday;
        default:
            return m_parts.editedBy(type);
        }
    }

    void settleYear()
    {
        // For 24 typed with a `current` in 1900, the year becomes 1900 + 24 = 1924. If a full year
        // of 2021 is given too, that is a conflict, and 2021 stays unless the two-digit field is
        // being edited, which makes it 2024.
        if (!isGiven(Parser::YearSection2Digits)
            || m_yearOfCentury == m_parts.year % YearsPerCentury)
            return;
        m_conflicts |= isGiven(Parser::YearSection);
        if (!isGiven(Parser::YearSection) || editedType() == Parser::YearSection2Digits)
            m_parts.year = centuryOf(m_parts.year) + m_yearOfCentury;
    }

    /// Moves the day, within its month, to a weekday that was given.
    void settleWeekday()
    {
        if (m_state != Parser::Acceptable || !isGiven(Parser::DayOfWeekSection))
            return;
        const YDate date = m_parts.date();
        const int difference = m_weekday - date.dayOfWeek();
        if (difference == 0)
            return;

        m_conflicts |= isGiven(Parser::DaySection);
        if (editedType() != Parser::DayOfWeekSection && m_parser.currentSection != Parser::NoIndex)
            return;
        // The difference is at most 6 days either way, so one week brings the day back into its
        // month. From Wednesday the 2nd to a Monday it is 1 - 3 = -2, which gives 0 and then 7.
        m_parts.day += difference;
        if (m_parts.day < 1)
            m_parts.day += DaysPerWeek;
        else if (m_parts.day > date.daysInMonth())
            m_parts.day -= DaysPerWeek;
    }

    /// Brings back the day last typed, and deals with a day that the month lacks.
    void settleDay()
    {
        int &remembered = m_parser.rememberedDay;
        bool needsFixing = false;
        if (isDayField(editedType())) {
            remembered = m_parts.day;
        } else if (remembered > m_parts.day) {
            m_parts.day = remembered;
            needsFixing = true;
        }

        const YDate firstOfMonth(m_parts.year, m_parts.month, 1);
        if (!m_parts.date().isValid()) {
            if (m_parts.day <= LongestMonth)
                remembered = m_parts.day;
            // Days up to 28 exist in every month, so only a larger one can be put right by fitting
            // it, and only if the year and month are valid themselves.
            needsFixing |= m_parts.day > ShortestMonth && firstOfMonth.isValid();
        }
        if (!needsFixing)
            return;

        // While editing with fixDay, 31 in February 2023 becomes 28 in both value and text.
        // Otherwise the state is limited to Intermediate, which for a text read once means
        // Invalid.
        if (isEditing() && m_state == Parser::Acceptable && m_parser.fixDay) {
            m_parts.day = std::min(m_parts.day, firstOfMonth.daysInMonth());
            rewriteDayFields();
        } else {
            limitState(Parser::Intermediate);
        }
    }

    void rewriteDayFields()
    {
        const YLocale locale = m_parser.locale();
        int shift = 0;
        for (int index = 0; index < m_parser.nodes.size(); ++index) {
            Parser::SectionNode &node = m_parser.nodes[index];
            // Each node moves by what the fields before it have gained or lost, even if it is not
            // rewritten itself. Friday in place of Thursday makes the shift 6 - 8 = -2.
            node.position += shift;
            if (!isDayField(node.type))
                continue;
            const YString text = isNamed(node) ? nameOf(locale, node, m_parts.date().dayOfWeek())
                                               : locale.toString(m_parts.day);
            const int oldSize = std::exchange(m_fieldTexts[index], text).size();
            m_input.replace(node.position, oldSize, text);
            shift += text.size() - oldSize;
        }
    }

    /// An hour out of 24 holds; an hour out of 12 and AM or PM must then agree with it.
    void settleHour()
    {
        // For hour 15, an AM or a 12-hour number other than 3 is a conflict, and 15 stays.
        if (isGiven(Parser::Hour24Section)) {
            m_conflicts |=
                isGiven(Parser::AmPmSection) && m_halfDay != m_parts.hour / HoursPerHalfDay;
            m_conflicts |=
                isGiven(Parser::Hour12Section) && m_hourOfHalfDay != m_parts.hour % HoursPerHalfDay;
        } else if (isGiven(Parser::Hour12Section) || isGiven(Parser::AmPmSection)) {
            // PM and 3 make 1 * 12 + 3 = 15. The number has to be from 0 to 11 here, as 12 with PM
            // would make 24. A field that is missing counts as 0, so PM alone gives 12.
            m_parts.hour = m_halfDay * HoursPerHalfDay + m_hourOfHalfDay;
        }
    }

    void checkLimits(const YDateTime &value)
    {
        // A text read once is held against the last day alone, not against getMinimum() and
        // getMaximum().
        if (!isEditing()) {
            if (dayNumberOf(value.date()) > LastParsedDay)
                m_state = Parser::Invalid;
        } else if (value < m_parser.getMinimum()) {
            m_state = judgeBelowMinimum(m_parser, value, m_fieldTexts, m_cursor);
        } else if (value > m_parser.getMaximum()) {
            m_state = Parser::Invalid;
        }
    }

    /// Nothing more will be typed into a text that is read once, so there intermediate is invalid.
    void limitState(Parser::State state)
    {
        if (state == Parser::Intermediate && !isEditing())
            state = Parser::Invalid;
        // The states rise from Invalid to Acceptable, so the minimum lets one bad field decide,
        // and later fields cannot raise the state again.
        m_state = std::min(m_state, state);
    }

    bool isEditing() const { return m_parser.parseContext == Parser::EditingContext; }
    bool isGiven(Parser::Section type) const { return m_given & type; }
    Parser::Section editedType() const { return m_parser.sectionType(m_parser.currentSection); }

    const Parser &m_parser;
    YString &m_input;
    int &m_cursor;
    const YDateTime m_current;

    int m_position = 0;
    YStringList m_fieldTexts;
    Parser::State m_state = Parser::Acceptable;
    bool m_conflicts = false;

    Parser::Sections m_given;
    Parts m_parts;
    // The fields that say a part in another way.
    int m_yearOfCentury = 0;
    // Reads m_current, so that has to stay declared above.
    int m_weekday = m_current.date().dayOfWeek();
    int m_halfDay = 0;
    int m_hourOfHalfDay = 0;
};

} // namespace

// Though const, this changes the parser: the nodes' positions, the remembered day and the last
// text. Two threads must not parse with one parser at the same time.
YDateTimeParser::StateNode YDateTimeParser::parse(YString &input, int &cursor,
                                                  const YDateTime &current, bool fixUp) const
{
    return InputRun(*this, input, cursor, current).run(fixUp);
}

bool YDateTimeParser::fromString(const YString &text, YDate *date, YTime *time) const
{
    YString input = text;
    int cursor = -1;
    rememberedDay = Unknown; // An earlier text has no say in this one.
    // This date supplies what the format lacks: 03-05 under MM-dd gives 5 March 1900.
    const StateNode result = parse(input, cursor, YDateTime(YDate(1900, 1, 1)), false);
    if (result.state != Acceptable || result.conflicts)
        return false;

    // A null `place` means that the part is not wanted, and then its validity does not count. An
    // invalid part is not written.
    const auto deliver = [](auto part, auto *place) {
        if (place && part.isValid())
            *place = part;
        return !place || part.isValid();
    };
    return deliver(result.value.time(), time) && deliver(result.value.date(), date);
}

} // namespace Tovrane
