/*
 * Checks the byte codecs against small tables, against themselves and against Windows. Table rows
 * go through expectDecoding and expectEncoding, which cut the input into chunks in every way and
 * carry one state through each cutting, so a codec has to remember what a chunk leaves open. The
 * other tests mostly convert without a state and compare whole texts, blocks or single bytes.
 */
#include "conversions.h"
#include "support/lanes.h"

#include <windows.h>

namespace Tovrane::test {
namespace {

constexpr auto InvalidAsNull = YTextCodec::InvalidAsNull;

TEST(ByteCodecs, ConvertBothWays)
{
    // A literal with a 0 byte needs sv, or it would end there. In the longer Iscii-Dev row, E8
    // behind the halant E8 becomes U+200C and E9 becomes U+200D, while E9 behind a space is U+0D3C
    // in Iscii-Mlm.
    const Case cases[] = {
        {"latin1", "\0\x80\xa4\xff"sv, u"\0\u0080\u00a4\u00ff"_y},
        {"latin9", "\0\xa4\xa5\xa6\xa8\xb4\xb8\xbc\xbd\xbe\xff"sv,
         u"\0\u20ac\u00a5\u0160\u0161\u017d\u017e\u0152\u0153\u0178\u00ff"_y},
        {"WS2", "\x80\x82\x99\xe5", u"\u20ac\u010c\u01e6\u00e5"_y},
        {"TIS-620", "\xa1\xfb", u"\u0e01\u0e5b"_y},
        {"MacRoman", "\x80\xdb\xdf", u"\u00c4\u20ac\ufb02"_y},
        {"roman8", "\xa1\xfc", u"\u00c0\u25a0"_y},
        {"Iscii-Dev", "a\xb3\xda\xea\xf1", u"a\u0915\u093e\u0964\u0966"_y},
        {"Iscii-Dev", "\xb3\xe8\xe8\xb3\xe8\xe9", u"\u0915\u094d\u200c\u0915\u094d\u200d"_y},
        {"Iscii-Mlm", "\xb3\xe8 \xe9", u"\u0d15\u0d4d \u0d3c"_y},
    };
    for (const Case &row : cases) {
        expectDecoding(row);
        expectEncoding(row);
    }
}

TEST(ByteCodecs, ReplaceAndCountUndefinedBytes)
{
    // D9 is a joiner only behind the halant E8: in the third row the first and last D9 are
    // replaced and counted, the second becomes U+200D.
    const Case cases[] = {
        {"CP1252", "\x80\x81", u"\u20ac\ufffd"_y, 1},
        {"CP1252", "\x81", u"\0"_y, 1, InvalidAsNull},
        {"Iscii-Dev", "\xd9\xe8\xd9\xe8 \xd9", u"\ufffd\u094d\u200d\u094d \ufffd"_y, 2},
        {"Iscii-Bng", "\xa0\xeb\xff", u"\0\0\0"_y, 3, InvalidAsNull},
        {"TSCII", "\xa0\xfe\xff", u"\ufffd\ufffd\ufffd"_y, 3},
    };
    for (const Case &row : cases)
        expectDecoding(row);
    EXPECT_TRUE(decode("CP1252", "").isNull());
}

TEST(ByteCodecs, ReplaceAndCountMissingCharacters)
{
    // Missing characters are counted by units, so U+10000 adds two to the 4 of its row. The stray
    // joiners in the last row are counted but write no byte.
    const Case cases[] = {
        {"latin1", "a?", u"a\u0100"_y, 1},
        {"latin9", "??", u"\u00a4\u0100"_y, 2},
        {"CP1252", "????", u"\u0081\ufffd\U00010000"_y, 4},
        {"CP1252", "\0"sv, u"\u0100"_y, 1, InvalidAsNull},
        {"TSCII", "??", u"\u0bcd\u00e9"_y, 2},
        {"Iscii-Bng", "??", u"\u0915\u0980"_y, 2},
        // A joiner has a byte only right behind a halant.
        {"Iscii-Dev", "\xe8 ", u"\u200c\u094d \u200d"_y, 2},
    };
    for (const Case &row : cases)
        expectEncoding(row);
}

TEST(ByteCodecs, FindTheOddCharacterAnywhereInLongText)
{
    // The 39 fillers and the inserted sign make 40 units, and the sign takes each position once.
    for (int position = 0; position < 40; ++position) {
        const YString text = YString(39, u'a').insert(position, u'\u20ac');
        const YByteArray bytes = YByteArray(39, 'a').insert(position, '\x80');
        EXPECT_EQ(encode("CP1252", text), bytes);
        EXPECT_EQ(decode("CP1252", bytes.constData()), text);
    }
}

TEST(ByteCodecs, ConvertBlocksAsTheirUnitsOneByOne)
{
    const std::vector<char16_t> units = allValues<char16_t>();
    const std::vector<char> bytes = allValues<char>();
    for (const char *name : {"latin1", "latin9", "CP1251", "KOI8-R"}) {
        SCOPED_TRACE(name);
        const YTextCodec *const codec = YTextCodec::codecForName(name);
        expectBlocksAgreeWithUnits<char16_t>(units, u'a', [codec](const char16_t *in, int size) {
            return codec->fromUnicode(reinterpret_cast<const YChar *>(in), size);
        });
        expectBlocksAgreeWithUnits<char>(
            bytes, 'a', [codec](const char *in, int size) { return codec->toUnicode(in, size); });
    }
}

TEST(ByteCodecs, IsciiWritesSomeCharactersAsTwo)
{
    // U+0958 becomes B3 E9, U+095E becomes C9 E9 and U+0965 becomes EA EA, but U+095F is the
    // single byte CE. Only encoding is checked, since one EA already decodes to U+0964.
    expectEncoding({"Iscii-Dev", "\xb3\xe9\xc9\xe9\xce\xea\xea", u"\u0958\u095e\u095f\u0965"_y});
}

TEST(ByteCodecs, TsciiTakesTheLongestMatch)
{
    // Four units with the final U+0BCD give 8C, three without it give 87. The third word has no
    // match that long, so its first two units give EC and the last gives B8.
    const YString text = u"\u0b95\u0bcd\u0bb7\u0bcd \u0b95\u0bcd\u0bb7 \u0b95\u0bcd\u0b95 \u0b87"_y;
    EXPECT_EQ(encode("TSCII", text), "\x8c \x87 \xec\xb8 \xad");
    EXPECT_EQ(decode("TSCII", "\x8c \x87 \xec\xb8 \xad"), text);
    EXPECT_EQ(decode("TSCII", "\x82\x82"), u"\u0bb8\u0bcd\u0bb0\u0bc0"_y.repeated(2));
}

TEST(ByteCodecs, EveryDefinedByteComesBack)
{
    for (const int mib : YTextCodec::availableMibs()) {
        const YTextCodec *const codec = YTextCodec::codecForMib(mib);
        if (codec->name().startsWith("UTF") || codec->name() == "System")
            continue;
        int defined = 0;
        for (int value = 0; value < 256; ++value) {
            const YByteArray byte(1, char(value));
            // Undefined bytes come out as U+FFFD and are skipped. The count below keeps a codec
            // with few defined bytes from passing with hardly a comparison.
            if (const YString text = codec->toUnicode(byte); text != u"\ufffd"_y) {
                ++defined;
                EXPECT_EQ(codec->fromUnicode(text), byte) << codec->name().constData();
            }
        }
        EXPECT_GT(defined, 200) << codec->name().constData();
    }
}

TEST(ByteCodecs, AgreeWithTheCodePagesOfWindows)
{
    const std::pair<const char *, UINT> pages[] = {
        {"KOI8-R", 20866},   {"latin2", 28592}, {"latin3", 28593}, {"latin4", 28594},
        {"cyrillic", 28595}, {"arabic", 28596}, {"latin5", 28599}, {"ISO-8859-13", 28603},
        {"CP850", 850},      {"CP866", 866},    {"CP874", 874},    {"CP1250", 1250},
        {"CP1251", 1251},    {"CP1252", 1252},  {"CP1253", 1253},  {"CP1254", 1254},
        {"CP1255", 1255},    {"CP1256", 1256},  {"CP1257", 1257},  {"CP1258", 1258},
    };
    for (const auto &[name, number] : pages) {
        for (int value = 0; value < 256; ++value) {
            const char byte = char(value);
            wchar_t theirs = 0;
            // A page that Windows cannot convert from ends the test here, as there would be
            // nothing to compare with.
            ASSERT_EQ(MultiByteToWideChar(number, 0, &byte, 1, &theirs, 1), 1) << name;
            // Windows has a unit even for an undefined byte.
            const ushort ours = decode(name, {&byte, 1}).at(0).unicode();
            EXPECT_TRUE(ours == theirs || ours == 0xfffd) << name << ' ' << value;
        }
    }
}

} // namespace
} // namespace Tovrane::test
