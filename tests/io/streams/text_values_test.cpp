// How a text stream formats values and scans them.

#include "support/bytes.h"
#include "support/devices.h"
#include "support/messages.h"
#include "support/strings.h"

#include <tovrane/core/string_list.h>
#include <tovrane/io/text_stream.h>
#include <tovrane/text/locale.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace Tovrane::test {
namespace {

using enum YTextStream::Status;

// Writes the items in order to a new stream. Manipulators among them act on the items that follow,
// so their place in the argument list matters.
YString written(const auto &...items)
{
    YString text;
    YTextStream stream(&text);
    (stream << ... << items);
    return text;
}

// The width holds for every later item until it is changed, not just for the next one.
YTextStreamManipulator width(int width)
{
    return {&YTextStream::setFieldWidth, width};
}

// Has the signature of the stream's own manipulators, so it can stand among the items of
// written().
YTextStream &accounting(YTextStream &stream)
{
    stream.setFieldAlignment(YTextStream::AlignAccounting);
    return stream;
}

// Also serves as the set-up of a scan, where it changes which separators are read.
YTextStream &german(YTextStream &stream)
{
    stream.setLocale(YLocale("de_DE"));
    return stream;
}

TEST(TextFormatting, Fields)
{
    const YTextStreamManipulator stars(&YTextStream::setPadChar, YChar(u'*'));
    // Text longer than its field is written whole.
    EXPECT_EQ(written(width(4), 42, 'x', "too long"), "  42   xtoo long");
    EXPECT_EQ(written(width(4), left, YByteArray("ab"), reset, 1), "ab  1");
    // Of the three pad characters one goes to the left, as the odd one goes to the right.
    EXPECT_EQ(written(width(5), stars, center, YString("ab")), "*ab**");
    // Accounting puts the padding between the sign and the digits of a number. The string "-a" is
    // no number, so it is padded on its left.
    EXPECT_EQ(written(width(5), accounting, -42, forcesign, 1.5, "-a"), "-  42+ 1.5   -a");
}

TEST(TextFormatting, Integers)
{
    EXPECT_EQ(written(INT64_MIN, ' ', UINT64_MAX), "-9223372036854775808 18446744073709551615");
    // Negative numbers in other bases are a minus and the magnitude, not the two's complement.
    EXPECT_EQ(written(hex, INT64_MIN, ' ', short(-255)), "-8000000000000000 -ff");
    EXPECT_EQ(written(showbase, hex, -255, uppercasebase, uppercasedigits, 255), "-0xff0XFF");
    // Zero gets the octal prefix as well, hence "00".
    EXPECT_EQ(written(showbase, oct, 0, ' ', 8, ' ', bin, 5, noshowbase, ' ', 5),
              "00 010 0b101 101");
    EXPECT_EQ(written(forcesign, 1, -1, 0u, hex, -255), "+1-1+0-ff");
    // The locale groups the digits of integers, but not those of the real 1234.5.
    EXPECT_EQ(written(1000000, german, ' ', -1000000, ' ', 1234.5), "1000000 -1.000.000 1234,5");
    // A pointer is written in hex with its prefix for itself alone; the 16 after it is decimal
    // again.
    EXPECT_EQ(written(reinterpret_cast<void *>(0xab), ' ', 16, YBool(true)), "0xab 161");
}

TEST(TextFormatting, RealNumbers)
{
    const double pi = 3.14159265;
    // The plain notation counts six significant digits, the other two count six digits after the
    // point.
    EXPECT_EQ(written(pi, ' ', fixed, pi, ' ', scientific, pi), "3.14159 3.141593 3.141593e+00");
    EXPECT_EQ(written(2.0f, ' ', uppercasedigits, 1e20, ' ', forcepoint, 2.0), "2 1E+20 2.00000");

    MessageCatcher catcher;
    const auto precision = [](int digits) {
        return YTextStreamManipulator(&YTextStream::setRealNumberPrecision, digits);
    };
    // The negative precision is not ignored: the output goes back to six digits instead of staying
    // at the two set before.
    EXPECT_EQ(written(precision(2), pi, ' ', precision(-3), pi), "3.1 3.14159");
    EXPECT_EQ(catcher.take(),
              Messages{"YTextStream::setRealNumberPrecision: Invalid precision (-3)"});
}

TEST(TextFormatting, AStringCanBeWrittenToItself)
{
    YString text = "ab";
    // The argument is the string that grows. The second item has to be the four units written so
    // far, padded to six.
    YTextStream(&text) << text << width(6) << text;
    EXPECT_EQ(text, "abab  abab");
}

TEST(TextFormatting, TheEarlierFlagsOnlySet)
{
    YTextStream stream;
    // Each call returns the flags from before it, so an expected value shows what the call above
    // it did. The third returns 0x1F88, which is the 0x1088 just passed together with 0x0F00 left
    // from the first call.
    EXPECT_EQ(stream.flags(0x3FFE), 0x0004);
    EXPECT_EQ(stream.flags(0x0080 | 0x0008 | 0x1000), 0x2F12);
    EXPECT_EQ(stream.unsetf(0x0F00), 0x1F88);
    EXPECT_EQ(stream.numberFlags(), 0x0F);
    EXPECT_EQ(stream.integerBase(), 16);
    EXPECT_EQ(stream.fill('*'), ' ');
}

/// Runs `check` on a stream over a string, and on one over a device that delivers single bytes.
void onBothSources(const std::string &input, const std::function<void(YTextStream &)> &check)
{
    SCOPED_TRACE(input);
    // The conversion stops at a zero byte, so inputs must not contain one.
    YString text = YString::fromUtf8(input.c_str());
    YTextStream onString(&text);
    check(onString);

    RecordingDevice device(input, YIODevice::ReadOnly | YIODevice::Unbuffered);
    // Every number, CR LF pair and longer character is cut between two fills, so the scanner has
    // to ask for more in the middle of it.
    device.maxPerRead = 1;
    YTextStream onDevice(&device);
    onDevice.setCodec("UTF-8");
    check(onDevice);
}

/// A sequential device that hands over one byte at a time and cannot tell whether more follow.
class Trickle : public YIODevice {
public:
    explicit Trickle(std::string bytes) : m_bytes(std::move(bytes)) { open(ReadOnly); }

