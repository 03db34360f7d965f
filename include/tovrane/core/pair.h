#pragma once

#include <tovrane/core/hash_functions.h>
#include <tovrane/core/type_info.h>

#include <bit>
#include <utility>

namespace Tovrane {

/// Two values of any types. Pairs are ordered by the first value, then by the second.
template <class First, class Second>
struct YPair {
    using first_type = First;
    using second_type = Second;

    constexpr YPair() : first(), second() {}
    constexpr YPair(First a, Second b) : first(std::move(a)), second(std::move(b)) {}

    friend constexpr bool operator==(const YPair &a, const YPair &b)
    {
        return a.first == b.first && a.second == b.second;
    }

    friend constexpr bool operator<(const YPair &a, const YPair &b)
    {
        return a.first < b.first || (!(b.first < a.first) && a.second < b.second);
    }

    friend constexpr bool operator>(const YPair &a, const YPair &b) { return b < a; }
    friend constexpr bool operator<=(const YPair &a, const YPair &b) { return !(b < a); }
    friend constexpr bool operator>=(const YPair &a, const YPair &b) { return !(a < b); }

    First first;
    Second second;
};

template <class First, class Second>
inline constexpr bool yIsMovable<YPair<First, Second>> = yIsMovable<First> &&yIsMovable<Second>;

/// Returns the pair of the two values.
template <class First, class Second>
constexpr YPair<First, Second> yMakePair(First first, Second second)
{
    return {std::move(first), std::move(second)};
}

/// Returns a hash of both values that depends on their order.
template <class First, class Second>
uint yHash(const YPair<First, Second> &pair)
{
    return std::rotl(yHash(pair.first), 16) ^ yHash(pair.second);
}

} // namespace Tovrane
