// Classes and case of single bytes, independent of the C runtime's locale.

#pragma once

#include <tovrane/core/global.h>

namespace Tovrane::latin1 {

constexpr int CaseDistance = 'a' - 'A';

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Returns whether `c` is a capital letter of Latin-1.
constexpr bool isCapital(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '\xC0' && c <= '\xDE' && c != '\xD7');
}

constexpr char toLower(char c)
{
    return isCapital(c) ? char(c + CaseDistance) : c;
}

/// Letters whose capital is not in Latin-1 stay as they are.
constexpr char toUpper(char c)
{
    const char capital = char(c - CaseDistance);
    return isCapital(capital) ? capital : c;
}

/// Returns the value of a digit in `base` (up to 36; letters in either case), or -1.
constexpr int digitValue(char c, int base)
{
    const char lower = toLower(c);
    const int value = isDigit(c) ? c - '0' : lower >= 'a' && lower <= 'z' ? lower - 'a' + 10 : -1;
    return value < base ? value : -1;
}

/// Returns the Latin-1 byte of a UTF-16 unit, and "?" for a unit beyond Latin-1.
constexpr char byteOf(char16_t unit)
{
    constexpr char16_t LastLatin1 = 0xFF;
    return unit <= LastLatin1 ? char(unit) : '?';
}

/// Returns whether a UTF-16 unit is an ASCII capital.
constexpr bool isAsciiCapital(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z';
}

/// Returns a UTF-16 unit with an ASCII capital made small; every other unit stays.
constexpr char16_t toAsciiLower(char16_t unit)
{
    return isAsciiCapital(unit) ? char16_t(unit + CaseDistance) : unit;
}

/// As digitValue(char, int) for a UTF-16 unit, which counts only as an ASCII digit or letter.
constexpr int digitValue(char16_t unit, int base)
{
    constexpr char16_t FirstNonAscii = 0x80;
    return unit < FirstNonAscii ? digitValue(char(unit), base) : -1;
}

} // namespace Tovrane::latin1
