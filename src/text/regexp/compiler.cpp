#include "text/regexp/automaton.h"

#include "text/regexp/conditions.h"

#include <bit>
#include <climits>
#include <deque>
#include <numeric>
#include <utility>

namespace Tovrane::regexp {
namespace {

constexpr int stepsPerTransition = sizeof(Transition);
constexpr int stepsPerLookahead = 1024;

/// A match keeps the extent of every atom for every live state.
constexpr yint64 maxStatesTimesAtoms = 1 << 21;

/// A state at the edge of a fragment, with what must hold between it and that edge.
struct Port {
    int state;
    int condition;
};

/// The automaton of a part of the pattern. By default it matches just the empty text.
struct Fragment {
    std::vector<Port> entries = {};
    std::vector<Port> exits = {};
    std::optional<int> skip = unconditional; ///< When it matches the empty text, if ever.
};

/// Hands each state its transitions, making one of those with the same target. The oldest decides
/// what happens to the atoms: an inner loop is preferred to leaving it and coming back by an outer.
/// Where back references read the groups, the two ways may read different texts, so transitions
/// that treat the atoms differently, or read them before and after a new round differently, stay
/// apart. Elsewhere nothing reads them, and a condition is one.
void sortTransitions(Automaton &automaton, ConditionTable &conditions)
{
    std::vector<Transition> &transitions = automaton.transitions;
    const auto ends = [](const Transition &t) { return std::pair(t.source, t.target); };
    std::ranges::stable_sort(transitions, {}, ends);
    const bool keepsAtomsApart = automaton.referencedGroups.any();
    if (!keepsAtomsApart) {
        for (Transition &transition : transitions) {
            transition.condition =
                conditions.both(transition.conditionBefore, transition.condition);
            transition.conditionBefore = unconditional;
        }
    }
    const auto isSame = [&](const Transition &a, const Transition &b) {
        return ends(a) == ends(b)
               && (!keepsAtomsApart
                   || (a.scope == b.scope && a.reentered == b.reentered
                       && a.conditionBefore == b.conditionBefore));
    };

    int kept = 0;
    for (const Transition &next : transitions) {
        if (kept > 0 && isSame(transitions[kept - 1], next)) {
            int &condition = transitions[kept - 1].condition;
            condition = conditions.either(condition, next.condition);
            continue;
        }
        AutomatonState &source = automaton.states[next.source];
        if (source.outCount++ == 0)
            source.firstOut = kept;
        transitions[kept++] = next;
    }
    transitions.resize(kept);
}

/// Returns the groups whose extents `condition` reads, as bits of `groupsReadLater`.
yuint32 groupsReadBy(const Condition &condition)
{
    constexpr int firstGroupBit = std::countr_zero(yuint32(FirstGroupIsEmpty));
    yuint32 groups = 0;
    for (const yuint32 assertions : condition)
        groups |= assertions >> firstGroupBit;
    return groups;
}

/// The transitions of an automaton by their targets.
using WaysIn = std::vector<std::vector<int>>;

WaysIn waysInto(const Automaton &automaton)
{
    WaysIn ways(automaton.states.size());
    for (std::size_t index = 0; index < automaton.transitions.size(); ++index)
        ways[automaton.transitions[index].target].push_back(int(index));
    return ways;
}

/// Adds to each state's set those of the states that it leads to.
void spreadBackwards(std::vector<yuint32> &sets, const Automaton &automaton, const WaysIn &ways)
{
    // Each set only grows, so each state enters the list a few times at most.
    std::vector<int> changed(sets.size());
    std::iota(changed.begin(), changed.end(), 0);
    while (!changed.empty()) {
        const int state = changed.back();
        changed.pop_back();
        for (const int index : ways[state]) {
            const int source = automaton.transitions[index].source;
            const yuint32 before = sets[source];
            sets[source] |= sets[state];
            if (sets[source] != before)
                changed.push_back(source);
        }
    }
}

constexpr int impassable = -1;

/// Returns, for each state, the fewest steps on from it to the final state, where a transition
/// costs what `cost` gives for it: 0, 1 or `impassable`.
template <class Cost>
std::vector<int> fewestSteps(const Automaton &automaton, const WaysIn &ways, Cost cost)
{
    constexpr int unreached = INT_MAX;
    std::vector<int> steps(automaton.states.size(), unreached);
    std::deque<std::pair<int, int>> queue = {{Automaton::finalState, 0}};
    while (!queue.empty()) {
        const auto [state, count] = queue.front();
        queue.pop_front();
        if (count >= steps[state])
            continue;
        steps[state] = count;
        for (const int index : ways[state]) {
            const Transition &way = automaton.transitions[index];
            const int price = cost(way);
            if (price == 0)
                queue.push_front({way.source, count});
            else if (price == 1)
                queue.push_back({way.source, count + 1});
        }
    }
    return steps;
}

/// Returns whether every alternative of `condition` needs `group` to be empty.
bool needsEmpty(const Condition &condition, int group)
{
    const yuint32 bit = yuint32(FirstGroupIsEmpty) << group;
    return std::ranges::all_of(condition, [&](yuint32 assertions) { return assertions & bit; });
}

/// Returns the groups of the atoms from `atom` up to `scope`, not including it, as bits.
yuint32 groupsUpTo(const Automaton &automaton, const std::vector<int> &groupOfAtom, int atom,
                   int scope)
{
    yuint32 groups = 0;
    for (; atom != scope && atom != RegExpAtom::none; atom = automaton.atoms[atom].parent) {
        if (groupOfAtom[atom] >= 0)
            groups |= 1U << groupOfAtom[atom];
    }
    return groups;
}

/// Works out, for each state, which groups may still be read on the ways on from it, since two
/// ways in one state that agree on those have the same future; and how much a match must still
/// read, so that a way that cannot fit into the rest of a text goes no further.
void describeWaysOn(Automaton &automaton)
{
    std::vector<AutomatonState> &states = automaton.states;
    std::vector<int> groupOfAtom(automaton.atoms.size(), -1);
    for (std::size_t group = 0; group < automaton.groupAtoms.size(); ++group)
        groupOfAtom[automaton.groupAtoms[group]] = int(group);

    const WaysIn ways = waysInto(automaton);
    std::vector<yuint32> read(states.size());
    std::vector<yuint32> capturedAnew(states.size());
    for (const Transition &out : automaton.transitions) {
        const AutomatonState &target = states[out.target];
        read[out.source] |= groupsReadBy(automaton.conditions[out.condition])
                            | groupsReadBy(automaton.conditions[out.conditionBefore]);
        if (target.kind == AutomatonState::BackReference)
            read[out.source] |= 1U << (target.value - 1);
        capturedAnew[out.source] |= groupsUpTo(automaton, groupOfAtom, target.atom, out.scope);
        if (out.reentered != RegExpAtom::none) {
            for (int atom = out.reentered; atom < automaton.atoms[out.reentered].end; ++atom)
                capturedAnew[out.source] |= groupsUpTo(automaton, groupOfAtom, atom, atom + 1);
        }
    }
    spreadBackwards(read, automaton, ways);
    spreadBackwards(capturedAnew, automaton, ways);

    automaton.remainders.resize(states.size());
    const std::vector<int> units = fewestSteps(automaton, ways, [&](const Transition &way) {
        const AutomatonState::Kind kind = states[way.target].kind;
        return kind == AutomatonState::Unit || kind == AutomatonState::CharClass ? 1 : 0;
    });
    for (std::size_t state = 0; state < states.size(); ++state) {
        states[state].groupsReadLater = read[state];
        automaton.remainders[state].units = units[state] == INT_MAX ? 0 : units[state];
    }
    for (std::size_t group = 0; group < automaton.groupAtoms.size(); ++group) {
        if (group >= maxBackReference || !automaton.referencedGroups[group])
            continue;
        // A way that passes a reference as empty cannot go on where the group has a length.
        const std::vector<int> readings = fewestSteps(automaton, ways, [&](const Transition &way) {
            if (needsEmpty(automaton.conditions[way.condition], int(group))
                || needsEmpty(automaton.conditions[way.conditionBefore], int(group)))
                return impassable;
            const AutomatonState &target = states[way.target];
            return target.kind == AutomatonState::BackReference && target.value == int(group) + 1
                       ? 1
                       : 0;
        });
        for (std::size_t state = 0; state < states.size(); ++state) {
            const bool isFixed = (capturedAnew[state] & (1U << group)) == 0;
            if (isFixed && readings[state] > 0 && readings[state] != INT_MAX)
                automaton.remainders[state].readings.push_back({int(group), readings[state]});
        }
    }
}

/// Works out what spares a search from trying every position.
void describeStart(Automaton &automaton)
{
    const auto needsCaret = [](yuint32 assertions) { return (assertions & AtCaret) != 0; };
    automaton.isCaretAnchored = true;
    std::bitset<tabulatedUnits> literals;
    for (const Transition &out : automaton.outs(automaton.states[Automaton::initialState])) {
        if (!std::ranges::all_of(automaton.conditions[out.condition], needsCaret))
            automaton.isCaretAnchored = false;

        const AutomatonState &first = automaton.states[out.target];
        if (first.kind == AutomatonState::CharClass)
            automaton.firstUnits |= first.charClass->table();
        else if (first.kind != AutomatonState::Unit)
            automaton.firstUnits.set();
        else if (first.value < tabulatedUnits)
            literals[first.value] = true;
    }
    for (char16_t unit = 0; unit < tabulatedUnits; ++unit) {
        if (literals[automaton.comparable(unit)])
            automaton.firstUnits[unit] = true;
    }
}

/// What a pattern and its lookaheads are compiled with.
struct Context : CompileOptions {
    Budget budget = {};
    yint64 statesTimesAtoms = 0;
};

/// Builds one automaton, bottom-up from fragments.
class Compiler {
public:
    /// Without capturing groups nobody can tell how a match was divided, so no atoms are needed.
    Compiler(Context &context, int groupCount)
        : m_context(context), m_budget(context.budget), m_conditions(context.budget),
          m_hasHiddenAtoms(context.isGreedy && groupCount > 0)
    {
        m_automaton.ignoresCase = context.ignoresCase;
    }

