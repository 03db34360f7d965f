// The text stream's sources, codecs, buffers and positions.

#include "support/bytes.h"
#include "support/devices.h"
#include "support/messages.h"
#include "support/mutation.h"
#include "support/strings.h"

#include <tovrane/core/string_list.h>

#include <tovrane/io/text_stream.h>
#include <tovrane/text/locale.h>
#include <tovrane/text/text_codec.h>

#include <windows.h>

#include <psapi.h>

#include <random>
#include <vector>

namespace Tovrane::test {
namespace {

using enum YIODevice::OpenModeFlag;
using namespace std::string_literals;
using namespace std::string_view_literals;

// Text beyond this many units goes to the device, so single characters leave in pieces one unit
// longer. It also serves as a fill that takes a short text at once.
constexpr int BufferSize = 16384;

TEST(TextStream, ChoosesItsCodecByTheMark)
{
    const std::pair<const char *, const char *> cases[] = {
        {"fffe 6100 ac20", "UTF-16"},
        {"feff 0061 20ac", "UTF-16"},
        {"fffe0000 61000000 ac200000", "UTF-32"},
        {"0000feff 00000061 000020ac", "UTF-32"},
        {"efbbbf 61 e282ac", "UTF-8"},
    };
    for (const auto &[hex, codec] : cases) {
        YTextStream stream(YByteArray::fromHex(hex));
        // The codec is named before the first read, so the mark has to override it. Once the mark
        // is found, detection is off.
        stream.setCodec("UTF-8");
        EXPECT_EQ(stream.readAll(), u"a\u20ac"_y) << hex;
        EXPECT_EQ(stream.codec()->name(), codec);
        EXPECT_FALSE(stream.autoDetectUnicode());
    }

    // With an encoding set that is not Unicode, the same two bytes are plain characters and not a
    // mark.
    YTextStream latin1(YByteArray("\xff\xfe"));
    latin1.setEncoding(YTextStream::Latin1);
    EXPECT_EQ(latin1.readAll(), u"\u00ff\u00fe"_y);
}

// Reads up to the null string that marks the end. An empty line is empty but not null, so it does
// not stop the loop.
YStringList linesOf(YTextStream &stream)
{
    YStringList lines;
    for (YString line; !(line = stream.readLine()).isNull();)
        lines << line;
    return lines;
}

/// The lines of a text with its mark do not depend on the pieces in which a sequential device hands
/// its first bytes over, with the codec named or found by the mark.
TEST(TextStream, FindsTheMarkInAnyPieces)
{
    const char *const codecs[] = {"UTF-8",  "UTF-16",   "UTF-16BE", "UTF-16LE",
                                  "UTF-32", "UTF-32BE", "UTF-32LE"};
    for (const char *name : codecs) {
        YTextCodec *const codec = YTextCodec::codecForName(name);
        for (const YString &text : {YString(), YString("a"), u"a\u20ac\nb\U0001F600\n"_y}) {
            // A new state for each text makes the conversion start afresh, with the mark in front.
            YTextCodec::ConverterState marked;
            const YByteArray bytes = codec->fromUnicode(text.constData(), text.size(), &marked);
            YTextStream whole(bytes);
            const YStringList wholeLines = linesOf(whole);
            // The expected lines come from splitting the text. Skipping empty parts drops the one
            // after the last LF, for which readLine() returns no line, and makes the empty text
            // give no lines at all.
            for (const bool isNamed : {true, false}) {
                // Without a name, a text in UTF-8 is read in the locale's codec.
                const YStringList lines =
                    isNamed || name != "UTF-8"sv
                        ? text.split(YLatin1Char('\n'), YString::SkipEmptyParts)
                        : wholeLines;
                // The longest mark has four bytes, so these sizes cut it, fit it exactly and bring
                // text along with it.
                for (int piece = 1; piece <= 8; ++piece) {
                    SCOPED_TRACE(testing::Message()
                                 << name << (isNamed ? " named" : "") << " in pieces of " << piece
                                 << ": " << bytes.toHex().constData());
                    // Without Unbuffered the device could gather the pieces before the stream sees
                    // them.
                    RecordingDevice device({bytes.begin(), bytes.end()}, ReadOnly | Unbuffered,
                                           RecordingDevice::Sequential);
                    device.maxPerRead = piece;
                    YTextStream stream(&device);
                    if (isNamed)
                        stream.setCodec(codec);
                    EXPECT_EQ(linesOf(stream), lines);
                }
            }
        }
    }
}

/// A sequential device that hands its bytes over in the given pieces, one a read. An empty piece is
/// a read that brings nothing yet.
class Pieces : public YIODevice {
public:
    explicit Pieces(std::vector<std::string> pieces) : m_pieces(std::move(pieces))
    {
        open(ReadOnly | Unbuffered);
    }

