// Each suite is for one ANSI code page; CMakeLists.txt gives each its program.

#include "conversions.h"
#include "support/lanes.h"
#include "support/xml_cuts.h"

#include <tovrane/io/file.h>
#include <tovrane/io/text_stream.h>
#include <tovrane/xml/xml_stream_writer.h>

#include <cstdio>
#include <cstring>
#include <random>

#include <windows.h>

namespace Tovrane::test {
namespace {

template <UINT CodePage>
class Local : public testing::Test {
    void SetUp() override
    {
        if (GetACP() != CodePage)
            GTEST_SKIP();
    }
};

using Western = Local<1252>;
using Cyrillic = Local<1251>;
using Japanese = Local<932>;
using Chinese = Local<936>;
using Utf8 = Local<CP_UTF8>;

/// Returns what Windows makes of `text` in the code page, look-alikes and '?' included.
std::string windowsEncoded(std::u16string_view text)
{
    std::string bytes(2 * text.size(), '\0');
    bytes.resize(WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t *>(text.data()),
                                     int(text.size()), bytes.data(), int(bytes.size()), nullptr,
                                     nullptr));
    return bytes;
}

/// Returns whether Windows writes `unit` on its own as it is, rather than a look-alike or '?'.
bool windowsHas(char16_t unit)
{
    BOOL replaced = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t *>(&unit), 1,
                        nullptr, 0, nullptr, &replaced);
    return !replaced;
}

/// Expects the codec to give the bytes that Windows gives for all of ASCII, repeated to a length
/// that blocks of units do not divide.
void expectAsciiAsWindowsEncodesIt()
{
    std::u16string text;
    for (int i = 0; i < 3 * 128 + 5; ++i)
        text += char16_t(i % 128);
    const std::string bytes = windowsEncoded(text);
    const auto *const units = reinterpret_cast<const YChar *>(text.data());
    State state;
    const YTextCodec *const codec = YTextCodec::codecForName("System");
    EXPECT_EQ(codec->fromUnicode(units, int(text.size()), &state), bytesOf(bytes));
    EXPECT_EQ(codec->fromUnicode(units, int(text.size())), bytesOf(bytes));
    EXPECT_EQ(state.invalidCount, 0);
}

constexpr char Filler = 'a';

/// Expects the codec to encode a block of ASCII with any one unit in it as it encodes the unit on
/// its own, with and without a state.
void expectBlocksEncodedAsTheirUnits()
{
    const YTextCodec *const codec = YTextCodec::codecForName("System");
    // Short texts, so that no block of the heap is kept for each unit.
    struct Encoded {
        std::string plain;
        std::string counted;
        int invalidCount;
    };
    const auto encode = [codec](const char16_t *units, int size) {
        const auto *const text = reinterpret_cast<const YChar *>(units);
        State state;
        const YByteArray counted = codec->fromUnicode(text, size, &state);
        return Encoded{std::string(view(codec->fromUnicode(text, size))),
                       std::string(view(counted)), state.invalidCount};
    };
    const std::vector<char16_t> units = allValues<char16_t>();
    std::vector<Encoded> alone;
    alone.reserve(units.size());
    for (const char16_t unit : units)
        alone.push_back(encode(&unit, 1));

    constexpr int Length = LaneCount<char16_t>;
    expectEachBlockAgrees<char16_t>(
        units, Filler, [&](const char16_t *block, int size, char16_t unit, int lane) {
            const Encoded encoded = encode(block, size);
            const Encoded &one = alone[unit];
            return isAloneInBlock<char>(encoded.plain, one.plain, lane, Length, Filler)
                   && isAloneInBlock<char>(encoded.counted, one.counted, lane, Length, Filler)
                   && encoded.invalidCount == one.invalidCount;
        });
}

/// Expects the codec to decode a block of ASCII with any one byte in it, other than a lead byte,
/// as it decodes the byte on its own.
void expectBlocksDecodedAsTheirBytes()
{
    std::vector<char> bytes;
    for (const char byte : allValues<char>()) {
        // A 0 byte that ends the text is dropped, one inside it is kept.
        if (byte != 0 && !IsDBCSLeadByteEx(CP_ACP, uchar(byte)))
            bytes.push_back(byte);
    }
    const YTextCodec *const codec = YTextCodec::codecForName("System");
    expectEachBlockAgrees<char>(bytes, Filler,
                                [&](const char *block, int size, char byte, int lane) {
                                    return isAloneInBlock(view(codec->toUnicode(block, size)),
                                                          view(codec->toUnicode(&byte, 1)), lane,
                                                          LaneCount<char>, char16_t(Filler));
                                });
}

