#pragma once

#include <tovrane/core/string.h>

#include <array>

namespace Tovrane {

/// A search for one pattern, prepared once so that it is fast in many or in long texts.
///
/// A value class; its const members may be used from several threads at once.
class Y_CORE_EXPORT YStringMatcher {
public:
    /// Makes a matcher for the empty pattern, which matches at every position.
    YStringMatcher() = default;
    YStringMatcher(const YString &pattern, Yx::CaseSensitivity cs = Yx::CaseSensitive);
    /// Does not copy the units: they must outlive the matcher and its copies.
    YStringMatcher(const YChar *pattern, int length, Yx::CaseSensitivity cs = Yx::CaseSensitive);
    // Not movable: the source would go on pointing at units that it no longer holds.
    YStringMatcher(const YStringMatcher &) = default;
    YStringMatcher &operator=(const YStringMatcher &) = default;

    /// The pattern and the case sensitivity; setting either prepares the search anew.
    YString pattern() const;
    void setPattern(const YString &pattern);
    Yx::CaseSensitivity caseSensitivity() const { return m_caseSensitivity; }
    void setCaseSensitivity(Yx::CaseSensitivity cs);

    /// Return the first match at or after `from` (0 when negative), or -1.
    int indexIn(const YString &text, int from = 0) const;
    int indexIn(const YChar *text, int length, int from = 0) const;

private:
    void prepare();

    YString m_pattern; // null when the units are the caller's
    Yx::CaseSensitivity m_caseSensitivity = Yx::CaseSensitive;
    std::array<uchar, 256> m_skipTable{};
    const YChar *m_units = nullptr;
    int m_length = 0;
};

} // namespace Tovrane