    bool isSequential() const override { return true; }

protected:
    // Hands out one piece at most. If maxSize is smaller than the piece, the remainder stays in
    // front for the next call. An empty piece returns 0 once and is then passed over, while after
    // the last piece each call returns 0.
    yint64 readData(char *data, yint64 maxSize) override
    {
        if (m_next == m_pieces.size())
            return 0;
        std::string &piece = m_pieces[m_next];
        const std::size_t count = piece.copy(data, std::size_t(maxSize));
        piece.erase(0, count);
        if (piece.empty())
            ++m_next;
        return yint64(count);
    }
    yint64 writeData(const char *, yint64) override { return -1; }

private:
    std::vector<std::string> m_pieces;
    std::size_t m_next = 0;
};

TEST(TextStream, AReadThatBringsNothingLeavesTheMarkToTheNext)
{
    // The first two bytes alone would be the mark of UTF-16; only the two zeros after them make it
    // UTF-32. The s suffix keeps the zeros in the string.
    Pieces device({"", "\xFF\xFE\0\0a\0\0\0"s});
    YTextStream stream(&device);
    // This read gets the empty piece. If it settled the codec, the mark in the next piece would be
    // taken for text.
    EXPECT_TRUE(stream.readAll().isNull());
    EXPECT_EQ(stream.readAll(), "a");
    EXPECT_EQ(stream.codec()->name(), "UTF-32");
}

TEST(TextStream, WritesAMarkOnlyWhenAsked)
{
    // A mark is written only at the start, so bom after "a" does nothing. After seek(1) the "c"
    // replaces the "b", which gives 6163, but after readAll() it goes to the end, which gives
    // 616263. Going back to 0 with bom set writes the mark again and then puts "c" over the "a".
    const std::pair<void (*)(YTextStream &), const char *> cases[] = {
        {[](YTextStream &s) { s << "a"; }, "61"},
        {[](YTextStream &s) { s << bom << "a" << flush << "b"; }, "efbbbf6162"},
        {[](YTextStream &s) { s << "a" << bom; }, "61"},
        {[](YTextStream &s) { s.setEncoding(YTextStream::Unicode), s << "a"; }, "fffe6100"},
        {[](YTextStream &s) { s.setEncoding(YTextStream::RawUnicode), s << "a"; }, "6100"},
        {[](YTextStream &s) { s.setEncoding(YTextStream::UnicodeNetworkOrder), s << "a"; }, "0061"},
        {[](YTextStream &s) { s << "ab", s.seek(1), s << "c"; }, "6163"},
        {[](YTextStream &s) { s << "ab", s.seek(0), s.readAll(), s << "c"; }, "616263"},
        {[](YTextStream &s) { s << bom << "a", s.seek(0), s << "c"; }, "efbbbf63"},
    };
    for (const auto &[write, hex] : cases) {
        YByteArray bytes;
        YTextStream stream(&bytes);
        // Set before the case runs, so that the cases that choose an encoding replace it.
        stream.setCodec("UTF-8");
        write(stream);
        // Short text stays in the stream until it is flushed, so the bytes are compared after
        // this.
        stream.flush();
        EXPECT_EQ(bytes.toHex(), hex);
    }
}

TEST(TextStream, TranslatesLineEndsInTheDecodedText)
{
    RecordingDevice device("", ReadWrite | Text);
    YTextStream stream(&device);
    stream.setCodec("UTF-16BE");
    // In UTF-16BE the character U+0D0A has the bytes of a CR and an LF. Translating bytes would
    // change it, whereas translating text turns only the real LF into 00 0D 00 0A.
    stream << u"\u0d0a\n"_y << flush;
    EXPECT_EQ(device.contents, "\r\n\0\r\0\n"s);
    stream.seek(0);
    EXPECT_EQ(stream.readAll(), u"\u0d0a\n"_y);
    EXPECT_TRUE(device.isTextModeEnabled());
}

TEST(TextStream, FlushesWhenFullAndBeforeLosingItsDevice)
{
    RecordingDevice device("", WriteOnly);
    {
        YTextStream stream(&device);
        for (int i = 0; i < 20000; ++i)
            stream << 'x';
        // Of the 20000 characters 16385 have left in one write, and 3615 still wait in the stream.
        EXPECT_EQ(device.writes, std::vector{std::string(BufferSize + 1, 'x')});
        // A long item leaves in one piece with the text before it.
        stream << YString(BufferSize + 1, YLatin1Char('y'));
        const std::string rest(20000 - BufferSize - 1, 'x');
        EXPECT_EQ(device.writes.back(), rest + std::string(BufferSize + 1, 'y'));
        device.close();
        EXPECT_EQ(device.contents.size(), 20000u + BufferSize + 1);

        device.open(WriteOnly);
        device.writes.clear();
        // endl flushes the first line. "change" is flushed by setDevice(), even though the device
        // is the same one, and "end" by the end of the stream, which is why the writes are
        // compared after the block.
        stream << "line" << endl << "change";
        stream.setDevice(&device);
        stream << "end";
    }
    EXPECT_EQ(device.writes, (std::vector{"line\n"s, "change"s, "end"s}));
    device.close();
}

/// Items of every length up to a few hundred units, with characters beyond ASCII and CRs inside,
/// leave in pieces of just over a buffer and come back as the lines they were.
TEST(TextStream, LinesComeBackAsTheyWereWritten)
{
    constexpr int longestLine = 300;
    const char16_t alphabet[] = {u'a', u'\r', u'\u00e9', u'\u20ac'};
    // The fixed seed gives the same lines in each run.
    std::mt19937 random(11);
    std::vector<YString> lines(2000);
    for (YString &line : lines) {
        for (int length = random() % longestLine; length > 0; --length)
            line += YChar(ushort(alphabet[random() % std::size(alphabet)]));
        // A CR before the LF would end the line with it.
        if (line.endsWith(YLatin1Char('\r')))
            line += YLatin1Char('a');
    }

    RecordingDevice device("", ReadWrite);
    YTextStream stream(&device);
    stream.setCodec("UTF-8");
    for (const YString &line : lines)
        stream << line << '\n';
    stream.flush();
    // With about 150 units a line, 2000 lines make some 300000 units, or about 18 writes. The
    // check makes sure that the loop below has pieces to look at.
    ASSERT_GT(device.writes.size(), 10u);
    // The last write is left out, as it holds just what flush() found and may be short.
    for (std::size_t i = 0; i + 1 < device.writes.size(); ++i) {
        // The buffer is counted in units, not bytes: in UTF-8 the two characters beyond ASCII take
        // two and three bytes.
        const int units = YString::fromUtf8(device.writes[i].c_str()).size();
        EXPECT_GT(units, BufferSize) << i;
        // A line has at most 299 random units and the added 'a', so a piece is at most a full
        // buffer and 300 units more.
        EXPECT_LE(units, BufferSize + longestLine) << i;
    }

    ASSERT_TRUE(stream.seek(0));
    for (const YString &line : lines)
        ASSERT_EQ(stream.readLine(), line);
    EXPECT_TRUE(stream.atEnd());
}

TEST(TextStream, ANewSourceResetsAllButTheLocale)
{
    YTextStream stream(YByteArray("unread text"));
    stream.setLocale(YLocale("de_DE"));
    stream.setCodec("UTF-8");
    stream.setFieldWidth(5);
    stream.read(1);
    stream.setStatus(YTextStream::ReadCorruptData);

    YString text = "a";
    // The comma in the result shows that the locale stayed. A field width still at 5 would put two
    // blanks before "1,5", and the text left over from the byte array must not appear.
    stream.setString(&text, ReadOnly);
    stream << 1.5;
    EXPECT_EQ(stream.readAll(), "a1,5");
    EXPECT_EQ(stream.codec(), YTextCodec::codecForLocale());
    EXPECT_TRUE(!stream.device() && stream.status() == YTextStream::Ok);
}

TEST(TextStream, WarnsWithoutASource)
{
    MessageCatcher catcher;
    YTextStream stream;
    int number = 7;
    YString word = "kept";
    char area[] = "x";
    stream << 1 << "a" >> number >> word >> area >> ws;
    EXPECT_TRUE(stream.readLine().isNull() && stream.read(0).isNull() && stream.atEnd());
    EXPECT_TRUE(number == 7 && word == "kept" && *area == '\0');
    // One warning each for the two writes, the four extractions including ws, and the readLine(),
    // read(0) and atEnd() calls, which makes nine.
    EXPECT_EQ(catcher.take(), Messages(9, "YTextStream: No device"));
    EXPECT_FALSE(stream.seek(0));
    EXPECT_EQ(stream.pos(), -1);
    // Only pos() has warned here; seek() fails silently.
    EXPECT_EQ(catcher.take(), Messages{"YTextStream::pos: no device"});
}

TEST(TextStream, SeeksOnlyInsideAString)
{
    YString text = "abc";
    YTextStream stream(&text);
    // The text has three units, so 4 lies beyond its end. A refused seek leaves the position at 2.
    EXPECT_TRUE(stream.seek(2) && !stream.seek(-1) && !stream.seek(4));
    EXPECT_EQ(stream.pos(), 2);
    // The stream works on the caller's string, which now ends before position 2. That has to count
    // as the end.
    text = "a";
    EXPECT_TRUE(stream.atEnd() && stream.readAll().isNull());
}

/// After any number of characters, pos() is the size of their bytes, and reading goes on rightly
/// from there, after seeking there, and in another codec set there.
TEST(TextStream, PositionsAreExactAcrossFills)
{
    const YString text = u"a\u20ac\u00e9"_y.repeated(4);
    YTextCodec *const latin1 = YTextCodec::codecForName("ISO-8859-1");
    for (const char *name : {"UTF-8", "UTF-16BE", "UTF-32BE"}) {
        YTextCodec *const codec = YTextCodec::codecForName(name);
        // Each part gets an encoder of its own, so a mark in front counts in the size of a part
        // just as in the whole.
        const auto encoded = [&](const YString &part) {
            return YTextEncoder(codec).fromUnicode(part);
        };
        const YByteArray bytes = encoded(text);
        // In UTF-8 the three characters take 1, 3 and 2 bytes, so the small fills often end inside
        // a character.
        for (const int fillSize : {4, 5, 7, BufferSize}) {
            for (int count = 1; count < text.size(); ++count) {
                SCOPED_TRACE(testing::Message() << name << " by " << fillSize << " at " << count);
                RecordingDevice device({bytes.begin(), bytes.end()}, ReadOnly | Unbuffered);
                device.maxPerRead = fillSize;
                YTextStream stream(&device);
                // The UTF-16 and UTF-32 bytes are read under this name too, so the codec has to
                // come from their mark.
                stream.setCodec("UTF-8");
                // Reading in two steps asks for the position after the stream has already used a
                // part of what it decoded.
                stream.read(count - 1);
                stream.read(1);
                const yint64 position = stream.pos();
                ASSERT_EQ(position, encoded(text.left(count)).size());
                ASSERT_EQ(stream.readAll(), text.mid(count));
                // No mark stands at the position, so the codec found at the front must still hold
                // after the jump.
                ASSERT_TRUE(stream.seek(0) && stream.seek(position));
                ASSERT_EQ(stream.readAll(), text.mid(count));

                // The bytes of a character begun by the last fill are decoded again.
                RecordingDevice again({bytes.begin(), bytes.end()}, ReadOnly | Unbuffered);
                again.maxPerRead = fillSize;
                YTextStream recoded(&again);
                recoded.setCodec("UTF-8");
                recoded.read(count);
                recoded.setCodec(latin1);
                ASSERT_EQ(recoded.readAll(), latin1->toUnicode(bytes.mid(int(position))));
            }
        }
    }
}

TEST(TextStream, PositionsFollowLinesThroughALargeTextModeDevice)
{
    std::string bytes;
    std::vector<yint64> ends;
    for (int i = 0; i < 1200; ++i) {
        bytes += std::string(i % 50, 'x') + "\xe2\x82\xac\r\n";
        // Counts the CR and the LF, although text mode delivers just the LF. The position must
        // count the CRs that were dropped.
        ends.push_back(bytes.size());
    }
    RecordingDevice device(bytes, ReadOnly | Text);
    YTextStream stream(&device);
    stream.setCodec("UTF-8");
    for (int i = 0; i < 1200; ++i) {
        ASSERT_EQ(stream.readLine(), YString(i % 50, u'x') + u"\u20ac"_y);
        // The first 700 lines take 20650 bytes, so the positions checked lie beyond the first
        // 16384.
        if (i > 700 && i % 25 == 0) {
            ASSERT_EQ(stream.pos(), ends[i]);
        }
    }
    EXPECT_TRUE(stream.atEnd());
}

TEST(TextStream, ANewCodecDecodesTheRestAgain)
{
    YTextStream stream(YByteArray("\xe9\n\xc3\xa9"));
    stream.setCodec("UTF-8");
    // Decodes text as UTF-8 without taking any, as the first character is not white space. The
    // next codec must therefore start at the byte E9 again.
    stream.skipWhiteSpace();
    stream.setCodec("ISO-8859-1");
    EXPECT_EQ(stream.readLine(), u"\u00e9"_y);
    stream.setCodec("UTF-8");
    // A name that no codec has must not disturb the reading in UTF-8.
    stream.setCodec("no such codec");
    EXPECT_EQ(stream.readLine(), u"\u00e9"_y);
}

/// Delivers lines without end, none of which ends where a fill does.
class EndlessLines : public YIODevice {
protected:
    // The LF goes in the middle, so a part of a line is left over after a fill. A stream that let
    // go of its text only when nothing was left unread would keep all of it.
    yint64 readData(char *data, yint64 maxSize) override
    {
        std::fill_n(data, maxSize, 'x');
        data[maxSize / 2] = '\n';
        return maxSize;
    }
    yint64 writeData(const char *, yint64) override { return -1; }
};

std::size_t memoryInUse()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

TEST(TextStream, DoesNotKeepTheLinesItHasRead)
{
    constexpr int megabyte = 1 << 20;
    EndlessLines device;
    device.open(ReadOnly);
    YTextStream stream(&device);
    // Each byte becomes one unit of two bytes here, so 40 megabytes of input would take 80 if they
    // were kept, twice the growth allowed below.
    stream.setCodec("ISO-8859-1");
    const std::size_t before = memoryInUse();
    while (device.pos() < 40 * megabyte)
        stream.readLine();
    EXPECT_LT(memoryInUse(), before + 40 * megabyte);
}

TEST(TextStream, SurvivesDamagedInput)
{
    const YByteArray sample = YTextCodec::codecForName("UTF-16")->fromUnicode(
        u"0x1f -1.5e+3 w\U0001F600rd\r\n017 inf\r"_y);
    // There is nothing to compare: a run passes if every mutation is read to its end.
    forEachMutation({sample.begin(), sample.end()}, 300, [](std::string_view bytes) {
        // The array does not copy the bytes, so the stream must not outlive the view. Here it ends
        // with the lambda.
        YTextStream stream(YByteArray::fromRawData(bytes.data(), int(bytes.size())));
        stream.setCodec("UTF-8");
        int integer = 0;
        double real = 0;
        YByteArray word;
        stream >> integer >> real >> word;
        // pos() may return -1, which no seek accepts, so that becomes the start.
        stream.seek(std::max<yint64>(stream.pos(), 0));
        // The loop ends only if each call takes something from the input, whatever the damage.
        while (!stream.atEnd())
            stream.readLine(3);
    });
}

} // namespace
} // namespace Tovrane::test
