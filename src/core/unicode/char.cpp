/*
 * Answers questions about single characters by reading a field from the record that
 * propertiesOrUnassigned finds, so that a value above U+10FFFF gets the answers of an unassigned
 * code point. Mirroring, case mapping and folding add a stored difference to the code point.
 * Decompositions come from decompositionLookup, which needs a buffer from its caller for Hangul
 * syllables.
 */
#include <tovrane/core/char.h>

#include "core/unicode/tables.h"

#include <tovrane/core/string.h>

namespace Tovrane {

using unicode::propertiesOrUnassigned;

static_assert(sizeof(YChar) == sizeof(char16_t) && std::is_trivially_copyable_v<YChar>);

// Each 16-bit form passes its unit to the 32-bit form, whose range tests the compiler then drops.

YChar::Category YChar::category(uint codePoint)
{
    return Category(propertiesOrUnassigned(codePoint).category);
}

YChar::Category YChar::category(ushort unit)
{
    return category(uint(unit));
}

YChar::Direction YChar::direction(uint codePoint)
{
    return Direction(propertiesOrUnassigned(codePoint).direction);
}

YChar::Direction YChar::direction(ushort unit)
{
    return direction(uint(unit));
}

YChar::Joining YChar::joining(uint codePoint)
{
    return Joining(propertiesOrUnassigned(codePoint).joining);
}

YChar::Joining YChar::joining(ushort unit)
{
    return joining(uint(unit));
}

YChar::UnicodeVersion YChar::unicodeVersion(uint codePoint)
{
    return UnicodeVersion(propertiesOrUnassigned(codePoint).unicodeVersion);
}

YChar::UnicodeVersion YChar::unicodeVersion(ushort unit)
{
    return unicodeVersion(uint(unit));
}

uchar YChar::combiningClass(uint codePoint)
{
    return propertiesOrUnassigned(codePoint).combiningClass;
}

uchar YChar::combiningClass(ushort unit)
{
    return combiningClass(uint(unit));
}

int YChar::digitValue(uint codePoint)
{
    return propertiesOrUnassigned(codePoint).digitValue;
}

int YChar::digitValue(ushort unit)
{
    return digitValue(uint(unit));
}

uint YChar::mirroredChar(uint codePoint)
{
    // A negative difference wraps around in unsigned arithmetic and still lands right: for U+0029
    // it is -1, which gives U+0028.
    return codePoint + propertiesOrUnassigned(codePoint).mirrorDifference;
}

ushort YChar::mirroredChar(ushort unit)
{
    return ushort(mirroredChar(uint(unit)));
}

uint YChar::toLower(uint codePoint)
{
    const unicode::Properties &record = propertiesOrUnassigned(codePoint);
    // A mapping marked as special is not applied here and leaves the code point unchanged.
    // Otherwise 0x41 plus 32 gives 0x61.
    return record.lowerCaseSpecial ? codePoint : codePoint + record.lowerCaseDifference;
}

ushort YChar::toLower(ushort unit)
{
    return ushort(toLower(uint(unit)));
}

uint YChar::toUpper(uint codePoint)
{
    const unicode::Properties &record = propertiesOrUnassigned(codePoint);
    return record.upperCaseSpecial ? codePoint : codePoint + record.upperCaseDifference;
}

ushort YChar::toUpper(ushort unit)
{
    return ushort(toUpper(uint(unit)));
}

uint YChar::toTitleCase(uint codePoint)
{
    const unicode::Properties &record = propertiesOrUnassigned(codePoint);
    // Title case can differ from upper case: U+01C6 becomes U+01C5 here, but U+01C4 in toUpper.
    return record.titleCaseSpecial ? codePoint : codePoint + record.titleCaseDifference;
}

ushort YChar::toTitleCase(ushort unit)
{
    return ushort(toTitleCase(uint(unit)));
}

uint YChar::toCaseFolded(uint codePoint)
{
    return codePoint + propertiesOrUnassigned(codePoint).caseFoldDifference;
}

ushort YChar::toCaseFolded(ushort unit)
{
    return ushort(toCaseFolded(uint(unit)));
}

YString YChar::decomposition(uint codePoint)
{
    unicode::JamoBuffer buffer;
    const std::u16string_view units = unicode::decompositionLookup(codePoint, buffer).units;
    // The units may lie in the local buffer, so the string is built before that goes out of scope.
    // Without a decomposition the pointer is null and the length 0.
    return YString(reinterpret_cast<const YChar *>(units.data()), int(units.size()));
}

YString YChar::decomposition() const
{
    // Looks up one unit only; a character that needs a surrogate pair has to go through the static
    // form.
    return decomposition(m_unit);
}

YChar::Decomposition YChar::decompositionTag(uint codePoint)
{
    unicode::JamoBuffer buffer;
    return unicode::decompositionLookup(codePoint, buffer).tag;
}

} // namespace Tovrane
