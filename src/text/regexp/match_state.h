#pragma once

#include "text/regexp/automaton.h"

#include <map>
#include <memory>
#include <span>

namespace Tovrane::regexp {

/// A text to match in.
struct Subject {
    static constexpr int noCaret = -1;

    std::u16string_view text;
    int caret; ///< The position at which `^` matches.
};

/// A part of the text; by default none.
struct Extent {
    int start = -1;
    int length = -1;
};

/// Runs an automaton, which must outlive it, over texts. It keeps its memory from run to run.
///
/// All ways of matching advance together, one unit at a time. A way is a state with its marks:
/// where its match began, then where each atom began and ended. Of two ways that reach one state at
/// one position only the preferred one goes on, so a run never backtracks.
class RegExpMatchState {
public:
    explicit RegExpMatchState(const Automaton &automaton);

    /// Return whether a match starts at `position` exactly, or there or later. The position must
    /// lie within the text or at its end. The match is the longest, or if `minimal` the shortest.
    bool matchAt(Subject subject, int position, bool minimal);
    bool search(Subject subject, int position, bool minimal);

    /// Return the match that the last run found, and a capturing group of it, counted from 0. An
    /// empty group starts at 0.
    Extent match() const { return {m_match[startMark], m_matchEnd - m_match[startMark]}; }
    Extent group(int index) const;

    /// Returns the position at which the last run had no way to go on.
    int reach() const { return m_position; }

private:
    using Marks = std::span<const int>;

    static constexpr int unset = INT_MAX;
    static constexpr int startMark = 0;
    static constexpr int beginMark(int atom) { return 1 + 2 * atom; }
    static constexpr int endMark(int atom) { return 2 + 2 * atom; }
    static bool isPreferred(Marks a, Marks b);

    /// Ways, each in another state.
    struct Ways {
        std::vector<int> states;
        std::vector<int> marks; ///< Those of each way, side by side.
    };

    /// The last answer of a lookahead, and what worked it out.
    struct LookaheadState {
        std::unique_ptr<RegExpMatchState> matcher;
        int position = -1;
        bool matches = false;
    };

    bool run(Subject subject, int first, int last, bool minimal);
    bool mayStartHere() const;
    void step();
    void advance(const AutomatonState &source, Marks marks);
    int lengthRead(const AutomatonState &target, Marks marks) const;
    int lengthOfBackReference(int group, Marks marks) const;
    Marks marksAfter(const Transition &out, Marks marks);
    void accept(Marks marks);
    void arrive(int state, Marks marks, bool isWaking);
    void sleep(int state, Marks marks, int length);
    void wake();

    bool holds(const Condition &condition, Marks marks);
    bool holds(yuint32 assertion, Marks marks);
    bool isAtWordBoundary() const;
    bool lookaheadHolds(int index);
    Extent captured(int index, Marks marks) const;

    int textSize() const { return int(m_subject.text.size()); }
    std::span<int> marksOf(Ways &ways, std::size_t index) const;

    const Automaton &m_automaton;
    Subject m_subject = {};
    int m_position = 0;
    char16_t m_comparableUnit = 0; ///< Of the unit at the position.

    Ways m_current;
    Ways m_next;
    std::vector<int> m_indexInNext; ///< For each state; negative when it is not there.
    /// The ways inside a back reference, by the position of its last unit and then by state.
    std::map<std::pair<int, int>, std::vector<int>> m_sleeping;
    std::vector<LookaheadState> m_lookaheads;
    std::vector<int> m_freshMarks;
    std::vector<int> m_changedMarks;

    std::vector<int> m_match;
    int m_matchEnd = -1;
    int m_latestStart = 0; ///< A way that began later cannot better the match.
};

} // namespace Tovrane::regexp
