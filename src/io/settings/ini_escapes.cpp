/*
 * Spells keys and values for an INI file and reads them back. Keys are converted unit by unit,
 * with numbers after a percent sign. For values, ValueWriter chooses between plain bytes, a letter
 * escape and a numeric escape for each character, and ValueReader splits the bytes at commas and
 * undoes the escapes. The two depend on each other's rules for quotes, blanks and digits, so a
 * change to one needs a matching change to the other. A value must be read with the codec it was
 * written with.
 */
#include "io/settings/ini_escapes.h"

#include "core/bytes/byte_view.h"
#include "core/bytes/latin1.h"
#include "core/strings/text.h"

#include <tovrane/text/text_codec.h>

#include <charconv>
#include <optional>

namespace Tovrane::settings {
namespace {

constexpr int Octal = 8;
constexpr int Hexadecimal = 16;
constexpr char16_t Delete = 0x7F;
constexpr char16_t LastLatin1 = 0xFF;

/// The letters that follow a backslash, and what they stand for. The last two are only read.
constexpr std::string_view EscapeLetters = "abfnrtv\"\\?'";
// Runs parallel to EscapeLetters: index 3 is "n" there and the line feed here. Both must keep the
// same order.
constexpr std::u16string_view EscapedCharacters = u"\a\b\f\n\r\t\v\"\\?'";
constexpr std::u16string_view CharactersWrittenEscaped =
    EscapedCharacters.substr(0, EscapedCharacters.size() - 2);

constexpr std::size_t ByteDigits = 2;
constexpr std::size_t UnitDigits = 4;

bool beginsWithDigit(std::string_view bytes, int base)
{
    return !bytes.empty() && latin1::digitValue(bytes.front(), base) >= 0;
}

/// Returns the lower-case digits, without leading zeros.
std::string hexDigits(char16_t unit)
{
    // Four digits hold any 16-bit unit. No terminator is written, so the end comes from the
    // returned pointer.
    char digits[UnitDigits];
    return {digits, std::to_chars(digits, std::end(digits), uint(unit), Hexadecimal).ptr};
}

// Keys

bool isPlainInKey(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')
           || (unit >= u'0' && unit <= u'9') || unit == u'_' || unit == u'-' || unit == u'.';
}

std::string percentEscape(char16_t unit)
{
    const bool isWide = unit > LastLatin1;
    std::string digits = hexDigits(unit);
    std::ranges::transform(digits, digits.begin(), latin1::toUpper);
    // The reader takes a fixed number of digits, so short numbers are padded: a line feed becomes
    // "%0A", and U+20AC becomes "%U20AC".
    digits.insert(0, (isWide ? UnitDigits : ByteDigits) - digits.size(), '0');
    return (isWide ? "%U" : "%") + digits;
}

/// Takes the number that follows a "%" from the front of `bytes`, if there is one.
std::optional<char16_t> takePercentNumber(std::string_view &bytes)
{
    // As a number, this is also the count of bytes that the "U" takes up. The input is shortened
    // only on success, so after a "%" without a valid number the bytes that follow are read as
    // ordinary ones.
    const bool isWide = bytes.starts_with('U');
    const std::size_t count = isWide ? UnitDigits : ByteDigits;
    const std::string_view digits = bytes.substr(isWide, count);
    if (digits.size() < count)
        return std::nullopt;
    bool ok = false;
    const int number = YByteArray(digits.data(), int(count)).toInt(&ok, Hexadecimal);
    if (!ok)
        return std::nullopt;
    bytes.remove_prefix(isWide + count);
    return char16_t(number);
}

// Values

class ValueWriter {
public:
    explicit ValueWriter(const YTextCodec *codec) : m_codec(codec) {}

