// YString::sprintf() and YString::vsprintf().

#include <tovrane/core/string.h>

#include "core/global/plain_arithmetic.h"
#include "core/strings/text.h"
#include "text/locale/locale_table.h"

#include <tovrane/text/private/locale_private.h>

#include <charconv>

namespace Tovrane {
namespace {

// Lies below every real count, so a width that was not given is never greater than the size of a
// text and causes no padding.
constexpr int NotGiven = -1;

enum class Length { Default, Char, Short, Long, LongLong, LongDouble, Widest, PointerSized };

/// A longer modifier stands before its prefix.
constexpr std::pair<std::string_view, Length> LengthModifiers[] = {
    {"hh", Length::Char},        {"h", Length::Short},        {"ll", Length::LongLong},
    {"l", Length::Long},         {"L", Length::LongDouble},   {"j", Length::Widest},
    {"z", Length::PointerSized}, {"Z", Length::PointerSized}, {"t", Length::PointerSized},
};

/// What stands between the '%' of an escape and its conversion character.
struct Options {
    unsigned flags = YLocalePrivate::NoFlags;
    int width = NotGiven;
    int precision = NotGiven;
    Length length = Length::Default;
};

// Callers use the result as a truth value too: `NoFlags` ends the loop over the flags. As '0' is a
// flag here, "%05d" gives zero padding and a width of 5, not a width of 05.
unsigned flagOf(char ch)
{
    switch (ch) {
    case ' ':
        return YLocalePrivate::SpaceBeforePositive;
    case '#':
        return YLocalePrivate::AlternateForm;
    case '\'':
        return YLocalePrivate::GroupDigits;
    case '+':
        return YLocalePrivate::ShowPlusSign;
    case '-':
        return YLocalePrivate::AdjustLeft;
    case '0':
        return YLocalePrivate::PadWithZeros;
    default:
        return YLocalePrivate::NoFlags;
    }
}

/// One run over a format and its arguments.
class Formatter {
public:
    Formatter(std::string_view format, va_list arguments) : m_rest(format)
    {
        // Works on a copy, so the caller's list is not advanced and still needs its own va_end.
        // The copy is ended in the destructor, which is why a formatter must not be copied. The
        // format is only viewed and has to outlive the run.
        va_copy(m_arguments, arguments);
    }
    ~Formatter() { va_end(m_arguments); }
    Formatter(const Formatter &) = delete;
    Formatter &operator=(const Formatter &) = delete;

    YString run()
    {
        while (!m_rest.empty()) {
            // Without a further '%', find() gives npos and substr() takes all that is left.
            const std::string_view text = m_rest.substr(0, m_rest.find('%'));
            m_result.appendLatin1(text);
            m_rest.remove_prefix(text.size());
            // Has to be tested before an escape is read, which would take the first '%' for
            // itself. Either branch consumes at least one '%', so the loop always advances.
            if (skip("%%"))
                m_result.append(u'%');
            else if (!m_rest.empty())
                formatEscape();
        }
        return m_result.take();
    }

private:
    // The '\0' at the end is no flag, digit or conversion letter, so the readers stop there
    // without checking for the end themselves.
    char peek() const { return m_rest.empty() ? '\0' : m_rest.front(); }

    bool skip(std::string_view text)
    {
        if (!m_rest.starts_with(text))
            return false;
        m_rest.remove_prefix(text.size());
        return true;
    }

    template <typename T>
    T next()
    {
        // `T` must be a type that an argument has after the default promotions: int rather than
        // char or short, double rather than float.
        return va_arg(m_arguments, T);
    }

    void formatEscape()
    {
        // Remembered so that an escape without a valid conversion can be copied as it was written.
        const char *const start = m_rest.data();
        skip("%");
        // Must come before `convert`, because a '*' takes its argument ahead of the value: "%*.*f"
        // reads width, precision, then the number.
        const Options options = readOptions();
        const std::optional<YString> text = convert(peek(), options);
        // Copies the escape up to, but not including, the unknown letter, which the main loop then
        // treats as plain text: "%5y" first gives "%5", then "y". A lone '%' at the end is kept in
        // the same way.
        if (!text)
            return m_result.appendLatin1({start, m_rest.data()});
        m_rest.remove_prefix(1);
        if (options.width <= text->size())
            return m_result.append(*text);
        const bool padsRight = options.flags & YLocalePrivate::AdjustLeft;
        // The number conversions were already given the width; this pads text that is still
        // shorter, such as that of %s. A negative width puts the spaces on the right: "%-5s" with
        // "ab" passes -5 and adds three.
        m_result.appendPadded(strings::view(*text), padsRight ? -options.width : options.width,
                              u' ');
    }

