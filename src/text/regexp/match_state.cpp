#include "text/regexp/match_state.h"

#include <bit>

namespace Tovrane::regexp {
namespace {

/// The length of what a state reads where the text does not fit it.
constexpr int mismatch = -1;

/// What the ways that back references keep apart may take in one call, and what a way takes
/// beside its marks: its state, its slots in the table and its share of the sleeping list.
constexpr std::size_t budgetForWaysApart = 56 << 20;
constexpr std::size_t bookkeepingPerWay = 16;

constexpr std::size_t firstTableSize = 64;

/// The ways that one call may advance while it keeps ways apart: about a second of work.
constexpr yint64 workPerCall = yint64(1) << 22;

/// The units that back references may compare in one call while it keeps ways apart. Each way
/// compares up to the length of its group, so the ways alone do not bound the time; this is some
/// seconds of work where case is ignored, and room enough for three groups over 400 units.
constexpr yint64 comparisonsPerCall = yint64(1) << 29;

} // namespace

RegExpMatchState::RegExpMatchState(const Automaton &automaton)
    : m_automaton(automaton), m_indexInNext(automaton.states.size(), -1),
      m_lookaheads(automaton.lookaheads.size()),
      m_freshMarks(beginMark(int(automaton.atoms.size())), unset),
      m_maxWaysApart(budgetForWaysApart / (m_freshMarks.size() * sizeof(int) + bookkeepingPerWay))
{
    // A reference to a group that does not exist reads nothing, whatever the way.
    const yuint32 existing = (1U << std::min<std::size_t>(automaton.groupAtoms.size(), 31)) - 1;
    m_readsGroups = (automaton.referencedGroups.to_ulong() & existing) != 0;
    if (!m_readsGroups)
        return;

    std::map<yuint32, int> futureOfGroups;
    m_futureOfState.reserve(automaton.states.size());
    for (const AutomatonState &state : automaton.states) {
        const yuint32 groups = state.groupsReadLater & existing;
        const auto [place, isNew] = futureOfGroups.try_emplace(groups, int(m_futures.size()));
        m_futureOfState.push_back(place->second);
        if (!isNew)
            continue;
        std::vector<int> &marks = m_futures.emplace_back();
        for (yuint32 rest = groups; rest != 0; rest &= rest - 1) {
            const int atom = automaton.groupAtoms[std::countr_zero(rest)];
            marks.push_back(beginMark(atom));
            marks.push_back(endMark(atom));
        }
    }
    m_table.resize(firstTableSize);
}

void RegExpMatchState::beginCall(bool needsReach)
{
    m_workLeft = workPerCall;
    m_comparisonsLeft = comparisonsPerCall;
    m_keepsWaysApart = m_readsGroups;
    m_dropsWaysThatCannotFit = m_readsGroups && !needsReach;
}

bool RegExpMatchState::matchAt(Subject subject, int position, bool minimal)
{
    return run(subject, position, position, minimal, Prefers::EarlierStart);
}

bool RegExpMatchState::search(Subject subject, int position, bool minimal)
{
    if (m_automaton.isCaretAnchored && subject.caret != Subject::caretAtEachStart)
        return subject.caret >= position && matchAt(subject, subject.caret, minimal);

    // What a back reference reads depends on the way to it, so starts must not displace each other
    // while ways are kept apart.
    const int end = int(subject.text.size());
    for (; position <= end && m_keepsWaysApart; ++position) {
        if (matchAt(subject, position, minimal))
            return true;
    }
    return position <= end && run(subject, position, end, minimal, Prefers::EarlierStart);
}

/// A run over many starts goes on to where their ways end, perhaps to the end of the text. So the
/// starts are taken in windows, from the last back, each as wide as all that the windows before it
/// stepped over: a match near the position costs about what it would alone, and the windows
/// together step over the text a few times at most.
bool RegExpMatchState::searchBackwards(Subject subject, int position, bool minimal)
{
    if (m_automaton.isCaretAnchored && subject.caret != Subject::caretAtEachStart) {
        return subject.caret >= 0 && subject.caret <= position
               && matchAt(subject, subject.caret, minimal);
    }

    for (; position >= 0 && m_keepsWaysApart; --position) {
        if (matchAt(subject, position, minimal))
            return true;
    }
    yint64 stepped = 0;
    for (int last = position; last >= 0;) {
        const int first = int(std::max<yint64>(last + 1 - std::max<yint64>(stepped, 1), 0));
        if (run(subject, first, last, minimal, Prefers::LaterStart))
            return true;
        stepped += m_position + 1 - first;
        last = first - 1;
    }
    return false;
}

Extent RegExpMatchState::group(int index) const
{
    return captured(index, m_match);
}

/// Looks for the match that starts from `first` to `last`, nearest to the end that `prefers`
/// names, in one pass over the text.
bool RegExpMatchState::run(Subject subject, int first, int last, bool minimal, Prefers prefers)
{
    m_subject = subject;
    m_firstStart = first;
    m_lastStart = last;
    m_prefersLaterStart = prefers == Prefers::LaterStart;
    m_matchEnd = -1;
    m_current.states.clear();
    m_sleeping.clear();
    m_sleeperCount = 0;
    for (LookaheadState &lookahead : m_lookaheads)
        lookahead.position = -1;

    for (m_position = first;; ++m_position) {
        if (m_current.states.empty()) {
            while (m_position < m_lastStart && !mayStartHere())
                ++m_position;
        }
        step();
        // Ways that began further from the preferred end cannot better the match, and if it is
        // minimal, neither can those that began with it.
        if (m_matchEnd == m_position) {
            const int start = m_match[startMark];
            if (m_prefersLaterStart)
                m_firstStart = minimal ? start + 1 : start;
            else
                m_lastStart = minimal ? start - 1 : start;
        }

        const bool hasWays = !m_current.states.empty() || !m_sleeping.empty();
        if (m_position == textSize() || (!hasWays && m_position >= m_lastStart))
            return m_matchEnd >= 0;
    }
}

bool RegExpMatchState::mayStartHere() const
{
    return m_position == textSize() || m_automaton.mayStartWith(m_subject.text[m_position]);
}

/// Takes every way, and a new one if a match may still start here, over the unit at the position.
void RegExpMatchState::step()
{
    if (m_position < textSize())
        m_comparableUnit = m_automaton.comparable(m_subject.text[m_position]);

    if (m_keepsWaysApart) {
        m_workLeft -= yint64(m_current.states.size());
        m_keepsWaysApart = hasWorkLeft();
    }
    for (std::size_t i = 0; i < m_current.states.size(); ++i) {
        const Marks marks = marksOf(m_current.marks, i);
        if (mayBetterTheMatch(marks[startMark]))
            advance(m_automaton.states[m_current.states[i]], marks);
    }
    if (m_position <= m_lastStart && mayStartHere()) {
        m_freshMarks[startMark] = m_position;
        advance(m_automaton.states[Automaton::initialState], m_freshMarks);
    }
    wake();

    for (const int state : m_next.states)
        m_indexInNext[state] = -1;
    clearTable();
    std::swap(m_current, m_next);
    m_next.states.clear();
}

/// Follows each transition from `source` that the text allows. A back reference reads the groups
/// as they were before the transition opened or closed any; but in a new round of a repetition,
/// those that the round starts afresh are unset.
void RegExpMatchState::advance(const AutomatonState &source, Marks marks)
{
    for (const Transition &out : m_automaton.outs(source)) {
        const AutomatonState &target = m_automaton.states[out.target];
        if (!mayRead(target))
            continue;
        // Part of the condition may hold before the new round, whether or not groups are read.
        if (out.conditionBefore != unconditional
            && !holds(m_automaton.conditions[out.conditionBefore], marks))
            continue;
        Marks read = marks;
        if (out.reentered != RegExpAtom::none && m_readsGroups)
            read = marksStartedAfresh(out.reentered, marks);
        const int length = lengthRead(target, read);
        if (length == mismatch)
            continue;
        if (out.condition != unconditional && !holds(m_automaton.conditions[out.condition], read))
            continue;

        const Marks newMarks = m_automaton.atoms.empty() ? marks : marksAfter(out, marks);
        if (m_dropsWaysThatCannotFit && !fitsIntoRest(out.target, newMarks, m_position + length))
            continue;
        if (out.target == Automaton::finalState)
            accept(newMarks);
        else if (length == 1)
            arrive(out.target, newMarks);
        else
            sleep(out.target, newMarks, length);
    }
}

/// Returns false when `target` cannot be entered at the position, whatever the groups hold.
inline bool RegExpMatchState::mayRead(const AutomatonState &target) const
{
    if (target.kind == AutomatonState::Boundary)
        return true;
    if (m_position == textSize())
        return false;
    if (target.kind == AutomatonState::Unit)
        return target.value == m_comparableUnit;
    if (target.kind == AutomatonState::CharClass)
        return target.charClass->contains(m_subject.text[m_position]);
    return true;
}

/// Returns the number of units that entering `target`, which `mayRead`, reads at the position, or
/// `mismatch`.
inline int RegExpMatchState::lengthRead(const AutomatonState &target, Marks marks)
{
    if (target.kind == AutomatonState::Boundary)
        return 0;
    if (target.kind == AutomatonState::BackReference)
        return lengthOfBackReference(target.value, marks);
    return 1;
}

int RegExpMatchState::lengthOfBackReference(int group, Marks marks)
{
    const auto [start, length] = captured(group - 1, marks);
    if (length == 0 || length > textSize() - m_position)
        return mismatch;
    const std::u16string_view repeated = m_subject.text.substr(start, length);
    const std::u16string_view here = m_subject.text.substr(m_position, length);
    const auto isSame = [this](char16_t a, char16_t b) {
        return a == b
               || (m_automaton.ignoresCase
                   && m_automaton.comparable(a) == m_automaton.comparable(b));
    };
    const auto differing = std::ranges::mismatch(repeated, here, isSame).in1;
    if (m_keepsWaysApart) {
        m_comparisonsLeft -= differing - repeated.begin() + 1;
        m_keepsWaysApart = hasWorkLeft();
    }
    return differing == repeated.end() ? length : mismatch;
}

/// Returns whether what a match must still read from `state` on fits into the text from `position`.
bool RegExpMatchState::fitsIntoRest(int state, Marks marks, int position) const
{
    const Remainder &remainder = m_automaton.remainders[state];
    yint64 length = remainder.units;
    for (const auto [group, count] : remainder.readings)
        length += yint64(count) * captured(group, marks).length;
    return length <= textSize() - position;
}

/// Returns the marks with nothing captured in `atom`.
auto RegExpMatchState::marksStartedAfresh(int atom, Marks marks) -> Marks
{
    m_freshRoundMarks.assign(marks.begin(), marks.end());
    std::fill(m_freshRoundMarks.begin() + beginMark(atom),
              m_freshRoundMarks.begin() + beginMark(m_automaton.atoms[atom].end), unset);
    return m_freshRoundMarks;
}

/// Returns the marks with the atoms that `out` leaves closed and those that it enters opened.
auto RegExpMatchState::marksAfter(const Transition &out, Marks marks) -> Marks
{
    const std::vector<RegExpAtom> &atoms = m_automaton.atoms;
    const int sourceAtom = m_automaton.states[out.source].atom;
    const int targetAtom = m_automaton.states[out.target].atom;
    if (sourceAtom == out.scope && targetAtom == out.scope)
        return marks;

    m_changedMarks.assign(marks.begin(), marks.end());
    for (int atom = sourceAtom; atom != out.scope; atom = atoms[atom].parent)
        m_changedMarks[endMark(atom)] = m_position;
    if (out.reentered != RegExpAtom::none) {
        std::fill(m_changedMarks.begin() + beginMark(out.reentered),
                  m_changedMarks.begin() + beginMark(atoms[out.reentered].end), unset);
    }
    for (int atom = targetAtom; atom != out.scope; atom = atoms[atom].parent) {
        m_changedMarks[beginMark(atom)] = m_position;
        m_changedMarks[endMark(atom)] = unset;
    }
    return m_changedMarks;
}

/// The start nearer to the searched end wins; then, at the first atom that differs, the earlier
/// begin or the later end.
bool RegExpMatchState::isPreferred(Marks a, Marks b) const
{
    const auto [first, second] = std::ranges::mismatch(a, b);
    if (first == a.end())
        return false;
    const auto mark = first - a.begin();
    if (mark == startMark)
        return (*first < *second) != m_prefersLaterStart;
    const bool isEnd = mark % 2 == endMark(0) % 2;
    return isEnd ? *first > *second : *first < *second;
}

/// Takes note of a match that ends at the position. It betters any that ended before: the ways
/// that still go on began no further from the preferred end than that one.
void RegExpMatchState::accept(Marks marks)
{
    if (m_matchEnd == m_position && !isPreferred(marks, m_match))
        return;
    m_match.assign(marks.begin(), marks.end());
    m_matchEnd = m_position;
}

/// Adds a way to those of the next position. If one with the same future is there, the preferred
/// way stays.
inline void RegExpMatchState::arrive(int state, Marks marks)
{
    if (m_keepsWaysApart) {
        Slot &slot = slotFor(state, marks);
        if (slot.stamp == m_stamp) {
            keepPreferred(marksOf(m_next.marks, slot.way), marks);
            return;
        }
        if (mayKeepApart()) {
            slot = {int(m_next.states.size()), m_stamp};
            addWay(state, marks);
            if (2 * m_next.states.size() > m_table.size())
                growTable();
            return;
        }
    }
    const int index = m_indexInNext[state];
    if (index < 0)
        addWay(state, marks);
    else
        keepPreferred(marksOf(m_next.marks, index), marks);
}

inline void RegExpMatchState::keepPreferred(std::span<int> present, Marks marks) const
{
    if (isPreferred(marks, present))
        std::ranges::copy(marks, present.begin());
}

/// Returns the slot of the next way in `state` that has the future of `marks`, or else the empty
/// slot where such a way belongs.
inline auto RegExpMatchState::slotFor(int state, Marks marks) -> Slot &
{
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t index = hashOf(state, marks);; ++index) {
        Slot &slot = m_table[index & mask];
        if (slot.stamp != m_stamp
            || (m_next.states[slot.way] == state
                && hasSameFuture(state, marks, marksOf(m_next.marks, slot.way))))
            return slot;
    }
}