/// Expects the conversions of strings that go through the codec to keep what is not ASCII in a
/// block of text, given the bytes that the code page has for `text`.
void expectCallersKeepTextBeyondAscii(const YString &text, const YByteArray &bytes)
{
    EXPECT_EQ(text.toLocal8Bit(), bytes);
    EXPECT_EQ(text.local8Bit(), bytes);
    EXPECT_EQ(YTextCodec::codecForLocale()->canEncode(text), bytes.indexOf('?') < 0);
    YTextEncoder encoder(YTextCodec::codecForLocale());
    EXPECT_EQ(encoder.fromUnicode(text), bytes);
    EXPECT_EQ(YFile::encodeName(text), bytes);
    YByteArray written;
    {
        YTextStream stream(&written, YIODevice::WriteOnly);
        stream << text;
    }
    EXPECT_EQ(written, bytes);
}

TEST_F(Western, ConvertsBlocksAsTheirUnits)
{
    expectBlocksEncodedAsTheirUnits();
    expectBlocksDecodedAsTheirBytes();
    const YString cyrillic = u"\u041f\u0440\u0438\u0432\u0435\u0442\u0430\u0431"_y;
    expectCallersKeepTextBeyondAscii(cyrillic, "????????");
    expectCallersKeepTextBeyondAscii(u"\u2018abcdefgh"_y, "\221abcdefgh");

    YByteArray xml;
    YXmlStreamWriter writer(&xml);
    writer.setCodec("System");
    writer.writeCharacters(u"\u2026\u4e00abcdefgh"_y);
    EXPECT_EQ(xml, YByteArray("\x85&#x4E00;abcdefgh"));
}

TEST_F(Cyrillic, ConvertsBlocksAsTheirUnits)
{
    expectBlocksEncodedAsTheirUnits();
    expectBlocksDecodedAsTheirBytes();
    const YString cyrillic = u"\u041f\u0440\u0438\u0432\u0435\u0442\u0430\u0431"_y;
    expectCallersKeepTextBeyondAscii(cyrillic, "\xcf\xf0\xe8\xe2\xe5\xf2\xe0\xe1");
}

TEST_F(Japanese, ConvertsBlocksAsTheirUnits)
{
    expectBlocksEncodedAsTheirUnits();
    expectBlocksDecodedAsTheirBytes();
}

TEST_F(Chinese, ConvertsBlocksAsTheirUnits)
{
    expectBlocksEncodedAsTheirUnits();
    expectBlocksDecodedAsTheirBytes();
    expectCallersKeepTextBeyondAscii(u"\u4e00bcdefgh"_y, "\322\273bcdefgh");
}

bool isSurrogate(char16_t unit)
{
    return YChar(unit).isHighSurrogate() || YChar(unit).isLowSurrogate();
}

/// Random texts of units that the code page has and lacks, surrogate pairs and lone surrogates,
/// and what Windows makes of them unit by unit.
class RandomTexts {
public:
    explicit RandomTexts(uint seed) : m_random(seed)
    {
        constexpr uint FirstNonAscii = 0x80;
        for (uint unit = FirstNonAscii; unit <= 0xffff; ++unit) {
            if (!isSurrogate(char16_t(unit)))
                (windowsHas(char16_t(unit)) ? m_has : m_lacks).push_back(char16_t(unit));
        }
    }

    std::u16string next()
    {
        // A pair, and its halves alone.
        const std::u16string surrogates[] = {u"\U0001F600", u"\xd83d", u"\xde00"};
        std::u16string text;
        for (int length = pick(48); length > 0; --length) {
            const int kind = pick(20);
            if (kind < 9)
                text += char16_t(u'a' + pick(26));
            else if (kind < 14 && !m_has.empty())
                text += m_has[pick(int(m_has.size()))];
            else if (kind < 17)
                text += m_lacks[pick(int(m_lacks.size()))];
            else
                text += surrogates[kind - 17];
        }
        return text;
    }

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

private:
    std::mt19937 m_random;
    std::vector<char16_t> m_has;
    std::vector<char16_t> m_lacks;
};

