#pragma once

#include "text/regexp/automaton.h"

#include <map>
#include <memory>
#include <span>

namespace Tovrane::regexp {

/// A text to match in.
struct Subject {
    static constexpr int noCaret = -1;
    static constexpr int caretAtEachStart = -2; ///< Where each match that is tried begins.

    std::u16string_view text;
    int caret; ///< The position at which `^` matches, or one of the values above.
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
/// one position only the preferred one goes on, so a run never backtracks: the one that began
/// first, or when searching backwards the one that began last, and then the one whose groups are
/// preferred. Where back references read the groups, two ways go on apart unless the groups that
/// may still be read on from their state have the same extents in both: only then have they the
/// same future. Each start is then tried on its own, and unless the call asks for `reach`, a way
/// that cannot fit what it must still read into the rest of the text is dropped.
///
/// Three bounds hold for one call of `beginCall` and the searches after it: the ways kept apart
/// take at most 56 MiB, counted with their marks and their bookkeeping, at most 2^22 of them are
/// advanced one unit, and their back references compare at most 2^29 units. Three groups that
/// split runs of 400 units, read back three times, stay within all three. Past any bound the call
/// goes on with one way a state, from the place it got to and then over all further starts at once,
/// as if no group were read again. What it finds is still a match, but it may miss matches: it may
/// then find none, one that starts further from where the search began, or one that is shorter or
/// longer than the one preferred, and captures other than the preferred ones.
/// Patterns without back references are never bounded.
class RegExpMatchState {
public:
    explicit RegExpMatchState(const Automaton &automaton);

    /// Begins the work of one call of the caller's, which may run several searches: the bounds
    /// below hold for all of them together. A call that asks for `reach` follows every way that
    /// the text allows, also those that can no longer fit what they must still read into it.
    void beginCall(bool needsReach);

    /// Return whether a match starts at `position` exactly, there or later, or there or earlier.
    /// The position must lie within the text or at its end. The match starts as near to the
    /// position as it can, and is then the longest, or if `minimal` the shortest.
    bool matchAt(Subject subject, int position, bool minimal);
    bool search(Subject subject, int position, bool minimal);
    bool searchBackwards(Subject subject, int position, bool minimal);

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

    /// Which of two ways that began at different places a run prefers.
    enum class Prefers { EarlierStart, LaterStart };

    /// Ways, each in another state or with other extents of the groups that are read again.
    struct Ways {
        std::vector<int> states;
        std::vector<int> marks; ///< Those of each way, side by side.
    };

    /// The last answer of a lookahead, where it was asked, and what worked it out.
    struct LookaheadState {
        std::unique_ptr<RegExpMatchState> matcher;
        int position = -1;
        int caret = Subject::noCaret;
        bool matches = false;
    };

    /// A place in the table of next ways by their futures. It is empty unless its stamp is that of
    /// the present step.
    struct Slot {
        int way = 0;
        yuint32 stamp = 0;
    };

    bool run(Subject subject, int first, int last, bool minimal, Prefers prefers);
    bool mayStartHere() const;
    bool mayBetterTheMatch(int start) const
    {
        return start >= m_firstStart && start <= m_lastStart;
    }
    bool isPreferred(Marks a, Marks b) const;
    void step();
    void advance(const AutomatonState &source, Marks marks);
    bool mayRead(const AutomatonState &target) const;
    int lengthRead(const AutomatonState &target, Marks marks);
    int lengthOfBackReference(int group, Marks marks);
    bool fitsIntoRest(int state, Marks marks, int position) const;
    Marks marksStartedAfresh(int atom, Marks marks);
    Marks marksAfter(const Transition &out, Marks marks);
    void accept(Marks marks);
    void arrive(int state, Marks marks);
    void keepPreferred(std::span<int> present, Marks marks) const;
    Slot &slotFor(int state, Marks marks);
    void addWay(int state, Marks marks);
    void growTable();
    std::size_t hashOf(int state, Marks marks) const;
    bool hasSameFuture(int state, Marks a, Marks b) const;
    bool mayKeepApart();
    bool hasWorkLeft() const { return m_workLeft > 0 && m_comparisonsLeft > 0; }
    void sleep(int state, Marks marks, int length);
    void wake();
    void clearTable();

    bool holds(const Condition &condition, Marks marks);
    bool holds(yuint32 assertion, Marks marks);
    int caretAhead(Marks marks) const;
    bool isAtWordBoundary() const;
    bool lookaheadHolds(int index, int caret);
    Extent captured(int index, Marks marks) const;

    int textSize() const { return int(m_subject.text.size()); }
    /// Returns the marks of way `index` among those that `marks` holds side by side.
    std::span<int> marksOf(std::vector<int> &marks, std::size_t index) const;

    const Automaton &m_automaton;
    Subject m_subject = {};
    int m_position = 0;
    char16_t m_comparableUnit = 0; ///< Of the unit at the position.

    Ways m_current;
    Ways m_next;
    /// For each state, the latest of the next ways in it; negative when there is none.
    std::vector<int> m_indexInNext;
    /// Where back references tell ways apart: the next ways by state and future, a power of two of
    /// slots, at most half of them in use.
    std::vector<Slot> m_table;
    yuint32 m_stamp = 1;
    /// The marks of the ways inside a back reference, side by side, by the position of its last
    /// unit and then by state.
    std::map<std::pair<int, int>, std::vector<int>> m_sleeping;
    std::size_t m_sleeperCount = 0;
    std::vector<LookaheadState> m_lookaheads;
    std::vector<int> m_freshMarks;
    std::vector<int> m_freshRoundMarks;
    std::vector<int> m_changedMarks;
    bool m_readsGroups = false; ///< Back references read groups that exist.
    /// For each state, the marks of the groups that may be read on the ways on from it, as an index
    /// into the lists of such marks.
    std::vector<int> m_futureOfState;
    std::vector<std::vector<int>> m_futures;
    std::size_t m_maxWaysApart;    ///< Current, next and sleeping, as the budget allows.
    yint64 m_workLeft = 0;         ///< The ways that the call may still advance while apart.
    yint64 m_comparisonsLeft = 0;  ///< The units that its back references may still compare.
    bool m_keepsWaysApart = false; ///< In this call, until a budget runs out.
    bool m_dropsWaysThatCannotFit = false;

    std::vector<int> m_match;
    int m_matchEnd = -1;
    /// The starts of the ways that may still better the match. No way begins after the last.
    int m_firstStart = 0;
    int m_lastStart = 0;
    bool m_prefersLaterStart = false;
};

} // namespace Tovrane::regexp