inline void RegExpMatchState::addWay(int state, Marks marks)
{
    const std::size_t way = m_next.states.size();
    m_indexInNext[state] = int(way);
    m_next.states.push_back(state);
    if (m_next.marks.size() < (way + 1) * marks.size())
        m_next.marks.resize((way + 1) * marks.size());
    std::ranges::copy(marks, marksOf(m_next.marks, way).begin());
}

/// Doubles the table, which then holds the next ways alone.
void RegExpMatchState::growTable()
{
    m_table.assign(2 * m_table.size(), Slot{});
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t way = 0; way < m_next.states.size(); ++way) {
        std::size_t index = hashOf(m_next.states[way], marksOf(m_next.marks, way));
        while (m_table[index & mask].stamp == m_stamp)
            ++index;
        m_table[index & mask] = {int(way), m_stamp};
    }
}

inline std::size_t RegExpMatchState::hashOf(int state, Marks marks) const
{
    constexpr yuint32 multiplier = 0x9e3779b1;
    yuint32 hash = yuint32(state);
    for (const int mark : m_futures[m_futureOfState[state]]) {
        hash = (hash ^ yuint32(marks[mark])) * multiplier;
        hash ^= hash >> 15;
    }
    return hash;
}

/// Returns whether two ways in `state` will read the same, whatever the text.
inline bool RegExpMatchState::hasSameFuture(int state, Marks a, Marks b) const
{
    return std::ranges::all_of(m_futures[m_futureOfState[state]],
                               [&](int mark) { return a[mark] == b[mark]; });
}

