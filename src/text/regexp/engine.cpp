#include "text/regexp/engine.h"

#include "core/strings/text.h"

namespace Tovrane::regexp {
namespace {

using strings::View;

/// Appends `text`, with a backslash before each unit that is in `special`.
void appendEscaped(std::u16string &expression, View text, View special)
{
    for (const char16_t unit : text) {
        if (special.find(unit) != View::npos)
            expression += u'\\';
        expression += unit;
    }
}

/// Returns the length of the set that `wildcard` starts with, without its closing bracket.
std::size_t lengthOfSet(View wildcard)
{
    const std::size_t firstMember = wildcard.starts_with(u"[^") ? 2 : 1;
    return std::min(wildcard.find(u']', firstMember + 1), wildcard.size());
}

std::u16string fromWildcard(View wildcard)
{
    std::u16string expression;
    while (!wildcard.empty()) {
        const View piece = wildcard.substr(0, wildcard.front() == u'[' ? lengthOfSet(wildcard) : 1);
        if (piece == u"*")
            expression += u".*";
        else if (piece == u"?")
            expression += u'.';
        else
            appendEscaped(expression, piece, piece.front() == u'[' ? u"\\" : u"$()+.^{|}\\");
        wildcard.remove_prefix(piece.size());
    }
    return expression;
}

} // namespace

RegExpEngine::RegExpEngine(const RegExpEngineKey &key) : m_key(key)
{
    const View pattern = strings::view(key.pattern);
    // Nothing in a fixed string can grow, so it needs no limit.
    if (key.syntax == YRegExp::FixedString) {
        m_literal.emplace(pattern);
        return;
    }

    const std::u16string wildcard = key.syntax == YRegExp::Wildcard ? fromWildcard(pattern) : u"";
    const View expression = key.syntax == YRegExp::Wildcard ? View(wildcard) : pattern;
    // Neither do plain units, however many.
    m_literal = literalOf(expression);
    if (m_literal)
        return;

    SyntaxTree tree = parse(expression);
    m_error = tree.error;
    // A reference to a group that the pattern lacks stands for a group that never captures.
    m_groupCount = std::max(tree.groupCount, tree.highestReference);
    if (!isValid())
        return;

    m_classes = std::move(tree.classes);
    for (RegExpCharClass &charClass : m_classes)
        charClass.finish(key.cs);
    m_automaton = compile(
        tree.root, tree.groupCount,
        {m_classes, key.cs == Yx::CaseInsensitive, key.syntax == YRegExp::GreedyRegularExpression});
    if (!m_automaton)
        m_error = Error::InternalLimit;
}

const char *RegExpEngine::errorText() const
{
    switch (m_error) {
    case Error::BadCharClass:
        return "bad char class syntax";
    case Error::BadLookahead:
        return "bad lookahead syntax";
    case Error::BadRepetition:
        return "bad repetition syntax";
    case Error::InvalidOctal:
        return "invalid octal value";
    case Error::MissingLeftDelimiter:
        return "missing left delim";
    case Error::UnexpectedEnd:
        return "unexpected end";
    case Error::InternalLimit:
        return "met internal limit";
    case Error::None:
        break;
    }
    return "no error occurred";
}

std::u16string escaped(View text)
{
    std::u16string expression;
    appendEscaped(expression, text, u"$()*+.?[\\]^{|}");
    return expression;
}

} // namespace Tovrane::regexp