    Automaton compilePattern(const Node &root)
    {
        Fragment whole = addState({AutomatonState::Boundary, m_atom});
        Fragment end = addState({AutomatonState::Boundary, m_atom});
        append(whole, build(root));
        append(whole, std::move(end));

        m_context.statesTimesAtoms += yint64(m_automaton.states.size()) * m_automaton.atoms.size();
        if (m_context.statesTimesAtoms > maxStatesTimesAtoms)
            m_budget.exhaust();
        if (m_budget.isExhausted())
            return {};

        sortTransitions(m_automaton, m_conditions);
        m_automaton.conditions = m_conditions.take();
        describeStart(m_automaton);
        if (m_automaton.referencedGroups.any())
            describeWaysOn(m_automaton);
        return std::move(m_automaton);
    }

private:
    Fragment build(const Node &node)
    {
        if (m_budget.isExhausted())
            return {};

        switch (node.kind) {
        case Node::Unit:
            return addState({AutomatonState::Unit, m_atom, m_automaton.comparable(node.value)});
        case Node::CharClass:
            return addState({AutomatonState::CharClass, m_atom, 0, &m_context.classes[node.value]});
        case Node::BackReference:
            return buildBackReference(node.value);
        case Node::Anchor:
            return {.skip = m_conditions.of(node.value)};
        case Node::Sequence:
            return buildSequence(node);
        case Node::Alternatives:
            return buildAlternatives(node);
        case Node::Repetition:
            return inAtomIf(m_hasHiddenAtoms, [&] { return buildRepetition(node); });
        case Node::CapturingGroup:
        case Node::PlainGroup:
            return buildGroup(node);
        case Node::PositiveLookahead:
        case Node::NegativeLookahead:
            return buildLookahead(node);
        }
        return {};
    }

