/*
 * Cuts a pattern into tokens from left to right; `m_rest` is what is still unread, and every
 * reader leaves it just after what it took. next() decides by one unit and hands groups, bounds,
 * escapes and classes to their own readers. A class is stored in the tree, and its node holds only
 * the index. An error doesn't stop the reading: fail() notes it in the tree and the reader goes on
 * with a substitute value.
 */
#include "text/regexp/tokenizer.h"

#include "core/bytes/latin1.h"

#include <utility>

namespace Tovrane::regexp {
namespace {

constexpr int anyNumberOfDigits = INT_MAX;

/// Numbers stop growing here, above every value that has a meaning.
constexpr int hugeNumber = 0x10000;

constexpr int maxOctalCode = 0xff;

/// Returns the value of a hexadecimal digit, and something huge for other units.
int digitValue(char16_t unit)
{
    constexpr int Hexadecimal = 16;
    const int value = latin1::digitValue(unit, Hexadecimal);
    return value >= 0 ? value : hugeNumber;
}

/// Returns the control character that a backslash makes of `letter`, or else the letter itself.
char16_t escapedUnit(char16_t letter)
{
    constexpr std::u16string_view letters = u"afnrtv";
    constexpr std::u16string_view controls = u"\a\f\n\r\t\v";
    const std::size_t index = letters.find(letter);
    return index == letters.npos ? letter : controls[index];
}

Token leaf(Node node)
{
    return {Token::Leaf, std::move(node)};
}

Token quantifier(Bounds bounds)
{
    return {Token::Quantifier, {Node::Repetition, 0, bounds}};
}

} // namespace

Token Tokenizer::next()
{
    if (m_rest.empty())
        return {Token::End};

    switch (const char16_t unit = take()) {
    case '|':
        return {Token::Bar};
    case '(':
        return {Token::Opening, {readGroupKind()}};
    case ')':
        return {Token::Closing};
    case '*':
        return quantifier({0, Bounds::unbounded});
    case '+':
        return quantifier({1, Bounds::unbounded});
    case '?':
        return quantifier({0, 1});
    case '{':
        return quantifier(readBounds());
    case '$':
        return leaf({Node::Anchor, AtEnd});
    case '^':
        return leaf({Node::Anchor, AtCaret});
    case '[':
        return leaf(readClass());
    case '\\':
        return leaf(readEscapeOutsideClass());
    case '.': {
        RegExpCharClass anything;
        anything.negate();
        return leaf(addClass(std::move(anything)));
    }
    // Brackets that readClass() or readBounds() took never get here. One that does is an error,
    // but still becomes a plain unit.
    case ']':
    case '}':
        fail(Error::MissingLeftDelimiter);
        [[fallthrough]];
    default:
        return leaf({Node::Unit, unit});
    }
}

void Tokenizer::fail(Error error)
{
    if (m_tree.error == Error::None)
        m_tree.error = error;
}

/// Takes the next unit if it is `unit`.
bool Tokenizer::accept(char16_t unit)
{
    if (!m_rest.starts_with(unit))
        return false;
    m_rest.remove_prefix(1);
    return true;
}

/// Takes the next unit, which the pattern must have.
char16_t Tokenizer::take()
{
    if (m_rest.empty()) {
        fail(Error::UnexpectedEnd);
        return 0;
    }
    const char16_t unit = m_rest.front();
    m_rest.remove_prefix(1);
    return unit;
}

/// Returns `value` with the digits that follow appended to it.
int Tokenizer::readDigits(int base, int maxDigits, int value)
{
    // Each unit is tested before it is taken, so the first that is no digit of `base` stays
    // unread. Capping at every step keeps the product within an int, at most 0x10000 * 16 + 15
    // here.
    for (; maxDigits > 0 && !m_rest.empty() && digitValue(m_rest.front()) < base; --maxDigits)
        value = std::min(value * base + digitValue(take()), hugeNumber);
    return value;
}

int Tokenizer::readCount(int fallback)
{
    const std::size_t sizeBefore = m_rest.size();
    const int count = readDigits(10, anyNumberOfDigits);
    // Without digits the count is 0 and passes, so an unbounded fallback isn't held against the
    // limit.
    if (count > maxRepetitionCount)
        fail(Error::BadRepetition);
    return m_rest.size() == sizeBefore ? fallback : count;
}

Bounds Tokenizer::readBounds()
{
    // `{3,}` gives 3 to unbounded, `{,5}` gives 0 to 5 and `{4}` gives 4 twice. The smaller number
    // becomes the minimum, so `{5,2}` equals `{2,5}`.
    const int first = readCount(0);
    const int second = accept(',') ? readCount(Bounds::unbounded) : first;
    if (!accept('}'))
        fail(Error::BadRepetition);
    return {std::min(first, second), std::max(first, second)};
}

Node::Kind Tokenizer::readGroupKind()
{
    if (!accept('?'))
        return Node::CapturingGroup;
    if (accept('='))
        return Node::PositiveLookahead;
    if (accept('!'))
        return Node::NegativeLookahead;
    if (!accept(':'))
        fail(Error::BadLookahead);
    return Node::PlainGroup;
}

/// Reads what follows a backslash. A class escape adds to `charClass` and gives a bare class node.
Node Tokenizer::readEscape(RegExpCharClass &charClass)
{
    const char16_t letter = take();
    // The node has no index yet: outside brackets addClass() supplies it, while within them the
    // units are already in the class being built.
    if (charClass.addEscape(letter))
        return {Node::CharClass};
    if (letter == 'b' || letter == 'B')
        return {Node::Anchor, int(letter == 'b' ? AtWordBoundary : NotAtWordBoundary)};
    // The digit already taken is the starting value, so `\12` gives 1 * 10 + 2 = 12.
    if (letter >= '1' && letter <= '9')
        return {Node::BackReference, readDigits(10, anyNumberOfDigits, digitValue(letter))};
    if (letter == 'x')
        return {Node::Unit, readDigits(16, 4)};
    if (letter != '0')
        return {Node::Unit, escapedUnit(letter)};

    // Up to three digits follow the 0: `\0377` gives 255, the highest code allowed, while `\0400`
    // gives 256 and an error.
    const int code = readDigits(8, 3);
    if (code > maxOctalCode)
        fail(Error::InvalidOctal);
    return {Node::Unit, code};
}

Node Tokenizer::readEscapeOutsideClass()
{
    RegExpCharClass charClass;
    Node node = readEscape(charClass);
    if (node.kind == Node::BackReference && node.value > maxBackReference)
        fail(Error::InternalLimit);
    return node.kind == Node::CharClass ? addClass(std::move(charClass)) : node;
}

/// Reads one unit or escape between brackets.
Node Tokenizer::readClassItem(RegExpCharClass &charClass)
{
    if (!accept('\\'))
        return {Node::Unit, take()};
    // Has to come before readEscape(), which would make a word boundary of `b`, an error within a
    // class.
    if (accept('b'))
        return {Node::Unit, '\b'};
    Node item = readEscape(charClass);
    if (item.kind != Node::Unit && item.kind != Node::CharClass)
        fail(Error::BadCharClass);
    return item;
}

Node Tokenizer::readClass()
{
    RegExpCharClass charClass;
    if (accept('^'))
        charClass.negate();

    // The first item is read unseen, so a bracket there is a member.
    do {
        const Node first = readClassItem(charClass);
        // A class escape has added its units already. `continue` goes on to the loop's condition,
        // so the closing bracket is still noticed.
        if (first.kind != Node::Unit)
            continue;
        if (!accept('-')) {
            charClass.add(char16_t(first.value));
            continue;
        }
        // A `-` right before the bracket makes no range: the Sequence node only stands for the
        // missing end, so `[a-]` holds `a` and `-`. A class escape as the end has added itself,
        // and the same two units join it.
        const Node last =
            m_rest.starts_with(u']') ? Node{Node::Sequence} : readClassItem(charClass);
        if (last.kind == Node::Unit) {
            charClass.add(char16_t(first.value), char16_t(last.value));
        } else { // No range after all.
            charClass.add(char16_t(first.value));
            charClass.add('-');
        }
    } while (!m_rest.empty() && !m_rest.starts_with(u']'));

    // Takes the closing bracket, or records UnexpectedEnd if the pattern ran out first.
    take();
    return addClass(std::move(charClass));
}

Node Tokenizer::addClass(RegExpCharClass charClass)
{
    m_tree.classes.push_back(std::move(charClass));
    return {Node::CharClass, int(m_tree.classes.size()) - 1};
}

} // namespace Tovrane::regexp
