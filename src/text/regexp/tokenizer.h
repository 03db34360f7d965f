#pragma once

#include "text/regexp/syntax.h"

namespace Tovrane::regexp {

struct Token {
    enum Kind {
        End,
        Leaf,       ///< `node` is complete.
        Opening,    ///< `node` is a group or lookahead that lacks its child.
        Quantifier, ///< `node` is a repetition that lacks its child.
        Closing,
        Bar,
    };

    Kind kind;
    Node node = {Node::Sequence};
};

/// Cuts a pattern into tokens. Character classes and errors go into the tree.
class Tokenizer {
public:
    Tokenizer(std::u16string_view pattern, SyntaxTree &tree) : m_rest(pattern), m_tree(tree) {}

    /// Returns the next token; End for ever once the pattern is used up.
    Token next();

    /// Records `error` unless there is one already.
    void fail(Error error);

    /// Drops the rest of the pattern.
    void skipToEnd() { m_rest = {}; }

private:
    bool accept(char16_t unit);
    char16_t take();
    int readDigits(int base, int maxDigits, int value = 0);
    int readCount(int fallback);
    Bounds readBounds();
    Node::Kind readGroupKind();
    Node readEscape(RegExpCharClass &charClass);
    Node readEscapeOutsideClass();
    Node readClassItem(RegExpCharClass &charClass);
    Node readClass();
    Node addClass(RegExpCharClass charClass);

    std::u16string_view m_rest;
    SyntaxTree &m_tree;
};

} // namespace Tovrane::regexp