    Fragment addState(AutomatonState state)
    {
        const Port port{int(m_automaton.states.size()), unconditional};
        m_automaton.states.push_back(state);
        return {{port}, {port}, std::nullopt};
    }

    /// A reference to an empty group reads nothing, so it is skipped instead of entered.
    Fragment buildBackReference(int group)
    {
        m_automaton.referencedGroups.set(group - 1);
        Fragment fragment = addState({AutomatonState::BackReference, m_atom, group});
        fragment.skip = m_conditions.of(FirstGroupIsEmpty << (group - 1));
        return fragment;
    }

    Fragment buildSequence(const Node &node)
    {
        Fragment sequence;
        for (const Node &child : node.children)
            append(sequence, build(child));
        return sequence;
    }

    Fragment buildAlternatives(const Node &node)
    {
        Fragment choice{.skip = std::nullopt};
        for (const Node &child : node.children) {
            const Fragment option = build(child);
            addPorts(choice.entries, option.entries, unconditional);
            addPorts(choice.exits, option.exits, unconditional);
            if (option.skip)
                choice.skip = m_conditions.either(choice.skip.value_or(*option.skip), *option.skip);
        }
        return choice;
    }

    bool isAtom(const Node &node) const
    {
        return (node.kind == Node::CapturingGroup && m_mayCapture)
               || (node.kind == Node::PlainGroup && m_hasHiddenAtoms);
    }

    Fragment buildGroup(const Node &group)
    {
        if (group.kind == Node::CapturingGroup && m_mayCapture)
            m_automaton.groupAtoms.push_back(nextAtom());
        return inAtomIf(isAtom(group), [&] { return build(group.children.front()); });
    }

