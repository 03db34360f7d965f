// The text stream's readers: they check the source, run the scanner and set the status.

#include "io/streams/text_scanner.h"

#include <algorithm>

namespace Tovrane {
namespace {

using io::TextScanner;

// Zero, negative values and anything from INT_MAX upwards mean no limit. The range is tested
// before the cast, so a large length cannot wrap to a small one.
int toLimit(yint64 maxLength)
{
    return maxLength > 0 && maxLength < TextScanner::NoLimit ? int(maxLength)
                                                             : TextScanner::NoLimit;
}

// At the end of the input the result is a null character, which the operators then store in their
// target.
YChar readChar(YTextStreamPrivate &stream)
{
    const std::optional<YChar> ch = TextScanner(stream).readChar();
    if (!ch)
        stream.setStatus(YTextStream::ReadPastEnd);
    return ch.value_or(YChar());
}

YString readWord(YTextStreamPrivate &stream)
{
    YString word = TextScanner(stream).readWord();
    // A null word means that the input held none, and only that sets the status.
    if (word.isNull())
        stream.setStatus(YTextStream::ReadPastEnd);
    return word;
}

/// Stores the units as Latin-1, or 0 where there is none, and returns their end.
char *putLatin1(char *out, const YString &text)
{
    return std::ranges::transform(text, out, &YChar::toLatin1).out;
}

template <typename Number>
YTextStream &readNumber(YTextStream &stream, YTextStreamPrivate &d, Number &value)
{
    // Without a source the target keeps its value, while a failed read below sets it to 0.
    if (!d.checkSource())
        return stream;
    // The target's type selects the scanner's method at compile time; both branches give an
    // optional, but of different types.
    const auto number = [&] {
        if constexpr (std::is_integral_v<Number>)
            return TextScanner(d).readInteger();
        else
            return TextScanner(d).readReal<Number>();
    }();
    // Integers arrive modulo 2^64 and are cut to the target's width. 2^64 - 1, which stands for
    // -1, becomes -1 in an int, and 70000 becomes 4464 in a ushort.
    value = Number(number.value_or(0));
    // The end is tested after the scan, which has skipped white space. Input of blanks alone
    // therefore counts as ReadPastEnd, and remaining text that is no number as ReadCorruptData.
    if (!number)
        stream.setStatus(stream.atEnd() ? YTextStream::ReadPastEnd : YTextStream::ReadCorruptData);
    return stream;
}

} // namespace

YString YTextStream::readLine(yint64 maxLength)
{
    // A length of 0 or less reads the whole line here, unlike in read().
    return d->checkSource() ? TextScanner(*d).readLine(toLimit(maxLength)) : YString();
}

YString YTextStream::read(yint64 maxLength)
{
    if (!d->checkSource())
        return {};
    // A length of 0 or less has to be caught before toLimit(), which would turn it into no limit
    // and read everything.
    return maxLength > 0 ? TextScanner(*d).readText(toLimit(maxLength)) : YLatin1String("");
}

YString YTextStream::readAll()
{
    // The limit passes through toLimit() unchanged, because that function maps INT_MAX to NoLimit.
    return read(TextScanner::NoLimit);
}

void YTextStream::skipWhiteSpace()
{
    if (d->checkSource())
        TextScanner(*d).skipWhiteSpace();
}

YTextStream &YTextStream::operator>>(YChar &ch)
{
    if (d->checkSource())
        ch = readChar(*d);
    return *this;
}

YTextStream &YTextStream::operator>>(char &ch)
{
    if (d->checkSource())
        ch = readChar(*d).toLatin1();
    return *this;
}

YTextStream &YTextStream::operator>>(YString &word)
{
    if (d->checkSource())
        word = readWord(*d);
    return *this;
}

YTextStream &YTextStream::operator>>(YByteArray &word)
{
    if (d->checkSource()) {
        const YString text = readWord(*d);
        // Latin-1 takes one byte for each UTF-16 unit, so the unit count is the exact size.
        word = YByteArray(text.size());
        if (!word.isEmpty())
            putLatin1(word.data(), text);
    }
    return *this;
}

YTextStream &YTextStream::operator>>(char *area)
{
    *area = '\0';
    if (d->checkSource())
        *putLatin1(area, readWord(*d)) = '\0';
    return *this;
}

YTextStream &YTextStream::operator>>(short &value)
{
    return readNumber(*this, *d, value);
}

YTextStream &YTextStream::operator>>(ushort &value)
{
    return readNumber(*this, *d, value);
}

YTextStream &YTextStream::operator>>(int &value)
{
    return readNumber(*this, *d, value);
}

YTextStream &YTextStream::operator>>(uint &value)
{
    return readNumber(*this, *d, value);
}

YTextStream &YTextStream::operator>>(long &value)
{
    return readNumber(*this, *d, value);
}

YTextStream &YTextStream::operator>>(ulong &value)
{
    return readNumber(*this, *d, value);
}

YTextStream &YTextStream::operator>>(yint64 &value)
{
    return readNumber(*this, *d, value);
}

YTextStream &YTextStream::operator>>(yuint64 &value)
{
    return readNumber(*this, *d, value);
}

YTextStream &YTextStream::operator>>(float &value)
{
    return readNumber(*this, *d, value);
}

YTextStream &YTextStream::operator>>(double &value)
{
    return readNumber(*this, *d, value);
}

} // namespace Tovrane
