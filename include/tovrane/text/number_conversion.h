// Conversions between numbers and 0-terminated ASCII text that no locale affects. They are
// re-entrant. The parsers skip leading white space and store where they stopped in `*end` and
// whether they succeeded in `*ok`; both pointers may be null.

#pragma once

#include <tovrane/core/global.h>

namespace Tovrane {

/// Reads a signed integer in `base`: 2 to 36, or 0 to take it from the text as C does. Fails
/// without a digit, and on overflow, which gives the nearest limit and leaves `*end` at `text`.
Y_CORE_EXPORT yint64 ystrtoll(const char *text, const char **end, int base, bool *ok);

/// Reads an unsigned integer likewise. A minus sign fails; overflow gives the largest value, with
/// `*end` behind the digits.
Y_CORE_EXPORT yuint64 ystrtoull(const char *text, const char **end, int base, bool *ok);

/// Reads a decimal fraction with an optional exponent and returns the nearest double, ties going to
/// even. Only overflow (giving infinity) and underflow (giving 0) fail: a text without digits gives
/// 0 and leaves `*end` at `text`.
Y_CORE_EXPORT double ystrtod(const char *text, const char **end, bool *ok);

/// Returns the decimal digits of `value`, correctly rounded and without trailing zeros, such that
/// its magnitude is 0.DIGITS x 10^`*point`. `*sign` receives the sign bit and `*end`, unless `end`
/// is null, the end of the digits.
///
/// Mode 0, and any mode outside 0 to 9, gives the fewest digits that read back as `value`; mode 1
/// likewise, but never digits that lie exactly halfway to a neighbouring double. Mode 2 gives
/// `digitCount` significant digits (at least one), mode 3 the digits through `digitCount` places
/// after the point (before it when negative). The modes 4 and 5 give the digits of mode 0 instead
/// when those are no more than the digits of mode 2 or 3. The modes 6 to 9 give those of 2 to 5.
///
/// Zero gives the constant "0"; infinity and NaN give "Infinity" and "NaN" with a point of 9999.
/// Any other result is also stored in `*allocation`, for the caller to `free`, and is null when
/// memory runs out.
Y_CORE_EXPORT char *ydtoa(double value, int mode, int digitCount, int *point, int *sign, char **end,
                          char **allocation);

} // namespace Tovrane
