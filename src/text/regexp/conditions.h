#pragma once

#include "text/regexp/automaton.h"

#include <map>

namespace Tovrane::regexp {

/// The work that the compilation of one pattern may still do. A step costs a few nanoseconds and at
/// most a few bytes.
class Budget {
public:
    /// Takes `steps` from the budget and returns whether it had them.
    bool spend(yint64 steps)
    {
        m_steps = std::max<yint64>(m_steps - steps, -1);
        return !isExhausted();
    }

    void exhaust() { m_steps = -1; }
    bool isExhausted() const { return m_steps < 0; }

private:
    yint64 m_steps = 1 << 24;
};

/// Combines the conditions of one automaton, which it names by index and keeps once each. When the
/// budget is exhausted, the results are valid indexes without a meaning.
class ConditionTable {
public:
    explicit ConditionTable(Budget &budget);

    /// Returns the condition that `assertion` holds.
    int of(yuint32 assertion) { return intern({assertion}); }

    /// Return the condition that both hold, and that at least one does.
    int both(int a, int b);
    int either(int a, int b);

    /// Hands the table over.
    std::vector<Condition> take() { return std::move(m_conditions); }

private:
    void addAlternative(Condition &condition, yuint32 assertions);
    int intern(Condition condition);

    Budget &m_budget;
    std::vector<Condition> m_conditions;
    std::map<Condition, int> m_indexes;
};

} // namespace Tovrane::regexp
