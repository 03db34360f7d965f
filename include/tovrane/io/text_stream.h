#pragma once

#include <tovrane/io/io_device.h>

#include <cstdio>
#include <memory>

namespace Tovrane {

class YLocale;
class YTextCodec;
class YTextStream;
class YTextStreamManipulator;
class YTextStreamPrivate;

/// A manipulator without an argument, such as `hex` or `endl`.
using YTextStreamFunction = YTextStream &(*)(YTextStream &);

/// Writes values as text and reads them back, on a device through a codec or directly on a string.
///
/// Text for a device waits in a buffer until that is full, flush() is called, the device is about
/// to close, or the stream seeks, changes its source or ends. Text for a string is appended at
/// once. A value that cannot be read sets the status, whose first error stays; failed writes are
/// not reported. Without a source, reading and writing warn and do nothing.
///
/// A caller's device, array or string must outlive its use by the stream. One thread at a time uses
/// a stream. The manipulators are in text_stream_manipulators.h, which this header includes.
class Y_CORE_EXPORT YTextStream {
public:
    enum Status { Ok, ReadPastEnd, ReadCorruptData };

    enum FieldAlignment {
        AlignLeft,
        AlignRight,
        AlignCenter,
        AlignAccounting, ///< Like `AlignRight`, but the sign of a number stands at the left.
    };

    enum RealNumberNotation {
        SmartNotation, ///< Fixed or scientific; the precision counts significant digits.
        FixedNotation,
        ScientificNotation,
    };

    enum NumberFlag {
        ShowBase = 0x01,        ///< "0x", "0" or "0b" before an integer.
        ForcePoint = 0x02,      ///< A point and trailing zeros in every real number.
        ForceSign = 0x04,       ///< A sign before positive numbers too.
        UppercaseBase = 0x08,   ///< "0X" and "0B".
        UppercaseDigits = 0x10, ///< Upper-case digits and exponent letter.
    };
    using NumberFlags = YFlags<NumberFlag>;

    /// Makes a stream without a source.
    YTextStream();
    explicit YTextStream(YIODevice *device);
    /// Reads `string` from its start and appends to its end, whatever the mode.
    explicit YTextStream(YString *string, YIODevice::OpenMode mode = YIODevice::ReadWrite);
    /// Work on `array`, or on a copy of `bytes`, through a buffer of the stream's own.
    explicit YTextStream(YByteArray *array, YIODevice::OpenMode mode = YIODevice::ReadWrite);
    explicit YTextStream(const YByteArray &bytes, YIODevice::OpenMode mode = YIODevice::ReadOnly);
    /// Works on a C stream, which stays open, through a file of the stream's own.
    explicit YTextStream(FILE *stream, YIODevice::OpenMode mode = YIODevice::ReadWrite);
    YTextStream(const YTextStream &) = delete;
    YTextStream &operator=(const YTextStream &) = delete;
    virtual ~YTextStream();

    // The source

    /// Return the source, or null when it is of the other kind.
    YIODevice *device() const;
    YString *string() const;
    /// Flush and change the source. A device that the stream made is deleted, and everything but
    /// the locale goes back to its default.
    void setDevice(YIODevice *device);
    void setString(YString *string, YIODevice::OpenMode mode = YIODevice::ReadWrite);

    /// Writes the text that waits to the device.
    void flush();
    /// Whether nothing is left to read.
    bool atEnd() const;
    /// Returns the read position in a string, or in the bytes of a device; -1 when it cannot be
    /// found. A device that was read ahead is brought back there, which costs some decoding.
    yint64 pos() const;
    /// Flushes and goes to a position as pos() gives it. Returns whether it could. Text that is
    /// then written at the very start of a device begins with the codec's byte-order mark.
    bool seek(yint64 position);

    Status status() const;
    /// Records `status` unless there is an error already.
    void setStatus(Status status);
    void resetStatus();

    // The encoding of a device

    /// The codec; at first that for the locale. A new one also applies to what a random-access
    /// device has read ahead. An unknown name changes nothing.
    YTextCodec *codec() const;
    void setCodec(YTextCodec *codec);
    void setCodec(const char *name);

    /// Whether the next read looks for a UTF-16 or UTF-32 mark to choose the codec; true at first.
    /// The choice waits for the first bytes that can tell, however the device hands them over.
    bool autoDetectUnicode() const;
    void setAutoDetectUnicode(bool enabled);

    /// Whether the next text written begins with the codec's byte-order mark; false at first. It
    /// cannot be changed while text waits to be flushed.
    bool generateByteOrderMark() const;
    void setGenerateByteOrderMark(bool generate);

    // Formatting. An option stays in force until it is changed.

    /// The locale of numbers; at first the C locale. Any other groups the digits of integers.
    YLocale locale() const;
    void setLocale(const YLocale &locale);

    /// The least length of each item (0), what fills it (a space) and where it stands (right).
    int fieldWidth() const;
    void setFieldWidth(int width);
    YChar padChar() const;
    void setPadChar(YChar ch);
    FieldAlignment fieldAlignment() const;
    void setFieldAlignment(FieldAlignment alignment);

    /// The base of integers: 2, 8, 10 or 16. The default, 0, writes decimal and reads by the
    /// prefix.
    int integerBase() const;
    void setIntegerBase(int base);
    NumberFlags numberFlags() const;
    void setNumberFlags(NumberFlags flags);

    /// The form of real numbers (smart) and their digits (6). A negative precision warns and
    /// sets 6.
    RealNumberNotation realNumberNotation() const;
    void setRealNumberNotation(RealNumberNotation notation);
    int realNumberPrecision() const;
    void setRealNumberPrecision(int precision);

    /// Gives these options, except the locale, their defaults.
    void reset();