    /// Writes the repetition out as copies. Only the last of them captures, and loops if need be:
    /// `(x){2,4}` becomes `x(?:xx?)?(x)`.
    Fragment buildRepetition(const Node &node)
    {
        const Node &repeated = node.children.front();
        const auto [minimum, maximum] = node.bounds;
        const int atom = isAtom(repeated) ? nextAtom() : RegExpAtom::none;

        Fragment last = build(repeated);
        if (maximum == 0)
            return {};
        if (maximum == Bounds::unbounded)
            connect(last.exits, last.entries, atom);
        if (minimum == 0)
            last.skip = unconditional;

        const int required = std::max(minimum - 1, 0);
        Fragment copies;
        for (int remaining = node.bounds.copies() - 1; remaining > 0; --remaining) {
            Fragment later = std::exchange(copies, buildCopy(repeated));
            append(copies, std::move(later));
            if (remaining > required)
                copies.skip = unconditional;
        }
        append(copies, std::move(last));
        return copies;
    }

    Fragment buildCopy(const Node &node)
    {
        const bool isGroup = node.kind == Node::CapturingGroup || node.kind == Node::PlainGroup;
        const bool mayCapture = std::exchange(m_mayCapture, false);
        Fragment copy = build(isGroup ? node.children.front() : node);
        m_mayCapture = mayCapture;
        return copy;
    }

    Fragment buildLookahead(const Node &node)
    {
        const std::size_t index = m_automaton.lookaheads.size();
        if (index == maxLookaheads) {
            m_budget.exhaust();
            return {};
        }
        m_budget.spend(stepsPerLookahead);
        m_automaton.lookaheads.push_back(
            {Compiler(m_context, node.value).compilePattern(node.children.front()),
             node.kind == Node::NegativeLookahead});
        return {.skip = m_conditions.of(FirstLookaheadHolds << index)};
    }

    int nextAtom() const { return int(m_automaton.atoms.size()); }

    /// Returns what `buildInside` builds, within a new atom if `isWanted`.
    template <class Build>
    Fragment inAtomIf(bool isWanted, Build buildInside)
    {
        if (!isWanted)
            return buildInside();
        const int atom = nextAtom();
        const int parent = std::exchange(m_atom, atom);
        m_automaton.atoms.emplace_back();
        Fragment fragment = buildInside();
        m_automaton.atoms[atom] = {parent, nextAtom()};
        m_atom = parent;
        return fragment;
    }

    /// Makes `left` match itself followed by `right`.
    void append(Fragment &left, Fragment right)
    {
        connect(left.exits, right.entries, RegExpAtom::none);
        if (left.skip)
            addPorts(left.entries, right.entries, *left.skip);
        if (right.skip)
            addPorts(right.exits, left.exits, *right.skip);
        left.exits = std::move(right.exits);

        if (left.skip && right.skip)
            left.skip = m_conditions.both(*left.skip, *right.skip);
        else
            left.skip.reset();
    }

    /// Adds `more` to `ports`, each with `condition` as a further one.
    void addPorts(std::vector<Port> &ports, const std::vector<Port> &more, int condition)
    {
        if (!m_budget.spend(yint64(more.size())))
            return;
        for (const Port &port : more)
            ports.push_back({port.state, m_conditions.both(port.condition, condition)});
    }

    /// Adds a transition, within the current atom, from every exit to every entry.
    void connect(const std::vector<Port> &exits, const std::vector<Port> &entries, int reentered)
    {
        if (entries.empty()
            || !m_budget.spend(yint64(exits.size()) * entries.size() * stepsPerTransition))
            return;
        for (const Port &from : exits) {
            for (const Port &to : entries) {
                if (reentered == RegExpAtom::none) {
                    const int condition = m_conditions.both(from.condition, to.condition);
                    m_automaton.transitions.push_back(
                        {from.state, to.state, condition, m_atom, reentered});
                } else {
                    m_automaton.transitions.push_back(
                        {from.state, to.state, to.condition, m_atom, reentered, from.condition});
                }
            }
        }
    }

    Context &m_context;
    Budget &m_budget;
    ConditionTable m_conditions;
    Automaton m_automaton;
    const bool m_hasHiddenAtoms;
    bool m_mayCapture = true;
    int m_atom = RegExpAtom::none; ///< The innermost atom around what is being built.
};

} // namespace

std::optional<Automaton> compile(const Node &root, int groupCount, const CompileOptions &options)
{
    Context context{options};
    Automaton automaton = Compiler(context, groupCount).compilePattern(root);
    if (context.budget.isExhausted())
        return std::nullopt;
    return automaton;
}

} // namespace Tovrane::regexp
