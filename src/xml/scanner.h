#pragma once

#include "xml/grammar.h"
#include "xml/input.h"
#include "xml/text_buffer.h"

#include <array>
#include <initializer_list>
#include <optional>

namespace Tovrane::xml {

/// Recognises terminals in the input, and moves whole runs of it to the text buffer.
///
/// A scan that starves keeps what it has taken. Called again in the same way when more input has
/// arrived, it goes on from there, so no unit is scanned twice however small the pieces are.
class Scanner {
public:
    enum Result { Done, Starved, InvalidCharacter, StrayCdataEnd };

    struct Token {
        Terminal terminal;
        char16_t unit = 0; ///< 0 for a terminal that adds nothing to the text
    };

    Scanner(Input &input, TextBuffer &text) : m_input(input), m_text(text) {}

    /// Returns the next terminal; END_OF_INPUT when the input starves.
    Token next()
    {
        const int unit = m_input.take();
        if (uint(unit) < FirstNonAscii && !m_input.isExpandingAttribute())
            return {asciiTerminals[unit], char16_t(unit)};
        return tokenFor(unit);
    }

    /// Takes white space, of which there may be none.
    Result space();
    /// Takes the rest of a name up to a colon.
    Result plainName();
    /// Takes the rest of the name that begins at `name.position`, and sets `name.nameOffset` when
    /// it has a prefix.
    Result qualifiedName(Slice &name);
    /// Takes the rest of an Nmtoken.
    Result nameToken();
    /// Takes the rest of the character data that begins at `position`.
    Result content(int position);
    /// Takes the text of a literal up to a quote or markup; white space as spaces if so asked.
    Result literal(bool normalizesSpace);
    /// Takes everything through the first `terminator` that stands at or behind `position`.
    Result through(View terminator, int position);

    /// Takes the first of the keywords that comes next, if any does, and sets `found` to it.
    Result keyword(std::initializer_list<Terminal> keywords, std::optional<Terminal> &found);

private:
    enum class Match { No, Yes, Unknown };

    static const std::array<Terminal, FirstNonAscii> asciiTerminals;

    Token tokenFor(int unit);
    template <typename IsPart>
    int takeWhile(IsPart isPart);
    bool takeOne();
    Match comesNext(std::string_view text);
    Match keywordComesNext(Terminal keyword);
    Result takeThrough(View terminator, int position);

    Input &m_input;
    TextBuffer &m_text;
    std::optional<Terminal> m_keyword; ///< taken, but not yet all the white space behind it
    yint64 m_heldLineFeeds = 0;        ///< those that an unfinished through() has passed
};

} // namespace Tovrane::xml
