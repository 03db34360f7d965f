#pragma once

// Small numeric services: special floating-point values, rounding and pseudo-random numbers.

#include <tovrane/core/global.h>

namespace Tovrane {

/// Returns positive infinity.
Y_CORE_EXPORT double yInf();

/// Return the quiet NaNs 0x7FF8000000000000 (`ySNaN`) and 0xFFF8000000000000 (`yQNaN`).
Y_CORE_EXPORT double ySNaN();
Y_CORE_EXPORT double yQNaN();

/// Classify `value` by its bits, without raising a floating-point exception.
Y_CORE_EXPORT bool yIsInf(double value);
Y_CORE_EXPORT bool yIsInf(float value);
Y_CORE_EXPORT bool yIsNaN(double value);
Y_CORE_EXPORT bool yIsNaN(float value);
Y_CORE_EXPORT bool yIsFinite(double value);
Y_CORE_EXPORT bool yIsFinite(float value);

/// Returns the nearest integer, halves going up: 2.5 gives 3 and -2.5 gives -2. The result must
/// fit an int.
constexpr int yRound(double value)
{
    if (value >= 0)
        return static_cast<int>(value + 0.5);
    const yint64 below = static_cast<yint64>(value - 1);
    return static_cast<int>(static_cast<yint64>(value - static_cast<double>(below) + 0.5) + below);
}

/// Returns whether `a` and `b` differ by at most 1e-12 of the smaller magnitude. The test is
/// relative: only 0 is equal to 0.
constexpr bool yFuzzyCompare(double a, double b)
{
    constexpr double tolerance = 1e-12;
    const auto magnitude = [](double value) { return value < 0 ? -value : value; };
    const double smaller = magnitude(a) < magnitude(b) ? magnitude(a) : magnitude(b);
    return magnitude(a - b) <= tolerance * smaller;
}

/// Returns the square root of `n`, rounded down.
Y_CORE_EXPORT uint yx_int_sqrt(uint n);

/// The C runtime's `rand` and `srand`, which keep one sequence per thread.
Y_CORE_EXPORT int yrand();
Y_CORE_EXPORT void ysrand(uint seed);

} // namespace Tovrane