    /// Apply a manipulator to the stream.
    YTextStream &operator<<(YTextStreamFunction function) { return function(*this); }
    YTextStream &operator>>(YTextStreamFunction function) { return function(*this); }
    YTextStream &operator<<(const YTextStreamManipulator &manipulator);

    // Writing

    /// Write text. A `char` and a byte array go through the codec for C strings; a C string is
    /// Latin-1.
    YTextStream &operator<<(YChar ch);
    YTextStream &operator<<(char ch) { return *this << YChar::fromAscii(ch); }
    YTextStream &operator<<(const YString &text);
    YTextStream &operator<<(const YByteArray &bytes);
    YTextStream &operator<<(const char *text);

    /// Write a number. A negative integer is its sign and its magnitude in every base.
    YTextStream &operator<<(YBool value) { return *this << int(bool(value)); }
    YTextStream &operator<<(short value) { return *this << yint64(value); }
    YTextStream &operator<<(ushort value) { return *this << yuint64(value); }
    YTextStream &operator<<(int value) { return *this << yint64(value); }
    YTextStream &operator<<(uint value) { return *this << yuint64(value); }
    YTextStream &operator<<(long value) { return *this << yint64(value); }
    YTextStream &operator<<(ulong value) { return *this << yuint64(value); }
    YTextStream &operator<<(yint64 value);
    YTextStream &operator<<(yuint64 value);
    YTextStream &operator<<(float value);
    YTextStream &operator<<(double value);
    /// Writes an address in base 16, with its prefix.
    YTextStream &operator<<(const void *pointer);

    // Reading

    /// Returns the next line without its LF or CR LF, or its first `maxLength` characters (0: no
    /// limit); null at the end.
    YString readLine(yint64 maxLength = 0);
    /// Return up to `maxLength` characters, and all of them; null at the end.
    YString read(yint64 maxLength);
    YString readAll();
    void skipWhiteSpace();

    /// Read the next character, which may be white space. A `char` is Latin-1, or 0 beyond it.
    YTextStream &operator>>(YChar &ch);
    YTextStream &operator>>(char &ch);

    /// Skip white space and read up to the next. `area` must hold the longest word and a 0.
    YTextStream &operator>>(YString &word);
    YTextStream &operator>>(YByteArray &word);
    YTextStream &operator>>(char *area);

    /// Skip white space and read a number, or 0 when there is none. An integer that is too large
    /// wraps around; outside base 10 it needs its prefix, and in base 10 its digits may be of any
    /// script. Reals include "nan" and "inf"; their digits are the ASCII ones and the locale's own,
    /// and a real that cannot be read leaves its text unread.
    YTextStream &operator>>(short &value);
    YTextStream &operator>>(ushort &value);
    YTextStream &operator>>(int &value);
    YTextStream &operator>>(uint &value);
    YTextStream &operator>>(long &value);
    YTextStream &operator>>(ulong &value);
    YTextStream &operator>>(yint64 &value);
    YTextStream &operator>>(yuint64 &value);
    YTextStream &operator>>(float &value);
    YTextStream &operator>>(double &value);

    // The earlier interface.

    enum Encoding {
        Locale,
        Latin1,
        Unicode,
        UnicodeNetworkOrder,
        UnicodeReverse,
        RawUnicode,
        UnicodeUtf8,
    };

    /// The options as bits. Of those that exclude each other, the one listed first wins.
    enum OptionBit {
        LeftBit = 0x0002,
        RightBit = 0x0004,
        CenterBit = 0x0008,
        BinaryBit = 0x0010,
        OctalBit = 0x0020,
        DecimalBit = 0x0040,
        HexadecimalBit = 0x0080,
        ShowBaseBit = 0x0100,
        ForcePointBit = 0x0200,
        UppercaseBaseBit = 0x0400,
        ForceSignBit = 0x0800,
        FixedBit = 0x2000,
        ScientificBit = 0x1000,
    };

    /// Sets the codec, the handling of its mark and the detection of Unicode in one step.
    void setEncoding(Encoding encoding);
    void unsetDevice() { setDevice(nullptr); }
    YString read() { return readAll(); }

    /// Returns the `OptionBit`s of the options.
    int flags() const;
    /// Set the options whose bits are given, leaving all others, and return the former flags().
    int flags(int bits);
    int setf(int bits) { return flags(flags() | bits); }
    int setf(int bits, int mask) { return setf(bits & mask); }
    int unsetf(int bits) { return flags(flags() & ~bits); }

    /// Set the field width, the precision and the pad character, and return the former value.
    int width(int width);
    int precision(int precision);
    int fill(int ch);

private:
    const std::unique_ptr<YTextStreamPrivate> d;
};

Y_DECLARE_FLAG_OPERATORS(YTextStream::NumberFlags)

/// The earlier name of a stream that is opened for reading.
class YTextIStream : public YTextStream {
public:
    explicit YTextIStream(const YString *string)
        : YTextStream(const_cast<YString *>(string), YIODevice::ReadOnly)
    {}
    explicit YTextIStream(YByteArray *array) : YTextStream(array, YIODevice::ReadOnly) {}
    explicit YTextIStream(FILE *stream) : YTextStream(stream, YIODevice::ReadOnly) {}
};

/// The earlier name of a stream that is opened for writing.
class YTextOStream : public YTextStream {
public:
    explicit YTextOStream(YString *string) : YTextStream(string, YIODevice::WriteOnly) {}
    explicit YTextOStream(YByteArray *array) : YTextStream(array, YIODevice::WriteOnly) {}
    explicit YTextOStream(FILE *stream) : YTextStream(stream, YIODevice::WriteOnly) {}
};

} // namespace Tovrane

#include <tovrane/io/text_stream_manipulators.h>