/// Expects the codec to count each unit that Windows cannot write as it is, and to write what
/// Windows writes, or 0 for such a unit if asked; in one piece or in chunks, with or without a
/// state.
void expectEncodingAsWindowsDoes()
{
    const YTextCodec *const codec = YTextCodec::codecForName("System");
    for (uint unit = 0; unit <= 0xffff; ++unit) {
        const YChar one{char16_t(unit)};
        State state;
        codec->fromUnicode(&one, 1, &state);
        ASSERT_EQ(state.invalidCount, windowsHas(char16_t(unit)) ? 0 : 1) << std::hex << unit;
    }

    RandomTexts texts(35);
    for (int round = 0; round < 400; ++round) {
        const std::u16string text = texts.next();
        SCOPED_TRACE(testing::PrintToString(
            YString::fromUtf16(reinterpret_cast<const ushort *>(text.data()), int(text.size()))));
        for (const auto flags : {YTextCodec::ConversionFlags(), {YTextCodec::InvalidAsNull}}) {
            State state(flags);
            YByteArray bytes;
            std::string expected;
            int lacking = 0;
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t size =
                    std::min<std::size_t>(texts.pick(12) + 1, text.size() - at);
                std::u16string chunk = text.substr(at, size);
                bytes += codec->fromUnicode(reinterpret_cast<const YChar *>(chunk.data()),
                                            int(size), &state);
                for (char16_t &unit : chunk) {
                    if (windowsHas(unit))
                        continue;
                    ++lacking;
                    if (flags & YTextCodec::InvalidAsNull)
                        unit = 0;
                }
                expected += windowsEncoded(chunk);
                at += size;
            }
            EXPECT_EQ(bytes, bytesOf(expected));
            EXPECT_EQ(state.invalidCount, lacking);
        }
        const YString whole =
            YString::fromUtf16(reinterpret_cast<const ushort *>(text.data()), int(text.size()));
        EXPECT_EQ(codec->fromUnicode(whole), bytesOf(windowsEncoded(text)));
    }
}

/// Returns what the XML writer should make of `text`, which has no markup, on the way to the code
/// page: "?" for a lone surrogate, and the references to characters of which Windows cannot write
/// a unit as it is between `beforeReferences` and `afterReferences`.
std::string writtenByXml(std::u16string_view text, const std::string &beforeReferences,
                         const std::string &afterReferences)
{
    std::u16string out;
    bool inReferences = false;
    const auto leaveReferences = [&] {
        if (std::exchange(inReferences, false))
            out.append(afterReferences.begin(), afterReferences.end());
    };
    for (std::size_t next = 0; next < text.size();) {
        const std::size_t start = next;
        const bool isPair = YChar(text[next]).isHighSurrogate() && next + 1 < text.size()
                            && YChar(text[next + 1]).isLowSurrogate();
        next += isPair ? 2 : 1;
        const std::u16string_view units = text.substr(start, next - start);
        if (!isPair && isSurrogate(units[0])) {
            leaveReferences();
            out += u'?';
        } else if (std::ranges::all_of(units, windowsHas)) {
            leaveReferences();
            out += units;
        } else {
            if (!std::exchange(inReferences, true))
                out.append(beforeReferences.begin(), beforeReferences.end());
            const uint codePoint =
                isPair ? YChar::surrogateToUcs4(ushort(units[0]), ushort(units[1])) : units[0];
            char reference[sizeof "&#x10FFFF;"];
            std::snprintf(reference, sizeof reference, "&#x%X;", codePoint);
            out.append(reference, reference + std::strlen(reference));
        }
    }
    leaveReferences();
    return windowsEncoded(out);
}

/// Expects the XML writer to write references exactly for what the code page lacks, in text and
/// in CDATA sections.
void expectXmlReferencesAsWindowsNeedsThem()
{
    RandomTexts texts(8105);
    for (int round = 0; round < 400; ++round) {
        const std::u16string text = texts.next();
        const YString string =
            YString::fromUtf16(reinterpret_cast<const ushort *>(text.data()), int(text.size()));
        SCOPED_TRACE(testing::PrintToString(string));
        YByteArray characters, cdata;
        YXmlStreamWriter toCharacters(&characters), toCdata(&cdata);
        toCharacters.setCodec("System");
        toCdata.setCodec("System");
        toCharacters.writeCharacters(string);
        toCdata.writeCDATA(string);
        EXPECT_EQ(characters, bytesOf(writtenByXml(text, "", "")));
        EXPECT_EQ(cdata, bytesOf("<![CDATA[" + writtenByXml(text, "]]>", "<![CDATA[") + "]]>"));
    }
}