/// Returns whether the budget holds one more way apart. Once it does not, the search keeps no
/// more ways apart.
inline bool RegExpMatchState::mayKeepApart()
{
    const std::size_t ways = m_current.states.size() + m_next.states.size() + m_sleeperCount;
    m_keepsWaysApart = ways < m_maxWaysApart && hasWorkLeft();
    return m_keepsWaysApart;
}

/// Sets a way aside until the `length` units of its back reference have gone by. Ways kept apart
/// meet when they wake; others that wake in one state meet at once, and the preferred one stays.
void RegExpMatchState::sleep(int state, Marks marks, int length)
{
    std::vector<int> &sleepers = m_sleeping[{m_position + length - 1, state}];
    const bool isApart = m_keepsWaysApart && mayKeepApart();
    if (!sleepers.empty() && !isApart) {
        keepPreferred(marksOf(sleepers, 0), marks);
        return;
    }
    sleepers.insert(sleepers.end(), marks.begin(), marks.end());
    ++m_sleeperCount;
}

void RegExpMatchState::wake()
{
    while (!m_sleeping.empty() && m_sleeping.begin()->first.first == m_position) {
        auto sleepers = m_sleeping.extract(m_sleeping.begin());
        const std::size_t count = sleepers.mapped().size() / m_freshMarks.size();
        m_sleeperCount -= count;
        for (std::size_t index = 0; index < count; ++index)
            arrive(sleepers.key().second, marksOf(sleepers.mapped(), index));
    }
}

