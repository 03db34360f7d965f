#pragma once

#include <cstddef>
#include <limits>
#include <string_view>

namespace Tovrane::numbers {

/// The magnitude of a finite double as 0.DIGITS x 10^point, rounded to nearest with ties to even
/// and without trailing zeros. Zero is "0" with the point 1; a value that is rounded away has no
/// digits.
class DecimalDigits {
public:
    enum Rounding {
        Shortest,    ///< The fewest digits that read back as the value.
        Significant, ///< `count` digits, at least one.
        Decimals, ///< The digits through `count` places after the point, or before it if negative.
        /// The fewest digits that read back as the value and do not lie exactly halfway to a
        /// neighbouring double (where reading relies on ties going to even).
        StrictlyShortest,
        SignificantOrShortest, ///< The shortest digits when there are no more than `Significant`.
        DecimalsOrShortest,    ///< The shortest digits when they end no later than `Decimals`.
    };

    /// The most digits that a double has before and after the point.
    static constexpr int MaxIntegerDigits = std::numeric_limits<double>::max_exponent10 + 1;
    static constexpr int MaxDecimals =
        std::numeric_limits<double>::digits - std::numeric_limits<double>::min_exponent;

    DecimalDigits(double value, Rounding rounding, int count);
    DecimalDigits(const DecimalDigits &) = delete;
    DecimalDigits &operator=(const DecimalDigits &) = delete;

    std::string_view digits() const { return m_digits; }
    int point() const { return m_point; }

private:
    void convert(double magnitude, Rounding rounding, int count);
    void takeDigits(char *end);
    void roundToPlace(int decimals);
    bool readsBackAs(double magnitude) const;
    bool liesHalfwayFrom(double magnitude) const;

    char m_buffer[MaxIntegerDigits + 1 + MaxDecimals];
    std::string_view m_digits;
    int m_point = 0;
};

} // namespace Tovrane::numbers
