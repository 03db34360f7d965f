/*
 * Searches text for one pattern, with the preparation done once: a skip table is built whenever
 * the pattern or the case sensitivity changes, and indexIn() only reads it. The units, their
 * length, the case sensitivity and the table must stay in step, so a change to any of the first
 * three has to end in prepare().
 */
#include <tovrane/core/string_matcher.h>

#include "core/strings/search.h"

namespace Tovrane {

using strings::view;

YStringMatcher::YStringMatcher(const YString &pattern, Yx::CaseSensitivity cs)
    : m_caseSensitivity(cs)
{
    setPattern(pattern);
}

// The units are not copied, so they must outlive the searches. m_pattern stays empty, which tells
// pattern() to build its string from them.
YStringMatcher::YStringMatcher(const YChar *pattern, int length, Yx::CaseSensitivity cs)
    : m_caseSensitivity(cs), m_units(pattern), m_length(length)
{
    prepare();
}

YString YStringMatcher::pattern() const
{
    return m_pattern.isEmpty() ? YString(m_units, m_length) : m_pattern;
}

void YStringMatcher::setPattern(const YString &pattern)
{
    m_pattern = pattern;
    m_units = m_pattern.unicode();
    m_length = m_pattern.size();
    prepare();
}

void YStringMatcher::setCaseSensitivity(Yx::CaseSensitivity cs)
{
    if (std::exchange(m_caseSensitivity, cs) != cs)
        prepare();
}

int YStringMatcher::indexIn(const YString &text, int from) const
{
    return indexIn(text.unicode(), text.size(), from);
}

int YStringMatcher::indexIn(const YChar *text, int length, int from) const
{
    return strings::skipTableFind(view(text, length), std::max(from, 0), view(m_units, m_length),
                                  m_skipTable, m_caseSensitivity);
}

void YStringMatcher::prepare()
{
    strings::buildSkipTable(m_skipTable, view(m_units, m_length), m_caseSensitivity);
}

} // namespace Tovrane
