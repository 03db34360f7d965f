#pragma once

#include "text/regexp/automaton.h"

#include <tovrane/text/regexp.h>

#include <memory>
#include <string>

namespace Tovrane::regexp {

/// Everything that decides what a pattern is compiled to.
struct RegExpEngineKey {
    bool operator==(const RegExpEngineKey &) const = default;

    YString pattern;
    YRegExp::PatternSyntax syntax = YRegExp::RegularExpression;
    Yx::CaseSensitivity cs = Yx::CaseSensitive;
};

/// A compiled pattern. It never changes, so threads may share it.
class RegExpEngine {
public:
    explicit RegExpEngine(const RegExpEngineKey &key);
    RegExpEngine(const RegExpEngine &) = delete;
    RegExpEngine &operator=(const RegExpEngine &) = delete;

    const RegExpEngineKey &key() const { return m_key; }
    bool isValid() const { return m_error == Error::None; }
    const char *errorText() const;
    int groupCount() const { return m_groupCount; }

    /// Returns the text of a valid pattern that consists of plain characters only, else nothing.
    const std::optional<std::u16string> &literal() const { return m_literal; }

    /// Returns the automaton of a valid pattern that is no literal.
    const Automaton &automaton() const { return *m_automaton; }

private:
    RegExpEngineKey m_key;
    Error m_error = Error::None;
    int m_groupCount = 0;
    std::vector<RegExpCharClass> m_classes;
    std::optional<Automaton> m_automaton;
    std::optional<std::u16string> m_literal;
};

/// Returns an engine for `key`: the one in the process-wide cache, or a new one. When its last
/// owner lets go, it goes to that cache. Thread-safe.
std::shared_ptr<const RegExpEngine> acquireEngine(const RegExpEngineKey &key);

/// Returns the regular expression that matches just `text`.
std::u16string escaped(std::u16string_view text);

} // namespace Tovrane::regexp
