/*
 * Keeps conditions as lists of alternatives, each a bit set of assertions that must hold together,
 * and names a list by its index. Combining two indexes builds a new list through addAlternative,
 * which drops redundant sets, and intern then finds or assigns its index. Both draw on the shared
 * budget, and once that is exhausted, intern returns unconditional.
 */
#include "text/regexp/conditions.h"

namespace Tovrane::regexp {
namespace {

/// Every alternative may have to be tested at every place of a text.
constexpr std::size_t maxAlternatives = 256;

constexpr int stepsPerLookup = 16;
constexpr int stepsPerCondition = 256;

bool implies(yuint32 stronger, yuint32 weaker)
{
    return (stronger & weaker) == weaker;
}

} // namespace

ConditionTable::ConditionTable(Budget &budget) : m_budget(budget), m_conditions{{0}} {}

int ConditionTable::both(int a, int b)
{
    if (a == unconditional || a == b)
        return b;
    if (b == unconditional || m_budget.isExhausted())
        return a;

    Condition product;
    // Pairs each alternative with each: {1, 2} and {4} give {5, 6}.
    for (const yuint32 first : m_conditions[a]) {
        for (const yuint32 second : m_conditions[b])
            addAlternative(product, first | second);
    }
    return intern(std::move(product));
}

int ConditionTable::either(int a, int b)
{
    if (a == unconditional || b == unconditional)
        return unconditional;
    if (a == b || m_budget.isExhausted())
        return a;

    Condition sum = m_conditions[a];
    for (const yuint32 assertions : m_conditions[b])
        addAlternative(sum, assertions);
    return intern(std::move(sum));
}

/// Adds an alternative, keeping only the weakest of those that imply each other.
void ConditionTable::addAlternative(Condition &condition, yuint32 assertions)
{
    if (!m_budget.spend(yint64(condition.size()) + 1))
        return;
    if (std::ranges::any_of(condition, [=](yuint32 old) { return implies(assertions, old); }))
        return;
    // An old 0b11 goes when 0b01 arrives, which holds wherever it does.
    std::erase_if(condition, [=](yuint32 old) { return implies(old, assertions); });
    condition.push_back(assertions);
    if (condition.size() > maxAlternatives)
        m_budget.exhaust();
}

int ConditionTable::intern(Condition condition)
{
    if (!m_budget.spend(stepsPerLookup))
        return unconditional;
    // Lists built in different orders must yield one key.
    std::ranges::sort(condition);
    // The new index is the size before the push below, so the two must stay together.
    const auto [entry, isNew] = m_indexes.try_emplace(condition, int(m_conditions.size()));
    if (isNew) {
        m_budget.spend(stepsPerCondition);
        m_conditions.push_back(std::move(condition));
    }
    return entry->second;
}

} // namespace Tovrane::regexp