/// Empties the table at the cost of a new stamp, and now and then of clearing it.
void RegExpMatchState::clearTable()
{
    if (m_table.empty())
        return;
    if (++m_stamp == 0) {
        std::ranges::fill(m_table, Slot{});
        m_stamp = 1;
    }
}

bool RegExpMatchState::holds(const Condition &condition, Marks marks)
{
    return std::ranges::any_of(condition, [&](yuint32 assertions) {
        for (; assertions != 0; assertions &= assertions - 1) {
            if (!holds(1U << std::countr_zero(assertions), marks))
                return false;
        }
        return true;
    });
}

/// Returns whether the one bit `assertion` holds at the position.
bool RegExpMatchState::holds(yuint32 assertion, Marks marks)
{
    switch (assertion) {
    case AtEnd:
        return m_position == textSize();
    case AtCaret:
        return m_position == caretAhead(marks);
    case AtWordBoundary:
        return isAtWordBoundary();
    case NotAtWordBoundary:
        return !isAtWordBoundary();
    default:
        if (assertion < FirstGroupIsEmpty)
            return lookaheadHolds(std::countr_zero(assertion / FirstLookaheadHolds),
                                  caretAhead(marks));
        return captured(std::countr_zero(assertion / FirstGroupIsEmpty), marks).length == 0;
    }
}