    // Moves the result out, so a writer serves for one text only.
    std::string write(strings::View text) &&
    {
        // Outside quotes a comma would split the value, a semicolon would start a comment, and
        // spaces at either end would be trimmed. A tab needs no quotes, since it is written as an
        // escape.
        const bool needsQuotes = text.find_first_of(u";,=") != text.npos || text.starts_with(u' ')
                                 || text.ends_with(u' ');
        while (!text.empty()) {
            // A surrogate pair goes to the codec as a whole, for its halves cannot be encoded one
            // by one.
            const bool isPair = text.size() > 1 && YChar(text[0]).isHighSurrogate()
                                && YChar(text[1]).isLowSurrogate();
            const strings::View character = text.substr(0, isPair ? 2 : 1);
            writeCharacter(character);
            text.remove_prefix(character.size());
        }
        return needsQuotes ? '"' + m_bytes + '"' : std::move(m_bytes);
    }

private:
    void writeCharacter(strings::View character)
    {
        // Counts as a numeric escape, since the reader takes in the octal digits after it. A null
        // before "1" is written "\0\x31", because "\01" would read back as a single character.
        if (character[0] == 0)
            return writeNumber("\\0");
        const std::size_t escape = CharactersWrittenEscaped.find(character[0]);
        if (escape != strings::View::npos)
            return writePlain(std::string{'\\', EscapeLetters[escape]});

        // A numeric escape takes in all digits that follow it.
        const std::string bytes = encode(character);
        // After "\x1" the letter "a" is written "\x61", since "\x1a" would be one number; "g" can
        // stay plain. No bytes means that the character has to be escaped in any case.
        if (!bytes.empty() && !(m_afterNumber && beginsWithDigit(bytes, Hexadecimal)))
            return writePlain(bytes);
        // A pair gives two escapes, which the reader appends one after the other to form the pair
        // again.
        for (const char16_t unit : character)
            writeNumber("\\x" + hexDigits(unit));
    }

    /// Returns the bytes that read back as the character; none when it must be escaped.
    std::string encode(strings::View character) const
    {
        if (character[0] < u' ')
            return {};
        // Stays empty from Delete upwards, so without a codec those characters are escaped.
        const std::string ascii(character[0] < Delete ? 1 : 0, char(character[0]));
        if (!m_codec)
            return ascii;

        const YString text = strings::toString(character);
        const YByteArray encoded = m_codec->fromUnicode(text);
        // Syntax that is encoded as plain ASCII, such as a comma, passes the next test, because
        // write() puts quotes around such a text.
        const std::string_view bytes = bytes::view(encoded);
        // A byte of a longer sequence may look like syntax, as in Shift-JIS.
        if (bytes != ascii && bytes.find_first_of(" \t\r\n\"\\;,=") != bytes.npos)
            return {};
        // Decoding two copies also shows up a byte-order mark that each character would carry.
        return m_codec->toUnicode(encoded + encoded) == text + text ? std::string(bytes) : "";
    }

    void writePlain(std::string_view bytes)
    {
        m_bytes += bytes;
        m_afterNumber = false;
    }

    void writeNumber(std::string_view escape)
    {
        m_bytes += escape;
        m_afterNumber = true;
    }

    const YTextCodec *m_codec;
    std::string m_bytes;
    // Set while the output ends in a number that a following digit would lengthen.
    bool m_afterNumber = false;
};

class ValueReader {
public:
    ValueReader(std::string_view bytes, const YTextCodec *codec) : m_rest(bytes), m_codec(codec) {}

    YStringList readItems()
    {
        // Even empty input gives one item, an empty one, and "a," gives two.
        YStringList items(readItem());
        while (!m_rest.empty()) {
            m_rest.remove_prefix(1); // the comma
            items.append(readItem());
        }
        return items;
    }

private:
    /// Reads up to a comma outside quotes, or to the end.
    YString readItem()
    {
        YString item = YLatin1String("");
        // The length of the item up to its last escaped character. Trimming stops there, so a
        // value that ends in "\t" and two spaces loses the spaces but keeps the tab.
        int escapedSize = 0;
        bool inQuotes = false;
        bool wasQuoted = false;
        skipBlanks();
        while (!m_rest.empty() && (inQuotes || m_rest.front() != ',')) {
            if (skip('\\')) {
                if (const std::optional<char16_t> unit = readEscape())
                    escapedSize = item.append(YChar(*unit)).size();
            } else if (skip('"')) {
                // A quoted item is not trimmed. Blanks after a closing quote are skipped instead,
                // so that "a" "b" in quotes reads as ab.
                wasQuoted = true;
                inQuotes = !inQuotes;
                if (!inQuotes)
                    skipBlanks();
            } else {
                item += readRun();
            }
        }
        if (!wasQuoted) {
            const std::size_t trimmedSize = strings::view(item).find_last_not_of(u" \t") + 1;
            item.truncate(std::max(int(trimmedSize), escapedSize));
        }
        return item;
    }

