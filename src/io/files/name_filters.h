#pragma once

#include <tovrane/core/string_list.h>
#include <tovrane/text/regexp.h>

#include <algorithm>
#include <vector>

namespace Tovrane::io {

/// Returns what separates the patterns in a text of name filters.
inline YChar nameFilterSeparator(const YString &text)
{
    return text.contains(u';') || !text.contains(u' ') ? u';' : u' ';
}

/// Tests names against wildcard patterns, each of which is compiled once.
class NameMatcher {
public:
    NameMatcher(const YStringList &patterns, Yx::CaseSensitivity cs)
    {
        for (const YString &pattern : patterns)
            m_patterns.emplace_back(pattern, cs, YRegExp::Wildcard);
    }

    /// Whether one of the patterns matches the whole name.
    bool matches(const YString &name) const
    {
        return std::ranges::any_of(
            m_patterns, [&](const YRegExp &pattern) { return pattern.exactMatch(name); });
    }

private:
    std::vector<YRegExp> m_patterns;
};

} // namespace Tovrane::io