/// Returns the caret of the way with `marks`, or none where it lies behind the position: no part of
/// a match from here can see it then.
int RegExpMatchState::caretAhead(Marks marks) const
{
    const int caret =
        m_subject.caret == Subject::caretAtEachStart ? marks[startMark] : m_subject.caret;
    return caret >= m_position ? caret : Subject::noCaret;
}

bool RegExpMatchState::isAtWordBoundary() const
{
    const bool before = m_position > 0 && isWordCharacter(m_subject.text[m_position - 1]);
    const bool after = m_position < textSize() && isWordCharacter(m_subject.text[m_position]);
    return before != after;
}

bool RegExpMatchState::lookaheadHolds(int index, int caret)
{
    const Lookahead &lookahead = m_automaton.lookaheads[index];
    LookaheadState &state = m_lookaheads[index];
    if (state.position != m_position || state.caret != caret) {
        if (!state.matcher)
            state.matcher = std::make_unique<RegExpMatchState>(lookahead.automaton);
        // The lookahead's work counts as the search's.
        state.matcher->m_workLeft = m_workLeft;
        state.matcher->m_comparisonsLeft = m_comparisonsLeft;
        state.matcher->m_keepsWaysApart = state.matcher->m_readsGroups && hasWorkLeft();
        state.matcher->m_dropsWaysThatCannotFit = state.matcher->m_readsGroups;
        state.matches = state.matcher->matchAt({m_subject.text, caret}, m_position, true);
        m_workLeft = state.matcher->m_workLeft;
        m_comparisonsLeft = state.matcher->m_comparisonsLeft;
        state.position = m_position;
        state.caret = caret;
    }
    return state.matches != lookahead.isNegative;
}

/// Returns what the capturing group `index` holds by `marks`: up to the position while it is open,
/// and nothing when it has not begun or does not exist.
Extent RegExpMatchState::captured(int index, Marks marks) const
{
    if (std::size_t(index) >= m_automaton.groupAtoms.size())
        return {0, 0};
    const int atom = m_automaton.groupAtoms[index];
    const int begin = marks[beginMark(atom)];
    if (begin == unset)
        return {0, 0};
    return {begin, std::min(marks[endMark(atom)], m_position) - begin};
}

inline std::span<int> RegExpMatchState::marksOf(std::vector<int> &marks, std::size_t index) const
{
    return {marks.data() + index * m_freshMarks.size(), m_freshMarks.size()};
}

} // namespace Tovrane::regexp
