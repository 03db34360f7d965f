// Turning values into the items of a text stream.

#include "io/streams/text_stream_private.h"

#include "core/global/plain_arithmetic.h"

#include <tovrane/text/private/locale_private.h>

#include <charconv>

namespace Tovrane {
namespace {

using strings::View;
using Format = YTextStreamPrivate::Format;

// Tells padded() whether a leading sign may be split from the rest. Text that merely starts with a
// minus is padded as a whole.
enum class Item { Text, Number };

/// Returns how many of `count` pad characters stand before an item.
int paddingBefore(YTextStream::FieldAlignment alignment, int count)
{
    // Right and accounting alignment put all the padding in front. When centred, an odd character
    // goes behind: 5 are split into 2 and 3.
    if (alignment == YTextStream::AlignLeft)
        return 0;
    return alignment == YTextStream::AlignCenter ? count / 2 : count;
}

/// Returns `text`, which is shorter than the field, filled to its width.
YString padded(const YTextStreamPrivate &stream, View text, Item item)
{
    // With width 6 and pad character *, the number -42 becomes ***-42 aligned right, -42***
    // aligned left and -***42 in accounting alignment.
    const Format &format = stream.format;
    const bool signStaysLeft = item == Item::Number
                               && format.fieldAlignment == YTextStream::AlignAccounting
                               && (text.starts_with(stream.locale.negativeSign().unicode())
                                   || text.starts_with(stream.locale.positiveSign().unicode()));
    // Empty unless the sign stays left, so the steps below serve every alignment.
    const View sign = text.substr(0, signStaysLeft ? 1 : 0);
    const int padding = format.fieldWidth - int(text.size());
    const int before = paddingBefore(format.fieldAlignment, padding);
    const char16_t pad = format.padChar.unicode();

    // The parts must add up to the field width: for -***42 these are 1 sign, 3 pads, 2 digits and
    // 0 pads behind.
    return strings::build(format.fieldWidth, [&](char16_t *out) {
        out = std::fill_n(units::put(out, sign), before, pad);
        return std::fill_n(units::put(out, text.substr(sign.size())), padding - before, pad);
    });
}

// All the writing operators end here, and the source is checked here, once the item's text has
// been made.
void writeItem(YTextStreamPrivate &stream, View text, Item item = Item::Text)
{
    if (!stream.checkSource())
        return;
    // The width is a minimum, so longer text is written whole and never cut. The test also
    // guarantees padded() a positive amount of padding. std::ssize keeps the comparison signed, so
    // a negative width means no padding.
    if (stream.format.fieldWidth > std::ssize(text))
        stream.write(strings::view(padded(stream, text, item)));
    else
        stream.write(text);
}

/// Returns the formatter's flags that integers and real numbers have in common.
unsigned formatterFlags(YTextStream::NumberFlags flags)
{
    // ForcePoint has no row because it concerns real numbers only; realText() adds it.
    constexpr std::pair<YTextStream::NumberFlag, YLocalePrivate::Flag> counterparts[] = {
        {YTextStream::ShowBase, YLocalePrivate::ShowBasePrefix},
        {YTextStream::ForceSign, YLocalePrivate::ShowPlusSign},
        {YTextStream::UppercaseBase, YLocalePrivate::UppercaseBasePrefix},
        {YTextStream::UppercaseDigits, YLocalePrivate::UppercaseText},
    };
    unsigned result = YLocalePrivate::NoFlags;
    for (const auto &[ours, theirs] : counterparts) {
        if (flags & ours)
            result |= theirs;
    }
    return result;
}

// Takes the magnitude and the sign apart, so that the lowest yint64 can be formatted too: its
// magnitude 2^63 fits only the unsigned type.
YString integerText(const YLocale &locale, yuint64 magnitude, bool isNegative, int base,
                    YTextStream::NumberFlags numberFlags)
{
    constexpr int unspecified = -1;
    unsigned flags = formatterFlags(numberFlags);
    // The formatter sees only the magnitude and would put a plus before it, giving two signs.
    if (isNegative)
        flags &= ~YLocalePrivate::ShowPlusSign;
    // Digits are grouped in every locale but C.
    if (locale.language() != YLocale::C)
        flags |= YLocalePrivate::GroupDigits;

    YString text =
        locale.d()->unsLongLongToString(magnitude, unspecified, base, unspecified, flags);
    // Added after formatting, so the sign stands before any base prefix and not between the prefix
    // and the digits.
    if (isNegative)
        text.prepend(locale.negativeSign());
    // An octal 0 needs a digit behind its prefix to be read back.
    else if (base == 8 && (numberFlags & YTextStream::ShowBase) && text == YLatin1String("0"))
        text.prepend(YLatin1Char('0'));
    return text;
}

/// The common case, which needs neither the locale nor an allocation.
template <typename Integer>
void writePlainInteger(YTextStreamPrivate &stream, Integer value)
{
    // Enough for both extremes: 2^64 - 1 has 20 digits, and -2^63 has 19 digits and a sign. The
    // conversion below therefore cannot run out of room.
    constexpr int maxLength = 20;
    char digits[maxLength];
    char16_t text[maxLength];
    // std::to_chars writes no terminating zero, so the returned pointer is the only mark of the
    // end.
    const char *const end = std::to_chars(digits, std::end(digits), value).ptr;
    writeItem(stream, {text, strings::widen(text, {digits, end})}, Item::Number);
}

template <typename Integer>
void writeInteger(YTextStreamPrivate &stream, Integer value)
{
    const Format &format = stream.format;
    const int base =
        format.integerBase == YTextStreamPrivate::AutomaticBase ? 10 : format.integerBase;
    // The short way is limited to the case where no flag, base or locale can alter the digits.
    if (base == 10 && !format.numberFlags && stream.locale.language() == YLocale::C)
        return writePlainInteger(stream, value);

    // The comparison is correct for either signedness and is false for every unsigned value.
    const bool isNegative = std::cmp_less(value, 0);
    // The negation happens after the conversion to unsigned, where it wraps instead of
    // overflowing: -5 becomes 2^64 - 5, and negating that gives 5.
    const yuint64 magnitude = isNegative ? -yuint64(value) : yuint64(value);
    const YString text =
        integerText(stream.locale, magnitude, isNegative, base, format.numberFlags);
    writeItem(stream, strings::view(text), Item::Number);
}

// Any notation other than fixed and scientific, such as the default one, gives the form counted in
// significant digits.
YLocalePrivate::DoubleForm formOf(YTextStream::RealNumberNotation notation)
{
    if (notation == YTextStream::FixedNotation)
        return YLocalePrivate::FixedForm;
    return notation == YTextStream::ScientificNotation ? YLocalePrivate::ExponentForm
                                                       : YLocalePrivate::SignificantForm;
}

/// Returns the text of `value` in the stream's format, made under the library's own settings. The
/// device that the text then goes to is the caller's own code, under the caller's settings.
template <std::floating_point Real>
YString realText(const YTextStreamPrivate &stream, Real value)
{
    // Must exist before the conversion starts. It ends with this function, before the caller
    // passes the text to writeItem().
    const PlainArithmetic arithmetic;
    PlainArithmetic::fence(value);
    const Format &format = stream.format;
    unsigned flags = formatterFlags(format.numberFlags);
    if (format.numberFlags & YTextStream::ForcePoint)
        flags |= YLocalePrivate::AlternateForm;
    // Widening a float to double is exact, so one formatter serves both types.
    return stream.locale.d()->doubleToString(double(value), format.realNumberPrecision,
                                             formOf(format.realNumberNotation), -1, flags);
}

} // namespace

YTextStream &YTextStream::operator<<(YChar ch)
{
    writeItem(*d, strings::view(&ch, 1));
    return *this;
}

YTextStream &YTextStream::operator<<(const YString &text)
{
    writeItem(*d, strings::view(text));
    return *this;
}

YTextStream &YTextStream::operator<<(const YByteArray &bytes)
{
    // The bytes are converted first, so the field width is compared with the converted text and
    // not with the byte count.
    return *this << YString::fromAscii(bytes.constData(), bytes.size());
}

YTextStream &YTextStream::operator<<(const char *text)
{
    // Each byte is taken as one Latin-1 character, without the fromAscii() step that byte arrays
    // go through. The temporary lives until the call returns, which keeps its view valid.
    writeItem(*d, strings::Widened(YLatin1String(text)).view());
    return *this;
}

YTextStream &YTextStream::operator<<(yint64 value)
{
    writeInteger(*d, value);
    return *this;
}

YTextStream &YTextStream::operator<<(yuint64 value)
{
    writeInteger(*d, value);
    return *this;
}

YTextStream &YTextStream::operator<<(float value)
{
    writeItem(*d, strings::view(realText(*d, value)), Item::Number);
    return *this;
}

YTextStream &YTextStream::operator<<(double value)
{
    writeItem(*d, strings::view(realText(*d, value)), Item::Number);
    return *this;
}

YTextStream &YTextStream::operator<<(const void *pointer)
{
    // Base 16 and its prefix are passed for this item alone, so the stream's own format is not
    // changed. Its other number flags and its locale still apply, as do the field width and
    // alignment.
    const YString text = integerText(d->locale, reinterpret_cast<yuintptr>(pointer), false, 16,
                                     numberFlags() | ShowBase);
    writeItem(*d, strings::view(text), Item::Number);
    return *this;
}

} // namespace Tovrane