    Options readOptions()
    {
        Options options;
        for (; flagOf(peek()); m_rest.remove_prefix(1))
            options.flags |= flagOf(peek());
        options.width = readCount();
        if (skip("."))
            options.precision = readCount();
        options.length = readLength();
        return options;
    }

    int readCount()
    {
        // Negative arguments become `NotGiven`, so -7 counts as -1.
        if (skip("*"))
            return std::max(next<int>(), NotGiven);
        // Also keeps from_chars from accepting a minus sign, as in "%.-5d".
        if (peek() < '0' || peek() > '9')
            return NotGiven;
        int count = 0; // stays so when the digits do not fit
        const auto parsed = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), count);
        // When the number is too large, `ptr` still lies behind all its digits, so none of them
        // remain to be read as a length or letter.
        m_rest.remove_prefix(parsed.ptr - m_rest.data());
        return count;
    }

    Length readLength()
    {
        for (const auto &[modifier, length] : LengthModifiers) {
            if (skip(modifier))
                return length;
        }
        return Length::Default;
    }

    /// Returns the text of the next argument, or nothing when `letter` names no conversion.
    std::optional<YString> convert(char letter, const Options &options)
    {
        const auto [givenFlags, width, precision, length] = options;
        // Upper and lower case letters share their branches below; this flag carries the
        // difference.
        const unsigned flags = givenFlags | YLocalePrivate::caseFlagOf(letter);
        switch (letter) {
        case 'd':
        case 'i':
            return m_row.longLongToString(nextInteger<int, yintptr, yint64>(length), precision, 10,
                                          width, flags);
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            return m_row.unsLongLongToString(nextInteger<uint, yuintptr, yuint64>(length),
                                             precision, baseOf(letter), width, flags);
        case 'p':
            // Sets the flag of '#' whether or not the format has it.
            return m_row.unsLongLongToString(yuintptr(next<void *>()), precision, 16, width,
                                             flags | YLocalePrivate::AlternateForm);
        case 'a':
        case 'A':
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
            return m_row.doubleToString(nextReal(length), precision,
                                        YLocalePrivate::doubleFormOf(letter), width, flags);
        case 'c':
            return length == Length::Long ? YChar(next<int>()) : YChar::fromLatin1(next<int>());
        case 's':
            // Cuts after decoding, so the precision counts units of the string and not bytes of
            // UTF-8.
            return nextText(length).left(precision);
        case 'n':
            storeCount(length);
            // An empty text, unlike nothing, marks the letter as a conversion, so it is consumed
            // and not copied.
            return YString();
        default:
            return std::nullopt;
        }
    }

    static int baseOf(char letter) { return letter == 'o' ? 8 : letter == 'u' ? 10 : 16; }

    /// Reads an integer of the signedness that the three types have.
    template <typename Int, typename PointerSized, typename Widest>
    Widest nextInteger(Length length)
    {
        switch (length) {
        case Length::LongLong:
        case Length::Widest:
            return next<Widest>();
        case Length::PointerSized:
            return next<PointerSized>();
        case Length::LongDouble:
            return 0; // names no integer type, so no argument is taken
        default:
            // Char and short arguments arrive promoted to int, so they are read as such.
            return next<Int>();
        }
    }

    double nextReal(Length length)
    {
        // A long double has to be fetched with its own type, or later arguments would be misread;
        // only then is it reduced to double.
        return length == Length::LongDouble ? double(next<long double>()) : next<double>();
    }

    YString nextText(Length length)
    {
        return length == Length::Long ? YString::fromUtf16(next<const ushort *>())
                                      : YString::fromUtf8(next<const char *>());
    }

    void storeCount(Length length)
    {
        // Counts what was produced before this escape: "ab%n" stores 2. The narrow forms keep the
        // low bits, so a count of 300 becomes 44 in an 8-bit char.
        const int count = m_result.size();
        if (length == Length::Char)
            *next<char *>() = char(count);
        else if (length == Length::Short)
            *next<short *>() = short(count);
        else if (length == Length::LongLong)
            *next<yint64 *>() = count;
        else
            *next<int *>() = count;
    }

    const YLocalePrivate &m_row = locales::cRow();
    std::string_view m_rest;
    va_list m_arguments;
    strings::Builder m_result;
};

} // namespace

YString &YString::sprintf(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // `arguments` is spent after this call and may only be ended.
    vsprintf(format, arguments);
    va_end(arguments);
    return *this;
}

YString &YString::vsprintf(const char *format, va_list arguments)
{
    const PlainArithmetic arithmetic;
    // Null must be caught before the formatter makes a string_view of it, which would read through
    // the pointer.
    if (!format || !*format)
        return *this = strings::allocate(0);
    // The string changes only once the whole text is built, so arguments that point into its old
    // content stay readable during the run.
    return *this = Formatter(format, arguments).run();
}

} // namespace Tovrane