/// Expects the XML reader to end a document in the code page, which names it, only where it ends.
void expectXmlEndsOnlyAtItsEnds(const YString &characters)
{
    expectEndsOnlyAt(documentAround(characters, "System"), "System");
}

TEST_F(Western, EncodesAsWindowsDoes)
{
    expectEncodingAsWindowsDoes();
    expectXmlReferencesAsWindowsNeedsThem();
}

TEST_F(Cyrillic, EncodesAsWindowsDoes)
{
    expectEncodingAsWindowsDoes();
    expectXmlReferencesAsWindowsNeedsThem();
}

TEST_F(Japanese, EncodesAsWindowsDoes)
{
    expectEncodingAsWindowsDoes();
    expectXmlReferencesAsWindowsNeedsThem();
}

TEST_F(Chinese, EncodesAsWindowsDoes)
{
    expectEncodingAsWindowsDoes();
    expectXmlReferencesAsWindowsNeedsThem();
}

TEST_F(Western, EndsXmlOnlyAtItsEnds)
{
    expectXmlEndsOnlyAtItsEnds(u"\u00e9\u20ac"_y);
}

TEST_F(Cyrillic, EndsXmlOnlyAtItsEnds)
{
    expectXmlEndsOnlyAtItsEnds(u"\u041f\u0440\u0438"_y);
}

TEST_F(Japanese, EndsXmlOnlyAtItsEnds)
{
    // A half-width katakana of one byte, and trail bytes that look like lead bytes or like ASCII.
    expectXmlEndsOnlyAtItsEnds(u"\u65e5\uff71\u8868\u4e9c"_y);
}

TEST_F(Chinese, EndsXmlOnlyAtItsEnds)
{
    expectXmlEndsOnlyAtItsEnds(u"\u4e00\u4e2d\u6587"_y);
}

TEST_F(Utf8, EndsXmlOnlyAtItsEnds)
{
    expectXmlEndsOnlyAtItsEnds(u"\u00e9\u20ac\U0001F600"_y);
}

TEST_F(Western, ConvertsStrings)
{
    EXPECT_EQ(YString::fromLocal8Bit("\x80 \xe9"), u"\u20ac \u00e9"_y);
    EXPECT_EQ(u"\u20ac \u00e9"_y.toLocal8Bit(), "\x80 \xe9");
    EXPECT_EQ(decode("System", std::string(5000, '\x80')), YString(5000, u'\u20ac'));
    EXPECT_TRUE(decode("System", "").isNull());
}

TEST_F(Western, EncodesAsciiAsWindowsDoes)
{
    expectAsciiAsWindowsEncodesIt();
}

TEST_F(Western, DropsOnlyTheZeroThatEndsTheText)
{
    EXPECT_EQ(decode("System", "a\0b\0\0"sv), u"a\0b\0"_y);
    expectDecoding({"System", "a\0b\0\0"sv, u"a\0b\0"_y});
}

TEST_F(Western, CountsWhatWindowsReplaces)
{
    expectEncoding({"System", "?\x80", u"?\u20ac"_y});
    expectEncoding({"System", "A?\x80", u"\u0100\u4e00\u20ac"_y, 2});
    expectEncoding({"System", "\0\0\x80"sv, u"\u0100\u4e00\u20ac"_y, 2, YTextCodec::InvalidAsNull});
}

TEST_F(Japanese, JoinsLeadAndTrailBytes)
{
    // The trail byte of the second character could be a lead byte, that of the third is ASCII.
    const Case row = {"System", "\x93\xfa\x88\x9f\x95\x5c\xb1\x88\x9f",
                      u"\u65e5\u4e9c\u8868\uff71\u4e9c"_y};
    expectDecoding(row);
    expectEncoding(row);
    EXPECT_EQ(decode("System", "a\x88\x9f\x88"), u"a\u4e9c"_y);
}

TEST_F(Japanese, EncodesAsciiAsWindowsDoes)
{
    expectAsciiAsWindowsEncodesIt();
}

TEST_F(Japanese, DropsAndCountsInvalidCharacters)
{
    expectDecoding({"System", "a\x85\x40\0\x88\x9f\x88\0b"sv, u"a\0\u4e9c\0b"_y, 2});
}

TEST_F(Utf8, CarriesLongCharactersAndWritesNoMark)
{
    const Case row = {"System", "\xe2\x82\xac\xf0\x9f\x98\x80", u"\u20ac\U0001f600"_y};
    expectDecoding(row);
    expectEncoding(row);
}

} // namespace
} // namespace Tovrane::test
