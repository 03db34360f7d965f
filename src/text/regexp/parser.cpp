/*
 * Turns a pattern into a syntax tree by recursive descent, holding one token of lookahead that
 * tells each parsing method what to do next. Alternatives contain sequences, sequences contain
 * factors, and a factor in parentheses leads back to alternatives. Errors and group counts go into
 * the tree that the parser and its tokenizer share, so the moment at which a token is read
 * matters. A separate path reads the tokens alone to find out whether the pattern is a plain
 * literal.
 */
#include "text/regexp/syntax.h"

#include "core/global/nesting.h"
#include "text/regexp/tokenizer.h"

#include <utility>

namespace Tovrane::regexp {
namespace {

/// Returns the number of nodes once all repetitions are written out, or some number above the
/// limit.
yint64 expandedSize(const Node &node)
{
    yint64 size = 0;
    for (const Node &child : node.children)
        size += expandedSize(child);
    if (node.kind == Node::Repetition)
        size *= node.bounds.copies();
    // Capping at every level bounds the result by the limit plus one, so nested repetitions cannot
    // multiply without end. A leaf counts 1, and a repetition of it with three copies counts 1 * 3
    // + 1 = 4.
    return std::min<yint64>(size, maxExpandedNodes) + 1;
}

/// A recursive-descent parser. It reads on after an error, so that the groups are still counted.
class Parser {
public:
    Parser(std::u16string_view pattern, SyntaxTree &tree) : m_tree(tree), m_tokenizer(pattern, tree)
    {}

    void parsePattern()
    {
        // Loads the first token; the node of the initial placeholder is discarded.
        advance();
        m_tree.root = parseAlternatives();
        if (m_token.kind != Token::End)
            m_tokenizer.fail(Error::MissingLeftDelimiter);
        if (expandedSize(m_tree.root) > maxExpandedNodes)
            m_tokenizer.fail(Error::InternalLimit);
    }

private:
    /// Moves to the next token and returns the node of the current one.
    Node advance()
    {
        if (++m_tokenCount > maxExpandedNodes)
            giveUp();
        return std::exchange(m_token, m_tokenizer.next()).node;
    }

    void giveUp()
    {
        m_hasGivenUp = true;
        m_tokenizer.fail(Error::InternalLimit);
        m_tokenizer.skipToEnd();
    }

    Node parseAlternatives()
    {
        Node first = parseSequence();
        if (m_token.kind != Token::Bar)
            return first;

        Node alternatives{Node::Alternatives};
        alternatives.children.push_back(std::move(first));
        while (m_token.kind == Token::Bar) {
            advance();
            alternatives.children.push_back(parseSequence());
        }
        return alternatives;
    }

    Node parseSequence()
    {
        Node sequence{Node::Sequence};
        // Stopping at once is allowed: an empty alternative becomes a sequence without children.
        while (m_token.kind != Token::End && m_token.kind != Token::Closing
               && m_token.kind != Token::Bar)
            sequence.children.push_back(parseFactor());
        return sequence;
    }

    Node parseFactor()
    {
        // A factor takes at most one quantifier, so a second one in a row also ends up here. It is
        // then consumed as an atom, which keeps the parser moving.
        if (m_token.kind == Token::Quantifier)
            m_tokenizer.fail(Error::BadRepetition);
        Node atom = m_token.kind == Token::Opening ? parseParentheses() : advance();
        if (atom.kind == Node::BackReference && atom.value <= maxBackReference)
            m_tree.highestReference = std::max(m_tree.highestReference, atom.value);
        if (m_token.kind != Token::Quantifier)
            return atom;

        Node repetition = advance();
        repetition.children.push_back(std::move(atom));
        return repetition;
    }

    Node parseParentheses()
    {
        const NestingLevel level(m_depth);
        if (level.isTooDeep())
            giveUp();

        const Node::Kind kind = m_token.node.kind;
        const bool isLookahead = kind == Node::PositiveLookahead || kind == Node::NegativeLookahead;
        Node node = isLookahead ? parseLookahead() : parseGroup();
        // The closing token is passed only now, after a lookahead has restored the outer counts
        // and judged its errors. An error in the token that follows thus isn't blamed on the
        // lookahead.
        advance();
        return node;
    }

    /// Parses from the opening token up to the closing one.
    Node parseGroup()
    {
        Node group = advance();
        if (group.kind == Node::CapturingGroup)
            ++m_tree.groupCount;
        group.children.push_back(parseAlternatives());
        if (m_token.kind != Token::Closing)
            m_tokenizer.fail(Error::UnexpectedEnd);
        return group;
    }

    /// A lookahead is a pattern of its own: it numbers its own groups, and is wrong as a whole.
    Node parseLookahead()
    {
        const bool wasSound = m_tree.error == Error::None;
        const int outerGroupCount = std::exchange(m_tree.groupCount, 0);
        const int outerReference = std::exchange(m_tree.highestReference, 0);
        Node lookahead = parseGroup();
        // In (a)(?=(b)(c))(d) the lookahead gets the value 2, the outer count returns to 1, and
        // (d) raises it to 2.
        lookahead.value = std::exchange(m_tree.groupCount, outerGroupCount);
        m_tree.highestReference = outerReference;
        // An earlier error outside stays as it is, and so does the limit error of giving up.
        if (wasSound && m_tree.error != Error::None && !m_hasGivenUp)
            m_tree.error = Error::BadLookahead;
        return lookahead;
    }

    SyntaxTree &m_tree;
    Tokenizer m_tokenizer;
    Token m_token{Token::End};
    int m_tokenCount = 0;
    int m_depth = 0;
    bool m_hasGivenUp = false;
};

} // namespace

SyntaxTree parse(std::u16string_view pattern)
{
    SyntaxTree tree;
    Parser(pattern, tree).parsePattern();
    return tree;
}

std::optional<std::u16string> literalOf(std::u16string_view pattern)
{
    SyntaxTree errors;
    Tokenizer tokenizer(pattern, errors);
    std::u16string literal;
    for (Token token = tokenizer.next(); token.kind != Token::End; token = tokenizer.next()) {
        // Errors are checked after each token, because reading it may have recorded one.
        if (token.kind != Token::Leaf || token.node.kind != Node::Unit
            || errors.error != Error::None)
            return std::nullopt;
        literal += char16_t(token.node.value);
    }
    return literal;
}

} // namespace Tovrane::regexp