    bool isSequential() const override { return true; }

protected:
    // Returns 0 once the bytes are used up, which on a sequential device means that nothing is
    // there now, not that nothing will come.
    yint64 readData(char *data, yint64 maxSize) override
    {
        if (maxSize == 0 || m_next == m_bytes.size())
            return 0;
        *data = m_bytes[m_next++];
        return 1;
    }
    yint64 writeData(const char *, yint64) override { return -1; }

private:
    std::string m_bytes;
    std::size_t m_next = 0;
};

// A limit of 0 means none. Otherwise a line may come back in several parts, and the null string
// ends the loop as before.
YStringList linesOf(YTextStream &stream, int limit)
{
    YStringList lines;
    for (YString line; !(line = stream.readLine(limit)).isNull();)
        lines << line;
    return lines;
}

/// Returns the lines at `limit` from a string, from a buffer and from a trickling device.
std::vector<YStringList> linesFromEachSource(const std::string &input, int limit)
{
    YString text = YString::fromUtf8(input.c_str());
    YTextStream onString(&text);
    YTextStream onBuffer(YByteArray(input.c_str()));
    // Declared before its stream, so that it outlives it.
    Trickle device(input);
    YTextStream onDevice(&device);
    for (YTextStream *stream : {&onBuffer, &onDevice})
        stream->setCodec("UTF-8");
    // Callers rely on this order: string, buffer, device.
    return {linesOf(onString, limit), linesOf(onBuffer, limit), linesOf(onDevice, limit)};
}

// One input with what reading a number from it must give. The defaults describe a read that
// succeeds, takes everything and needs no set-up, since reset changes nothing on a new stream.
template <typename Number>
struct Scan {
    std::string input;
    Number value;
    const char *rest = "";
    YTextStream::Status status = Ok;
    YTextStreamFunction setUp = reset;
};

template <typename Number>
void expectScans(std::initializer_list<Scan<Number>> scans)
{
    for (const Scan<Number> &scan : scans) {
        onBothSources(scan.input, [&](YTextStream &stream) {
            // A value no scan expects, which shows that a failed read stores 0 and does not leave
            // the variable alone.
            Number value = 99;
            stream >> scan.setUp >> value;
            EXPECT_EQ(value, scan.value);
            EXPECT_EQ(stream.status(), scan.status);
            // What is left shows how far the scanner went.
            EXPECT_EQ(stream.readAll(), YString::fromUtf8(scan.rest));
        });
    }
}

TEST(TextScanning, Integers)
{
    // With no base set, the prefix chooses it: "0b102" reads 0b10 and leaves "2", "0178" reads
    // 017, which is 15, and "09" is decimal. With a base set, its prefix is required, so "1f"
    // fails in hex. A failure leaves the character that did not fit, as in "0xg", but "0b2" stays
    // whole. Numbers too large wrap: 4294967298 is 2^32 + 2 and gives 2.
    expectScans<int>({
        {" \n0X1fg", 31, "g"},
        {"0b102", 2, "2"},
        {"0178", 15, "8"},
        {"09", 9},
        {"0", 0},
        {"+7 ", 7, " "},
        {"-010", -10},
        {"\u0664\u0662", 42},
        {"4294967298", 2},
        {"-12,345", -12, ",345"},
        {"-12.345", -12345, "", Ok, german},
        {"010", 10, "", Ok, dec},
        {"  ", 0, "", ReadPastEnd},
        {"-", 0, "", ReadPastEnd},
        {"x", 0, "x", ReadCorruptData},
        {"-x", 0, "x", ReadCorruptData},
        {"0xg", 0, "g", ReadCorruptData},
        {"0b2", 0, "0b2", ReadCorruptData},
        {"0", 0, "0", ReadCorruptData, oct},
        {"1f", 0, "1f", ReadCorruptData, hex},
    });
    // The smallest value must pass although its magnitude does not fit the type, and 2^64 - 1
    // wraps to -1.
    expectScans<yint64>({{"-9223372036854775808", INT64_MIN}, {"18446744073709551615", -1}});
}

TEST(TextScanning, RealNumbers)
{
    // Unlike an integer, a real that cannot be converted stays in the stream whole: "1e+" is left
    // as it was, and so is a lone "-". Reading stops at the first character that cannot continue
    // the number, so "1e2e3" gives 100 and "INFinity" takes three letters. The inputs with some
    // 200 digits must not be cut short.
    expectScans<double>({
        {" -1.5E+2x", -150, "x"},
        {".5.5", 0.5, ".5"},
        {"1-2", 1, "-2"},
        {"1.e2", 100},
        {"9007199254740992.e-256 ", 9007199254740992e-256, " "},
        {"1,E+2", 100, "", Ok, german},
        {".e2", 0, ".e2", ReadCorruptData},
        {"1e2e3", 100, "e3"},
        {"INFinity", INFINITY, "inity"},
        {"-Inf", -INFINITY},
        {"1.234,5", 1234.5, "", Ok, german},
        {"1" + std::string(200, '0') + " ", 1e200, " "},
        {"0." + std::string(199, '0') + "1e2", 1e-198},
        {"", 0, "", ReadPastEnd},
        {" ", 0, "", ReadPastEnd},
        {"1e+", 0, "1e+", ReadCorruptData},
        {"e5", 0, "e5", ReadCorruptData},
        {"-nab", 0, "-nab", ReadCorruptData},
        {"-", 0, "-", ReadCorruptData},
        {"12\u0663 7", 12, "\u0663 7"},
        {"1.5\u0663", 1.5, "\u0663"},
        {"1.\u0663", 1, "\u0663"},
        {"2e1\u0663", 20, "\u0663"},
        {"2e\u0663", 0, "2e\u0663", ReadCorruptData},
        {"\u0661\u0662 7", 0, "\u0661\u0662 7", ReadCorruptData},
    });

    // 1e39 fits a double but is beyond the range of a float, so it counts as a failure and stays
    // unread.
    expectScans<float>({{"-2.e-1", -0.2f}, {"1e39", 0, "1e39", ReadCorruptData}});

    // A locale that writes digits of its own script reads them back.
    std::mt19937 random(31);
    for (const char *name : {"ar_SA", "fa_IR", "hi_IN", "bn_BD", "mr_IN", "ne_NP", "my_MM"}) {
        SCOPED_TRACE(name);
        for (int i = 0; i < 50; ++i) {
            const double value =
                std::ldexp(double(random()) - double(random()), int(random() % 200) - 100);
            YString text;
            YTextStream out(&text);
            out.setLocale(YLocale(name));
            // Seventeen significant digits are enough to bring back any double exactly, so the
            // comparisons below need no tolerance.
            out.setRealNumberPrecision(17);
            out << value << ' ' << float(value);
            YTextStream in(&text);
            in.setLocale(YLocale(name));
            double readDouble = 0;
            float readFloat = 0;
            in >> readDouble >> readFloat;
            EXPECT_EQ(in.status(), Ok) << text;
            EXPECT_EQ(readDouble, value) << text;
            EXPECT_EQ(readFloat, float(value)) << text;
        }
    }

    float value = 0;
    YTextStream(YByteArray("-NaN")) >> value;
    // NaN does not equal even itself, so no comparison with an expected value would do.
    EXPECT_TRUE(std::isnan(value));
}

/// Returns the locales whose digits are not the ASCII ones.
std::vector<YLocale> localesWithDigitsOfTheirOwn()
{
    std::vector<YLocale> locales;
    // Runs over the values as int, since an enumeration cannot be counted up.
    for (int language = YLocale::C; language <= YLocale::LastLanguage; ++language) {
        for (const YLocale::Country country :
             YLocale::countriesForLanguage(YLocale::Language(language))) {
            const YLocale locale(YLocale::Language(language), country);
            if (locale.zeroDigit() != YLatin1Char('0'))
                locales.push_back(locale);
        }
    }
    return locales;
}

/// Returns the zero of every script's decimal digits but ASCII's, and one beyond the first plane.
std::vector<char32_t> zerosOfEveryScript()
{
    std::vector<char32_t> zeros;
    // The counter is wider than a unit, as a 16-bit one would wrap after 0xFFFF and never end the
    // loop.
    for (char32_t unit = 0x80; unit <= 0xFFFF; ++unit) {
        if (YChar(ushort(unit)).isDigit() && YChar::digitValue(ushort(unit)) == 0)
            zeros.push_back(unit);
    }
    // Takes two units in a string, which the scan above cannot reach.
    zeros.push_back(U'\U0001D7CE'); // MATHEMATICAL BOLD DIGIT ZERO
    return zeros;
}

// The character is zero + value, as the ten digits of a script follow one another.
struct Digit {
    char32_t zero; ///< Of its script.
    int value;
};

struct Reading {
    // Empty if not even the first digit was read, which is different from having read a 0.
    std::optional<int> value;
    int length = 0; ///< In units.
};

/// Returns what a reader that takes the digits of the scripts that `reads` names gets from the
/// front of `digits`.
Reading readingOf(std::span<const Digit> digits, const std::function<bool(char32_t zero)> &reads)
{
    Reading reading;
    for (const Digit &digit : digits) {
        // Digits after one that is not read do not count, even if they could be read. With 4 and 2
        // the result is 42 and length 2; if the 2 is foreign it is 4 and length 1.
        if (!reads(digit.zero))
            break;
        reading.value = reading.value.value_or(0) * 10 + digit.value;
        reading.length += digit.zero > 0xFFFF ? 2 : 1;
    }
    return reading;
}

// A reading without a value has length 0, so the check on the rest then demands the whole input
// back.
template <typename Number>
void expectReading(YTextStream &stream, const YString &input, const Reading &reading)
{
    Number value = 99;
    stream >> value;
    EXPECT_EQ(value, Number(reading.value.value_or(0)));
    EXPECT_EQ(stream.status(), reading.value ? Ok : ReadCorruptData);
    EXPECT_EQ(stream.readAll(), input.mid(reading.length));
}

/// A real takes the digits that its conversion reads, the ASCII ones and the locale's own, and
/// leaves any other for the next read; an integer takes the digits of every script.
TEST(TextScanning, RealsTakeTheDigitsThatTheyConvert)
{
    std::vector<YLocale> locales = localesWithDigitsOfTheirOwn();
    // Without such locales the loops would test next to nothing and still pass.
    ASSERT_GT(locales.size(), 10u);
    // In these two the locale's own zero is the ASCII one, so a real takes ASCII digits alone.
    locales.insert(locales.end(), {YLocale::c(), YLocale("en_US")});
    const std::vector<char32_t> zeros = zerosOfEveryScript();
    ASSERT_GT(zeros.size(), 20u);

    std::mt19937 random(35);
    for (const YLocale &locale : locales) {
        SCOPED_TRACE(locale.name());
        const char32_t own = locale.zeroDigit().unicode();
        const auto converts = [own](char32_t zero) { return zero == U'0' || zero == own; };
        // Digits beyond the first plane take two units, and an integer does not read them.
        const auto isOneUnit = [](char32_t zero) { return zero <= 0xFFFF; };
        for (const char32_t other : zeros) {
            for (const char32_t first : {char32_t(U'0'), own, other}) {
                for (const char32_t second : {char32_t(U'0'), own, other}) {
                    // The first digit is never 0, as a leading zero would make the integer octal.
                    // The second may be any digit.
                    const Digit digits[] = {{first, 1 + int(random() % 9)},
                                            {second, int(random() % 10)}};
                    const uint codePoints[] = {first + digits[0].value, second + digits[1].value};
                    const YString number = YString::fromUcs4(codePoints, 2);
                    // The blank ends the number, and the 7 after it must stay unread in every
                    // case.
                    const YString input = number + YLatin1String(" 7");
                    const Reading real = readingOf(digits, converts);
                    const Reading integer = readingOf(digits, isOneUnit);

                    for (const auto &[read, reading] : {std::pair(&expectReading<double>, real),
                                                        std::pair(&expectReading<float>, real),
                                                        std::pair(&expectReading<int>, integer)}) {
                        onBothSources(input.toUtf8().constData(), [&](YTextStream &stream) {
                            stream.setLocale(locale);
                            read(stream, input, reading);
                        });
                    }
                    bool ok = false;
                    const double value = locale.toDouble(number, &ok);
                    // The locale converts all of the text or nothing, so it succeeds exactly when
                    // the stream takes both digits.
                    EXPECT_EQ(ok, real.length == number.size());
                    EXPECT_EQ(value, ok ? *real.value : 0);
                }
            }
        }
    }
}

TEST(TextScanning, Lines)
{
    // A CR goes with the LF after it or with the end of the input, and is text elsewhere. A line
    // that reaches the limit ends there: with limit 3, "ab\r\ncd\n" gives "ab\r", then an empty
    // line for the LF left over, then "cd". With the same limit "ab\r" gives "ab", because the
    // input ends after the CR.
    const struct {
        const char *input;
        int limit;
        YStringList lines;
    } cases[] = {
        {"ab\r\n\ncd", 0, {"ab", "", "cd"}},
        {"a\rb\r\r\nc\r", 0, {"a\rb\r", "c"}},
        {"\r", 0, {""}},
        {"abcd\ne\n", 2, {"ab", "cd", "", "e"}},
        {"a\rb", 2, {"a\r", "b"}},
        {"ab\rcd\n", 3, {"ab\r", "cd"}},
        {"x\ry\rz", 2, {"x\r", "y\r", "z"}},
        {"ab\r\ncd\n", 3, {"ab\r", "", "cd"}},
        {"abc\r\n", 4, {"abc\r", ""}},
        {"a\r\r\nb", 2, {"a\r", "", "b"}},
        {"ab\r", 3, {"ab"}},
        {"\xc3\xa9\r\r", 2, {u"\u00e9\r"_y, ""}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(testing::PrintToString(YByteArray(row.input)));
        onBothSources(row.input, [&](YTextStream &stream) {
            EXPECT_EQ(linesOf(stream, row.limit), row.lines);
            // Reading lines up to the end is no error, so the status stays Ok.
            EXPECT_TRUE(stream.atEnd() && stream.status() == Ok);
        });
        for (const YStringList &lines : linesFromEachSource(row.input, row.limit))
            EXPECT_EQ(lines, row.lines);
    }
}

TEST(TextScanning, LinesDoNotDependOnThePiecesOfTheInput)
{
    std::mt19937 random(7);
    // CR and LF occur alone and as a pair, so that limits and fills fall between them in many
    // ways.
    const char *const pieces[] = {"a", "\xc3\xa9", "\r", "\n", "\r\n"};
    for (int i = 0; i < 400; ++i) {
        std::string input;
        for (int length = random() % 12; length > 0; --length)
            input += pieces[random() % std::size(pieces)];
        const int limit = random() % 5;
        SCOPED_TRACE(testing::PrintToString(YByteArray(input.c_str())) + " at "
                     + std::to_string(limit));
        const std::vector<YStringList> lines = linesFromEachSource(input, limit);
        // The string is the reference, as it has all its text at once and no fills.
        ASSERT_EQ(lines[1], lines[0]);
        ASSERT_EQ(lines[2], lines[0]);
    }
}

TEST(TextScanning, CharactersAndWords)
{
    // The no-break space ends the word "one" like any other white space. The euro sign has no
    // place in a char, so it becomes a zero byte there and in the byte array.
    onBothSources(" \u20ac\tone\u00a0tw\u20ac three rest ", [](YTextStream &stream) {
        YChar space;
        char euro = 'x';
        YString first;
        YByteArray second;
        // Exactly large enough for "three" and its terminator.
        char third[6];
        stream >> space >> euro >> first >> second >> third >> ws;
        EXPECT_TRUE(space == YChar(u' ') && euro == '\0');
        EXPECT_EQ(first, "one");
        // The size of 3 includes the literal's terminator, which stands for the zero byte of the
        // euro sign.
        EXPECT_EQ(second, YByteArray("tw", 3));
        EXPECT_STREQ(third, "three");
        // Reading no characters from a source gives an empty string that is not null.
        EXPECT_FALSE(stream.read(0).isNull());
        EXPECT_EQ(stream.read(4), "rest");
        EXPECT_EQ(stream.status(), Ok);

        // One blank is left. Looking for a word skips it and finds the end, so both items become
        // null.
        stream >> first >> space;
        EXPECT_TRUE(first.isNull() && space.isNull() && stream.readAll().isNull());
        EXPECT_EQ(stream.status(), ReadPastEnd);
    });
}

} // namespace
} // namespace Tovrane::test
