#pragma once

// The compiled form of a regular expression: a position automaton. Every state but the first two
// stands for one unit, class or back reference of the pattern and is entered by reading that, so
// there are no empty transitions; what the pattern asserts between two states, and which groups it
// closes and opens there, belongs to the transition.

#include "text/regexp/syntax.h"

#include <optional>
#include <span>

namespace Tovrane::regexp {

/// A condition on a place in the text, as sets of Assertion bits: it holds when all bits of any one
/// set do.
using Condition = std::vector<yuint32>;

/// The index of the condition that always holds.
constexpr int unconditional = 0;

/// A part of the pattern whose extent is tracked during a match: a capturing group or, in the
/// greedy syntax, a plain group or a repetition. Atoms are numbered in the order in which they
/// begin, which is also their rank in the choice between two ways of matching.
struct RegExpAtom {
    static constexpr int none = -1;

    int parent;
    int end; ///< The first atom that begins after this one has ended.
};

/// A transition that starts an atom afresh asserts some of its condition before that: the part
/// that stands for what it leaves out of the round that ends.
struct Transition {
    int source;
    int target;
    int condition;
    int scope;     ///< The innermost atom that stays open.
    int reentered; ///< The atom that starts afresh, forgetting what was captured in it, or none.
    int conditionBefore = unconditional; ///< Only where an atom starts afresh.
};

struct AutomatonState {
    enum Kind { Boundary, Unit, CharClass, BackReference };

    Kind kind;
    int atom;      ///< The innermost atom that the state lies in.
    int value = 0; ///< The unit, in lower case if case is ignored, or the number of the group.
    const RegExpCharClass *charClass = nullptr;
    int firstOut = 0; ///< Where its transitions begin among those of the automaton.
    int outCount = 0;
    /// Bit n for each group n + 1 whose extent a back reference or a condition may read on some
    /// way on from this state.
    yuint32 groupsReadLater = 0;
};

struct Lookahead;

/// A lower bound on the length of what a match still reads on from a state: `units`, and the
/// length of each of `readings` times its count, for groups that cannot capture anew on the way.
struct Remainder {
    struct Reading {
        int group; ///< Counted from 0.
        int count;
    };

    int units = 0;
    std::vector<Reading> readings;
};

struct Automaton {
    static constexpr int initialState = 0;
    static constexpr int finalState = 1;

    /// Returns `unit` in the form in which units are compared.
    char16_t comparable(char16_t unit) const { return comparableUnit(unit, ignoresCase); }

    /// Returns false when no match can begin with `unit`.
    bool mayStartWith(char16_t unit) const { return unit >= tabulatedUnits || firstUnits[unit]; }

    /// Returns the transitions that leave `state`.
    std::span<const Transition> outs(const AutomatonState &state) const
    {
        return std::span(transitions).subspan(state.firstOut, state.outCount);
    }

    std::vector<AutomatonState> states;
    std::vector<Transition> transitions; ///< By source, then by target.
    std::vector<Condition> conditions;
    std::vector<RegExpAtom> atoms;
    std::vector<int> groupAtoms; ///< The atom of each capturing group.
    std::vector<Lookahead> lookaheads;
    std::bitset<tabulatedUnits> firstUnits;
    /// Bit n for each back reference to group n + 1.
    std::bitset<maxBackReference> referencedGroups;
    std::vector<Remainder> remainders; ///< By state, where back references read groups.
    bool ignoresCase = false;
    bool isCaretAnchored = false; ///< Every match begins at the caret.
};

struct Lookahead {
    Automaton automaton;
    bool isNegative;
};

struct CompileOptions {
    const std::vector<RegExpCharClass> &classes; ///< Finished. They must outlive the automaton.
    bool ignoresCase;
    bool isGreedy;
};

/// Builds the automaton of a tree without errors that has `groupCount` capturing groups. Returns
/// nothing, and soon, when the automaton or the memory to run it would be too large.
std::optional<Automaton> compile(const Node &root, int groupCount, const CompileOptions &options);

} // namespace Tovrane::regexp
