#pragma once

#include "text/numbers/decimal_digits.h"

#include <tovrane/text/private/locale_private.h>

namespace Tovrane::numbers {

/// A number laid out in the C locale's symbols, ready to be written in those of any locale.
///
/// The zeros that only a width or a precision asks for are counted, not stored, so that a layout
/// needs no allocation and its size is known before any is made.
class NumberLayout {
public:
    /// The arguments are those of the formatters of `YLocalePrivate`.
    NumberLayout(yint64 value, int precision, int base, int width, unsigned flags);
    NumberLayout(yuint64 value, int precision, int base, int width, unsigned flags);
    NumberLayout(double value, int precision, YLocalePrivate::DoubleForm form, int width,
                 unsigned flags);

    /// Return the text, or null when it is too long to hold.
    YByteArray toBytes() const;
    YString toString(const YLocalePrivate &row) const;

private:
    /// Zeros that stand before the stored character at `position`.
    struct Zeros {
        int position = 0;
        yint64 count = 0;
    };

    yint64 size() const { return m_size + m_leading.count + m_trailing.count; }
    template <typename Unit, typename Translate>
    Unit *write(Unit *out, Translate translate) const;

    void put(char character) { m_text[m_size++] = character; }
    void put(std::string_view text);
    void putSign(bool negative);
    void putIntegerPart(std::string_view digits, int length);
    void putInteger(yuint64 magnitude, int precision, int base, yint64 width);
    void putFinite(double value, int precision, YLocalePrivate::DoubleForm form);
    void putFraction(int zeros, std::string_view digits, yint64 places);
    void putFixed(std::string_view digits, int point, yint64 places);
    void putScientific(std::string_view digits, int point, yint64 places);
    void padTo(yint64 width);
    void uppercaseFrom(int position);
    bool has(unsigned flags) const { return (m_flags & flags) != 0; }

    unsigned m_flags;
    bool m_decimal = true; ///< Otherwise the digits are not for a locale to replace.
    Zeros m_leading;
    Zeros m_trailing;
    int m_size = 0;
    /// A double with many integer digits has no decimals, which leaves room for their separators.
    char m_text[DecimalDigits::MaxIntegerDigits + DecimalDigits::MaxDecimals];
};

} // namespace Tovrane::numbers
