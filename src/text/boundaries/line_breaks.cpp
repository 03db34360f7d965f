// The places where a line may or must be broken.

#include "core/unicode/tables.h"
#include "text/boundaries/analysis.h"

namespace Tovrane::boundaries {
namespace {

using YUnicodeTables::LineBreakClass;
using enum LineBreakClass;

/// Resolves the classes that have no rules (LB1). With no dictionary to find the words of Thai and
/// its neighbours, a run of their letters is not broken.
LineBreakClass classOf(uint codePoint)
{
    const YUnicodeTables::Properties &properties = unicode::propertiesOf(codePoint);
    if (!isIn(properties.lineBreakClass, SA, SG))
        return properties.lineBreakClass;
    const auto category = YChar::Category(properties.category);
    return isIn(category, YChar::NonspacingMark, YChar::SpacingMark) ? CM : AL;
}

/// Returns whether two characters stay together even with spaces between them.
bool holdsAcrossSpaces(LineBreakClass before, LineBreakClass after)
{
    return isIn(after, WJ, CL, EX, IS, SY)   // LB11, LB13
           || before == OP                   // LB14
           || (before == QU && after == OP)  // LB15
           || (before == CL && after == NS)  // LB16
           || (before == B2 && after == B2); // LB17
}

bool isOneNumber(LineBreakClass before, LineBreakClass after) // LB25
{
    return (isIn(before, CL, NU) && isIn(after, PO, PR))
           || (isIn(before, PO, PR) && isIn(after, OP, NU))
           || (isIn(before, HY, IS, NU, SY) && after == NU);
}

bool isOneKoreanSyllable(LineBreakClass before, LineBreakClass after) // LB26
{
    return (before == JL && isIn(after, JL, JV, H2, H3))
           || (isIn(before, JV, H2) && isIn(after, JV, JT))
           || (isIn(before, JT, H3) && after == JT);
}

/// Apart from the above, Korean syllables behave like ideographs (LB27).
bool isIdeographic(LineBreakClass c)
{
    return isIn(c, ID, JL, JV, JT, H2, H3);
}

/// Returns whether two characters stay together when nothing is between them.
bool holdsWhenAdjacent(LineBreakClass before, LineBreakClass after)
{
    return isIn(before, WJ, GL, QU, BB) || isIn(after, GL, QU, BA, HY, NS) // LB11, 12, 19, 21
           || (isIn(before, AL, IN_, NU) && after == IN_)                  // LB22
           || (isIdeographic(before) && isIn(after, IN_, PO))              // LB22, LB23
           || (before == PR && isIdeographic(after))                       // LB24
           || (isIn(before, AL, NU, CL) && isIn(after, AL, NU))            // LB23, LB28, LB30
           || (isIn(before, PR, PO, IS) && after == AL)                    // LB24, LB29
           || (isIn(before, AL, NU) && after == OP)                        // LB30
           || isOneNumber(before, after) || isOneKoreanSyllable(before, after);
}

/// What the rules need to know of the text so far.
class Context {
public:
    /// Returns the kind of break before a character, and moves past it.
    HB_CharAttributes::LineBreak advance(LineBreakClass next)
    {
        if (next == CM) {
            if (!isIn(m_last, BK, CR, LF, SP, ZW))
                return HB_CharAttributes::NoBreak; // LB9
            next = AL;                             // LB10
        }
        const HB_CharAttributes::LineBreak kind = breakBefore(next);
        m_last = next;
        if (next != SP)
            m_lastBeforeSpaces = next;
        return kind;
    }

private:
    HB_CharAttributes::LineBreak breakBefore(LineBreakClass next) const
    {
        if (isIn(m_last, BK, LF) || (m_last == CR && next != LF))
            return HB_CharAttributes::BreakForced; // LB4, LB5
        return mayBreakBefore(next) ? HB_CharAttributes::BreakAllowed : HB_CharAttributes::NoBreak;
    }

    bool mayBreakBefore(LineBreakClass next) const
    {
        if (isIn(next, BK, CR, LF, SP, ZW))
            return false; // LB6, LB7
        if (m_lastBeforeSpaces == ZW)
            return true; // LB8
        if (holdsAcrossSpaces(m_lastBeforeSpaces, next))
            return false;
        return m_last == SP || !holdsWhenAdjacent(m_last, next); // LB18, LB31
    }

    LineBreakClass m_last = BK;
    LineBreakClass m_lastBeforeSpaces = BK;
};

} // namespace

void markLineBreaks(strings::View text, HB_CharAttributes *attributes)
{
    Context context;
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        const auto kind = context.advance(classOf(unicode::nextCodePoint(text, position)));
        attributes[start].lineBreak = start == 0 ? HB_CharAttributes::NoBreak : kind; // LB2
    }
}

} // namespace Tovrane::boundaries
