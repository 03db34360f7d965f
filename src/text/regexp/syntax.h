#pragma once

// The tree that a regular expression is parsed into.

#include "text/regexp/char_class.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrane::regexp {

enum class Error {
    None,
    BadCharClass,
    BadLookahead,
    BadRepetition,
    InvalidOctal,
    MissingLeftDelimiter,
    UnexpectedEnd,
    InternalLimit,
};

constexpr int maxRepetitionCount = 1024;
constexpr int maxBackReference = 14;
constexpr int maxLookaheads = 13;

/// The most nodes that a tree may have once its repetitions are written out.
constexpr int maxExpandedNodes = 1 << 18;

/// Conditions on a place in the text, as bits.
enum Assertion : yuint32 {
    AtEnd = 0x1,
    AtCaret = 0x2,
    AtWordBoundary = 0x4,
    NotAtWordBoundary = 0x8,
    FirstLookaheadHolds = 0x10,                               ///< One bit for each lookahead.
    FirstGroupIsEmpty = FirstLookaheadHolds << maxLookaheads, ///< One for each back reference.
};

/// How often something is repeated.
struct Bounds {
    static constexpr int unbounded = INT_MAX;

    /// Returns how many copies of the repeated part the automaton needs.
    int copies() const { return std::max(maximum == unbounded ? minimum : maximum, 1); }

    int minimum = 0;
    int maximum = 0;
};

struct Node {
    enum Kind {
        Unit,           ///< `value` is the unit.
        CharClass,      ///< `value` is the index of the class.
        BackReference,  ///< `value` is the number of the group.
        Anchor,         ///< `value` is the Assertion.
        Sequence,       ///< Of any number of children.
        Alternatives,   ///< Of two or more children.
        Repetition,     ///< Of one child, within `bounds`.
        CapturingGroup, ///< Around one child, like the rest.
        PlainGroup,
        PositiveLookahead, ///< `value` is the number of its own capturing groups.
        NegativeLookahead,
    };

    Kind kind;
    int value = 0;
    Bounds bounds = {};
    std::vector<Node> children = {};
};

struct SyntaxTree {
    Node root = {Node::Sequence};
    std::vector<RegExpCharClass> classes;
    int groupCount = 0;       ///< The capturing groups outside lookaheads.
    int highestReference = 0; ///< The highest group number that a back reference there reads.
    Error error = Error::None;
};

/// Parses `pattern`. After an error, of which the first is kept, only `groupCount` and
/// `highestReference` have a meaning.
SyntaxTree parse(std::u16string_view pattern);

/// Returns the text that `pattern` stands for when it consists of plain units alone, of any
/// number, else nothing.
std::optional<std::u16string> literalOf(std::u16string_view pattern);

} // namespace Tovrane::regexp