    /// Reads at least one byte, and on up to the next that may be syntax.
    YString readRun()
    {
        // The search starts at the second byte, so a comma inside quotes is taken as text and the
        // loop in readItem() moves on. Decoding a whole run at once keeps the bytes of a longer
        // sequence together.
        const std::string_view run = m_rest.substr(0, m_rest.find_first_of("\\\",", 1));
        m_rest.remove_prefix(run.size());
        return m_codec ? m_codec->toUnicode(run.data(), int(run.size()))
                       : YString::fromLatin1(run.data(), int(run.size()));
    }

    /// Reads what follows a backslash. A line break and an unknown escape stand for nothing.
    std::optional<char16_t> readEscape()
    {
        if (skip('x'))
            return readNumber(Hexadecimal);
        // A backslash at the very end also goes this way and gives nothing, which keeps front()
        // below from an empty view.
        if (m_rest.empty() || beginsWithDigit(m_rest, Octal))
            return readNumber(Octal);
        const std::size_t escape = EscapeLetters.find(m_rest.front());
        // Removes at least one byte, and both bytes of a CR LF, so that a continued line leaves no
        // trace in the value.
        m_rest.remove_prefix(std::max<std::size_t>(lineBreakLength(m_rest), 1));
        if (escape == std::string_view::npos)
            return std::nullopt;
        return EscapedCharacters[escape];
    }

    /// Reads any number of digits and keeps the low 16 bits.
    std::optional<char16_t> readNumber(int base)
    {
        std::optional<char16_t> number;
        // The cast drops the higher bits at each step: "\x12345" gives 0x2345.
        for (; beginsWithDigit(m_rest, base); m_rest.remove_prefix(1))
            number = char16_t(number.value_or(0) * base + latin1::digitValue(m_rest.front(), base));
        return number;
    }

    bool skip(char byte)
    {
        const bool found = m_rest.starts_with(byte);
        m_rest.remove_prefix(found);
        return found;
    }

    void skipBlanks()
    {
        // With nothing but blanks left, the search gives npos, and the minimum then removes them
        // all.
        m_rest.remove_prefix(std::min(m_rest.find_first_not_of(IniBlanks), m_rest.size()));
    }

    std::string_view m_rest;
    const YTextCodec *m_codec;
};

} // namespace

std::size_t lineBreakLength(std::string_view bytes)
{
    if (bytes.starts_with("\r\n") || bytes.starts_with("\n\r"))
        return 2;
    return bytes.starts_with('\r') || bytes.starts_with('\n') ? 1 : 0;
}

std::string escapeIniKey(const YString &key)
{
    std::string bytes;
    for (const char16_t unit : strings::view(key)) {
        if (unit == u'/')
            bytes += '\\';
        else if (isPlainInKey(unit))
            bytes += char(unit);
        else
            bytes += percentEscape(unit);
    }
    return bytes;
}

YString unescapeIniKey(std::string_view bytes)
{
    // Each round takes at least one byte and puts out one unit, so the length of the input is
    // enough room. Bytes outside escapes are read as Latin-1.
    return strings::build(bytes.size(), [&](char16_t *out) {
        while (!bytes.empty()) {
            const uchar byte = bytes.front();
            bytes.remove_prefix(1);
            if (byte == '%')
                *out++ = takePercentNumber(bytes).value_or(u'%');
            else
                *out++ = byte == '\\' ? u'/' : char16_t(byte);
        }
        return out;
    });
}

std::string escapeIniString(const YString &text, const YTextCodec *codec)
{
    return ValueWriter(codec).write(strings::view(text));
}

std::string escapeIniStringList(const YStringList &texts, const YTextCodec *codec)
{
    // An empty text would read back as a list with one empty string.
    if (texts.isEmpty())
        return "@Invalid()";
    std::string bytes;
    // Empty before the first item only: "a" and "b,c" become a, "b,c". The reader skips the blank
    // after the comma.
    const char *separator = "";
    for (const YString &text : texts)
        bytes += std::exchange(separator, ", ") + escapeIniString(text, codec);
    return bytes;
}

YStringList unescapeIniValue(std::string_view bytes, const YTextCodec *codec)
{
    return ValueReader(bytes, codec).readItems();
}

} // namespace Tovrane::settings
