// How number conversions hand over their results. Parsers report through optional pointers and
// return 0 for a failure.

#pragma once

#include <type_traits>
#include <utility>

namespace Tovrane::numbers {

/// Stores `value` if the caller asked for it.
template <typename T>
void report(T *target, std::type_identity_t<T> value)
{
    if (target)
        *target = value;
}

/// Reports a failure and returns its result.
template <typename Number>
Number fail(bool *ok)
{
    report(ok, false);
    return 0;
}

/// Returns a parser's result as a narrower integer, or fails when it does not fit.
template <typename Narrow, typename Wide>
Narrow narrow(Wide value, bool *ok)
{
    return std::in_range<Narrow>(value) ? Narrow(value) : fail<Narrow>(ok);
}

/// Replaces `target` by a formatter's result, unless that is null for want of memory.
template <typename Text>
Text &assignText(Text &target, Text result)
{
    if (!result.isNull())
        target.swap(result);
    return target;
}

} // namespace Tovrane::numbers
