/*
 * Judges whether a value that lies below the parser's minimum could still be typed into range. The
 * fields are visited in order, and the first one to give a judgement settles the result for the
 * whole text. A field that looks complete is passed over, as is one whose possible changes do not
 * help; if none decides, the value is invalid. AM/PM and month names are tested by shifting the
 * value, numbers by asking the parser which digits could still follow.
 */
#include "text/datetime/parser/below_minimum.h"

#include "text/datetime/parser/fields.h"

#include <tovrane/core/messages.h>

namespace Tovrane::dates {
namespace {

/// A field gives none when it is of no help but a later one might be.
using Judgement = std::optional<Parser::State>;

class LimitJudge {
public:
    LimitJudge(const Parser &parser, const YDateTime &value, int cursor)
        : m_parser(parser), m_value(value), m_cursor(cursor)
    {}

    Judgement judge(int index, const YString &text) const
    {
        if (!isIncomplete(index, text))
            return std::nullopt;
        const Parser::SectionNode &node = m_parser.sectionNode(index);
        if (node.type == Parser::AmPmSection)
            return judgeAmPm(index, text);
        if (node.type == Parser::MonthSection && isNamed(node))
            return judgeMonthName(index, text);
        return judgeNumber(index, text);
    }

private:
    bool isIncomplete(int index, const YString &text) const
    {
        const Parser::FieldInfo info = m_parser.fieldInfo(index);
        // A numeric field without fixed width may rightly be short, so its length proves nothing;
        // a space still marks it as unfinished.
        const bool mayBeShort = (info & Parser::NumericField) && !(info & Parser::FixedWidthField);
        return (text.size() < m_parser.sectionMaxSize(index) && !mayBeShort)
               || text.contains(YChar(u' '));
    }

    bool isWithinLimits(const YDateTime &value) const
    {
        return value >= m_minimum && value <= m_maximum;
    }

    Judgement judgeAmPm(int index, YString text) const
    {
        const int match = m_parser.findAmPm(text, index);
        if (match == Parser::IsAm || match == Parser::IsPm)
            return Parser::Acceptable;
        if (match == Parser::NeitherAmNorPm)
            return Parser::Invalid;
        // The text could still become either half of the day, so the later one is tried: 01:00
        // becomes 13:00, which satisfies a minimum of 10:00 on that date.
        if (isWithinLimits(m_value.addSecs(SecondsPerDay / 2)))
            return Parser::Intermediate;
        return std::nullopt;
    }

    Judgement judgeMonthName(int index, const YString &text) const
    {
        const int shown = m_value.date().month();
        // Starts behind the month shown, since an earlier one would only move the value further
        // below the minimum. With June shown and "ju" typed, July is tried as one month more.
        for (int month = shown; (month = m_parser.findMonth(text, month + 1, index)) != -1;) {
            if (isWithinLimits(m_value.addMonths(month - shown)))
                return Parser::Intermediate;
        }
        return std::nullopt;
    }

    Judgement judgeNumber(int index, const YString &text) const
    {
        const Parser::SectionNode &node = m_parser.sectionNode(index);
        const bool isTimeField = node.type & Parser::TimeSections;
        // Changing a time of day cannot make up for a different date, so the decision is left to a
        // later field.
        if (isTimeField && m_value.date() != m_minimum.date())
            return std::nullopt;

        // maxChange is compared with milliseconds for a time field and with days for others. A
        // limit 15 days ahead is in reach if the field can change the value by at least 15 days.
        const auto isWithinReach = [&](const YDateTime &limit) {
            const int days = m_value.daysTo(limit);
            if (isTimeField)
                return days <= 0
                       && m_value.time().msecsTo(limit.time()) <= m_parser.maxChange(index);
            return days <= m_parser.maxChange(index);
        };
        if (!isWithinReach(m_minimum))
            return Parser::Invalid;

        const int lowest = m_parser.getDigit(m_minimum, index);
        if (lowest == -1) {
            yWarning("YDateTimeParser::parse Internal error 4 (%s)",
                     label(m_parser, node.type).constData());
            return Parser::Invalid;
        }
        // The maximum bounds the digits only if this field can reach it; otherwise the field's own
        // upper bound applies.
        const int highest = isWithinReach(m_maximum) ? m_parser.getDigit(m_maximum, index)
                                                     : m_parser.absoluteMax(index, m_value);
        const bool canGrow = m_parser.potentialValue(text.simplified(), lowest, highest, index,
                                                     m_value, cursorInField(m_cursor, node, text));
        return canGrow ? Parser::Intermediate : Parser::Invalid;
    }

    const Parser &m_parser;
    const YDateTime m_value;
    const int m_cursor;
    // Initialised from m_parser, which therefore has to be declared before both limits.
    const YDateTime m_minimum = m_parser.getMinimum();
    const YDateTime m_maximum = m_parser.getMaximum();
};

} // namespace

Parser::State judgeBelowMinimum(const Parser &parser, const YDateTime &value,
                                const YStringList &fieldTexts, int cursor)
{
    const LimitJudge judge(parser, value, cursor);
    // The index also selects the parser's section, so the texts must be in section order.
    for (int index = 0; index < fieldTexts.size(); ++index) {
        if (const Judgement judgement = judge.judge(index, fieldTexts.at(index).toLower()))
            return *judgement;
    }
    return Parser::Invalid;
}

} // namespace Tovrane::dates
