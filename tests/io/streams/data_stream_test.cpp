/*
 * Checks the binary form of each type in the data stream, byte by byte and across stream versions
 * and byte orders. Writer and Reader turn a stream into hex and back; expectForm joins them into a
 * round trip and also cuts the input at each length, while expectRejected covers damaged input.
 * Further tests compare devices, exhaust memory, mutate whole streams and go through YMetaType,
 * which picks the operators by type number. A Dialect must be the same on both sides, because
 * version and byte order are not part of the data.
 */
#include "support/bytes.h"
#include "support/devices.h"
#include "support/mutation.h"
#include "support/strings.h"
#include "support/temporary_directory.h"

#include <tovrane/core/bit_array.h>
#include <tovrane/core/line.h>
#include <tovrane/core/linked_list.h>
#include <tovrane/core/map.h>
#include <tovrane/core/pair.h>
#include <tovrane/core/rect.h>
#include <tovrane/core/string_list.h>
#include <tovrane/core/vector.h>
#include <tovrane/io/buffer.h>
#include <tovrane/io/data_stream.h>
#include <tovrane/io/file.h>
#include <tovrane/object/meta_type.h>
#include <tovrane/text/locale.h>
#include <tovrane/text/regexp.h>

#include <functional>
#include <vector>

#include <windows.h>

namespace Tovrane::test {
namespace {

using enum YDataStream::ByteOrder;
using enum YDataStream::Status;

// An aggregate, so a test names only what differs: {5} is version 5 in big-endian order, {.order =
// LittleEndian} keeps version 11.
struct Dialect {
    int version = 11;
    YDataStream::ByteOrder order = BigEndian;
};

struct Writer : YDataStream {
    explicit Writer(Dialect dialect = {})
    {
        // The base class is constructed before the member sink, so the device is attached here,
        // once it exists.
        setDevice(&sink);
        setVersion(dialect.version);
        setByteOrder(dialect.order);
    }
    YByteArray hex() const { return bytesOf(sink.contents).toHex(); }

    RecordingDevice sink{"", YIODevice::WriteOnly};
};

struct Reader : YDataStream {
    explicit Reader(const YByteArray &hex, Dialect dialect = {})
        : YDataStream(YByteArray::fromHex(hex))
    {
        setVersion(dialect.version);
        setByteOrder(dialect.order);
    }
};

template <typename T>
T next(YDataStream &stream)
{
    // Starts from zero or null, so that a read which stores nothing cannot return leftovers.
    T value{};
    stream >> value;
    return value;
}

template <typename T>
void expectWritten(const T &value, const YByteArray &hex, Dialect dialect = {})
{
    Writer writer(dialect);
    writer << value;
    // The expected text goes to bytes and back to drop the spaces that group it. Forms that do not
    // read back equal, such as a null array in version 5, are checked with this function alone.
    EXPECT_EQ(writer.hex(), YByteArray::fromHex(hex).toHex());
}

/// The value is written as `hex` and read back from it, and no shorter piece passes for it.
template <typename T>
void expectForm(const T &value, const YByteArray &hex, Dialect dialect = {})
{
    SCOPED_TRACE(hex.constData());
    expectWritten(value, hex, dialect);
    Reader reader(hex, dialect);
    const T copy = next<T>(reader);
    EXPECT_TRUE(copy == value && reader.atEnd() && reader.status() == Ok);
    // Null and empty values may compare equal, so nullness is compared separately for types that
    // have it.
    if constexpr (requires { value.isNull(); }) {
        EXPECT_EQ(copy.isNull(), value.isNull());
    }

    const YByteArray bytes = YByteArray::fromHex(hex);
    for (int size = 0; size < bytes.size(); ++size) {
        Reader cut(bytes.left(size).toHex(), dialect);
        next<T>(cut);
        EXPECT_EQ(cut.status(), ReadPastEnd) << size;
    }
}

/// Reading a value over `target` leaves it null, with `status`.
template <typename T>
void expectRejected(T target, const char *hex, YDataStream::Status status, Dialect dialect = {})
{
    Reader reader(hex, dialect);
    reader >> target;
    EXPECT_TRUE(target.isNull()) << hex;
    EXPECT_EQ(reader.status(), status) << hex;
}

TEST(DataStream, Numbers)
{
    expectForm(true, "01");
    expectForm(yint8(-2), "fe");
    expectForm(yuint16(0x1234), "1234");
    expectForm(yint32(-2), "fffffffe");
    expectForm(yuint32(1), "01000000", {.order = LittleEndian});
    expectForm(1.5f, "3fc00000");
    expectForm(-2.0, "c000000000000000");
    expectForm(-2.0, "00000000000000c0", {5, LittleEndian});

    // The low half has its top bit set, so joining the halves with a sign extension would spoil
    // the high half. Little-endian version 5 writes the high half first and reverses each by
    // itself; version 6 reverses all eight bytes.
    const yint64 wide = 0x01000000'80000002;
    expectForm(wide, "01000000 80000002");
    expectForm(wide, "01000000 80000002", {5});
    expectForm(wide, "02000080 00000001", {6, LittleEndian});
    expectForm(wide, "00000001 02000080", {5, LittleEndian});
}

/// Writes one value of every kind that the stream writes itself.
void writeEveryKind(YDataStream &stream)
{
    stream << true << yint8(-2) << yuint8(0xa1) << yint16(-0x1234) << yuint16(0xb2c3)
           << yint32(-0x12345678) << yuint32(0xd4e5f607) << yint64(-0x0102030405060708)
           << yuint64(0xf1e2d3c4b5a69788) << 1.5f << -0.1 << "text"
           << static_cast<const char *>(nullptr);
    // writeBytes puts a length before its data and writeRawData does not, so the round ends at an
    // odd place for the next one.
    stream.writeBytes("\x01\x02\x03", 3);
    stream.writeRawData("raw", 3);
}

// An array's buffer appends what fits in the array's room in a shorter way than it makes room or
// writes inside the array. Both ways, a file and a sequential device get the same bytes.
TEST(DataStream, EveryDeviceGetsTheSameBytes)
{
    constexpr int rounds = 40;
    const TemporaryDirectory dir;
    for (const Dialect dialect : {Dialect{11, BigEndian}, Dialect{11, LittleEndian},
                                  Dialect{5, BigEndian}, Dialect{5, LittleEndian}}) {
        SCOPED_TRACE(testing::Message() << dialect.version << ' ' << dialect.order);
        // Taking an rvalue lets callers pass a temporary stream, which is gone when the statement
        // ends and before the target is compared.
        const auto writeRounds = [&](YDataStream &&stream,
                                     const std::function<void()> &afterRound) {
            stream.setVersion(dialect.version);
            stream.setByteOrder(dialect.order);
            for (int round = 0; round < rounds; ++round) {
                writeEveryKind(stream);
                if (afterRound)
                    afterRound();
            }
        };

        RecordingDevice sequential("", YIODevice::WriteOnly, RecordingDevice::Sequential);
        writeRounds(YDataStream(&sequential), {});
        const YByteArray expected = bytesOf(sequential.contents);
        YFile file(dir.path("stream"));
        ASSERT_TRUE(file.open(YIODevice::WriteOnly));
        writeRounds(YDataStream(&file), {});
        // Closing brings buffered bytes to the disk; a read before it could miss the tail.
        file.close();
        EXPECT_EQ(dir.read("stream"), expected);

        // Offsets of a whole round's length bring every value to every alignment and across every
        // point where the array grows.
        const int roundSize = expected.size() / rounds;
        for (int offset = 0; offset < roundSize; ++offset) {
            SCOPED_TRACE(offset);
            const YByteArray prefix(offset, '-');
            YByteArray appended = prefix;
            writeRounds(YDataStream(&appended, YIODevice::Append), {});
            EXPECT_EQ(appended, prefix + expected);

            // The first write after a copy leaves the copy alone.
            YByteArray shared = prefix;
            std::vector<YByteArray> copies;
            writeRounds(YDataStream(&shared, YIODevice::Append), [&] { copies.push_back(shared); });
            // The copy taken after a round must still end there: copy 0 holds the prefix and one
            // round, copy 39 the prefix and all forty.
            for (int round = 0; round < rounds; ++round)
                EXPECT_EQ(copies[round], prefix + expected.left(roundSize * (round + 1))) << round;

            // The array already has its final size. The writes must replace each question mark,
            // leave the dashes before the offset alone and neither cut nor lengthen the array.
            YByteArray overwritten = prefix + YByteArray(expected.size(), '?');
            YBuffer inside(&overwritten);
            inside.open(YIODevice::WriteOnly);
            inside.seek(offset);
            writeRounds(YDataStream(&inside), {});
            EXPECT_EQ(overwritten, prefix + expected);
        }
    }
}

TEST(DataStream, AFailedReadGivesZeroAndTheFirstErrorStays)
{
    for (const int version : {5, 11}) {
        // Six bytes for an eight-byte number: version 5, which splits the number, can complete the
        // first half, and still no part of it may show in the result.
        Reader reader("ffffffff ffff", {version});
        yint64 value = 1;
        reader >> value;
        reader.setStatus(ReadCorruptData);
        EXPECT_EQ(value, 0);
        EXPECT_EQ(reader.status(), ReadPastEnd);
    }

    YDataStream noDevice;
    double real = 1;
    YString text = "x";
    // Without a device, writes vanish, reads give zero or null and the status stays Ok; only the
    // raw calls report it, with -1.
    noDevice << 1 << text >> real >> text;
    EXPECT_TRUE(real == 0 && text.isNull() && noDevice.atEnd() && noDevice.status() == Ok);
    EXPECT_EQ(noDevice.writeRawData("x", 1), -1);
    EXPECT_EQ(noDevice.skipRawData(1), -1);
}

TEST(DataStream, SignallingNaNsKeepTheirBits)
{
    const YByteArray hex = "7f800001"
                           "7ff0000000000001"
                           "7ff0000000000002fff0000000000003";
    Reader reader(hex);
    float narrow = 0;
    double wide = 0;
    YPointF point;
    reader >> narrow >> wide >> point;
    Writer writer;
    // Saving through a pointer keeps the test from passing the number by value. On x87, loading a
    // signalling NaN quiets it, which would turn 7f800001 into 7fc00001.
    YMetaType::save(writer, YMetaType::Float, &narrow);
    YMetaType::save(writer, YMetaType::Double, &wide);
    writer << point;
    EXPECT_EQ(writer.hex(), hex);
}

TEST(DataStream, Blocks)
{
    // The length of a C string counts its closing NUL, so "ab" takes 3; a null pointer is written
    // as length 0.
    expectWritten("ab", "00000003 616200");
    expectWritten(static_cast<const char *>(nullptr), "00000000");

    const YByteArray large = YByteArray("abc").repeated(1'000'000);
    YByteArray stored;
    YDataStream(&stored, YIODevice::WriteOnly).writeBytes(large.constData(), large.size());
    char *data = nullptr;
    uint size = 0;
    YDataStream(stored).readBytes(data, size);
    // readBytes allocates with new[] and leaves the block to the caller. The comparison below
    // treats it as a C string, so a NUL must follow the 3,000,000 bytes.
    const std::unique_ptr<char[]> owner(data);
    EXPECT_EQ(size, 3'000'000u);
    EXPECT_TRUE(large == data);

    Reader cut("ffffffff 6162");
    // data still points to the block owned above, so a failed read has to set it to null rather
    // than leave it.
    cut.readBytes(data, size);
    EXPECT_TRUE(!data && size == 0 && cut.status() == ReadPastEnd);
}

TEST(DataStream, SkipsUpToTheEnd)
{
    for (const auto access : {RecordingDevice::RandomAccess, RecordingDevice::Sequential}) {
        RecordingDevice device(std::string(5000, 'a') + "bcde", YIODevice::ReadOnly, access);
        YDataStream stream(&device);
        EXPECT_EQ(stream.skipRawData(5000), 5000);
        EXPECT_EQ(next<yuint8>(stream), 'b');
        // A skip that is cut short returns what it passed, the three bytes "cde", and is no error.
        EXPECT_EQ(stream.skipRawData(INT_MAX), 3);
        EXPECT_TRUE(stream.atEnd() && stream.status() == Ok);
    }
}

TEST(StreamForms, ByteArrays)
{
    expectForm(YByteArray("ab"), "00000002 6162");
    expectForm(YByteArray(""), "00000000");
    expectForm(YByteArray(), "ffffffff", {6});
    expectWritten(YByteArray(), "00000000", {5});
    expectRejected(YByteArray("x"), "0000", ReadPastEnd);
    // One less than the mark for null, so this is a real length of nearly 4 GB, with one byte
    // behind it.
    expectRejected(YByteArray("x"), "fffffffe 61", ReadPastEnd);
}

TEST(StreamForms, BitArrays)
{
    YBitArray bits(9);
    bits.setBit(1);
    bits.setBit(8);
    // Bits fill each byte from the lowest: bit 1 gives 02, and bit 8 opens the second byte with
    // 01.
    expectForm(bits, "00000009 0201");
    expectForm(YBitArray(8, true), "00000008 ff");
    expectForm(YBitArray(), "00000000");
    // Of three bits the byte may use 01, 02 and 04; 08 sets a bit past the end and is corrupt.
    expectRejected(bits, "00000003 08", ReadCorruptData);
    expectRejected(bits, "7fffffff 00", ReadPastEnd);
    // Rounding this count up to bytes in 32 bits would wrap: fffffff9 + 7 gives 0, as if no data
    // were needed.
    expectRejected(bits, "fffffff9 00", ReadCorruptData);
}

TEST(StreamForms, Text)
{
    expectForm(YChar(0x20AC), "20ac");
    // The length counts bytes, not characters: two UTF-16 units take 4. An odd length, as in the
    // rejected 3 below, is therefore corrupt.
    expectForm(u"a\u20ac"_y, "00000004 0061 20ac");
    expectForm(u"a\u20ac"_y, "04000000 6100 ac20", {.order = LittleEndian});
    expectForm(u""_y, "00000000");
    expectForm(YString(), "ffffffff", {3});
    expectWritten(YString(), "00000000", {2});
    // Version 1 stores one Latin-1 byte per character, so the length here is 2.
    expectForm(u"a\u00e9"_y, "00000002 61e9", {1});
    expectForm(u""_y, "00000000", {1});
    expectWritten(YString(5000, u'a'), "00002710" + YByteArray("0061").repeated(5000));
    expectRejected(u"x"_y, "00000003 006100", ReadCorruptData);
    expectRejected(u"x"_y, "fffffffe 0061", ReadPastEnd);
    expectRejected(u"x"_y, "00", ReadPastEnd);
    expectRejected(u"x"_y, "00", ReadPastEnd, {1});

    expectForm(YLocale("de_CH"), "0000000a 0064 0065 005f 0043 0048");
    YRegExp pattern("*", Yx::CaseInsensitive, YRegExp::FixedString);
    pattern.setMinimal(true);
    expectForm(pattern, "00000002 002a 00 02 01");
}

TEST(StreamForms, Geometry)
{
    expectForm(YPoint(1, -2), "00000001 fffffffe");
    expectForm(YPoint(1, -2), "0001 fffe", {1});
    // Version 1 keeps 16 bits of each number, so 0x10001 shrinks to 1 and cannot be read back
    // equal.
    expectWritten(YSize(0x10001, 2), "0001 0002", {1});
    // A rectangle is stored by its corners, the last column and row included: right is 1 + 3 - 1 =
    // 3, bottom 2 + 4 - 1 = 5. The floating-point one below keeps width and height.
    expectForm(YRect(1, 2, 3, 4), "00000001 00000002 00000003 00000005");
    expectForm(YLine(1, 2, 3, -4), "0001 0002 0003 fffc", {1});

    const YByteArray oneTwo = "3ff0000000000000 4000000000000000";
    const YByteArray oneToFour = oneTwo + "4008000000000000 4010000000000000";
    expectForm(YPointF(1, 2), oneTwo, {1});
    expectForm(YSizeF(1, 2), oneTwo);
    expectForm(YRectF(1, 2, 3, 4), oneToFour);
    expectForm(YLineF(1, 2, 3, 4), oneToFour);
}

TEST(StreamForms, Containers)
{
    expectForm(YStringList{"a", YString()}, "00000002 00000002 0061 ffffffff");
    expectForm(YVector<yint8>{1, 2}, "00000002 01 02");
    expectForm(YLinkedList<yint8>{1, 2}, "00000002 01 02");
    // A set and a hash are tested with one element, so that the expected bytes do not depend on an
    // order of elements.
    expectForm(YSet<yint16>{7}, "00000001 0007");
    expectForm(YList<YList<bool>>{{}, {true}}, "00000002 00000000 00000001 01");
    expectForm(YPair<yint8, yint16>(1, 2), "01 0002");
    expectForm(YHash<yint16, bool>{{7, true}}, "00000001 0007 01");

    YMap<yint8, yint8> map{{1, 10}, {2, 11}};
    map.insertMulti(1, 12);
    // Entries go out from the highest key down, and of equal keys the older value first: 2 with
    // 11, 1 with 10, 1 with 12. Reading then inserts 12 last, as above, which restores the order
    // of the two.
    expectForm(map, "00000003 020b 010a 010c");
}

TEST(StreamForms, ASequenceKeepsWhatPrecedesAnErrorAndADictionaryNothing)
{
    for (const auto earlier : {Ok, ReadCorruptData}) {
        Reader cutList("ffffffff 0001 0002 00");
        // With an error already set, the loop cannot tell its own failure from the status alone;
        // it must still read both whole elements, stop at the half one and keep the earlier error.
        cutList.setStatus(earlier);
        EXPECT_EQ(next<YVector<yint16>>(cutList), (YVector<yint16>{1, 2}));
        EXPECT_EQ(cutList.status(), earlier == Ok ? ReadPastEnd : earlier);
    }

    // The second string has the odd length 1. Reading stops there, keeps "a" and never reaches the
    // third.
    Reader corruptList("00000003 00000002 0061 00000001 00000002 0062");
    EXPECT_EQ(next<YStringList>(corruptList), YStringList("a"));
    EXPECT_EQ(corruptList.status(), ReadCorruptData);

    Reader cutMap("ffffffff 0101 0202");
    EXPECT_TRUE((next<YMap<yint8, yint8>>(cutMap).isEmpty()));
}

/// Delivers the byte 0x7E without end: a length of nearly 2 GB, and all the data that it promises.
class EndlessBlock : public YIODevice {
protected:
    yint64 readData(char *data, yint64 maxSize) override
    {
        // Four such bytes give the length 0x7e7e7e7e, or 2,122,219,134. It is even, so a string
        // does not refuse it as half a character.
        std::fill_n(data, maxSize, '\x7e');
        return maxSize;
    }
    yint64 writeData(const char *, yint64) override { return -1; }
};

TEST(StreamForms, ATargetThatCannotGrowIsAnError)
{
    if (sizeof(void *) != 4)
        GTEST_SKIP() << "Only a 32-bit address space can be used up";
    constexpr std::size_t largestBlock = 16 << 20;
    std::vector<void *> reservations;
    // Reserves address space without using memory until no gap of 16 MB is left. A target that
    // grows past that size must then fail to get its block, while small allocations can still
    // succeed.
    while (void *block = VirtualAlloc(nullptr, largestBlock, MEM_RESERVE, PAGE_NOACCESS))
        reservations.push_back(block);

    const auto expectError = [](auto target) {
        EndlessBlock device;
        device.open(YIODevice::ReadOnly);
        YDataStream stream(&device);
        stream >> target;
        EXPECT_TRUE(target.isNull() && stream.status() == ReadCorruptData);
    };
    expectError(YByteArray());
    expectError(YBitArray());
    expectError(YString());

    // The whole process shares the address space, so it is given back before another test runs.
    // MEM_RELEASE requires the size 0.
    for (void *block : reservations)
        VirtualFree(block, 0, MEM_RELEASE);
}

TEST(StreamForms, SurviveDamagedInput)
{
    using Table = YHash<YString, YList<YBitArray>>;
    Writer writer;
    writer << YStringList{"one", "two"} << Table{{"key", {YBitArray(11, true)}}} << YRegExp("a+")
           << YLocale("fr_FR") << YByteArray("bytes") << "text";
    forEachMutation(writer.sink.contents, 500, [](std::string_view bytes) {
        // The array refers to the bytes without copying them, so it must not outlive this call.
        // Nothing is expected of the values: the test passes if reading them, in the order
        // written, neither crashes nor hangs.
        YDataStream stream(YByteArray::fromRawData(bytes.data(), int(bytes.size())));
        next<YStringList>(stream);
        next<Table>(stream);
        // Matching puts a damaged pattern to use, as an expression may load without trouble and
        // fail only when it runs.
        next<YRegExp>(stream).indexIn("caab");
        next<YLocale>(stream);
        next<YByteArray>(stream);
        // The string comes from new[]; after a failed read the pointer is null, which delete[]
        // accepts.
        delete[] next<char *>(stream);
    });
}

template <typename T>
void expectSavedById(const T &value, const char *hex, int id = YxPrivate::builtinTypeId<T>)
{
    Writer writer;
    EXPECT_TRUE(YMetaType::save(writer, id, &value)) << id;
    // The text is compared as it stands, so callers give it in lower case and without spaces.
    EXPECT_EQ(writer.hex(), hex) << id;
    Reader reader(hex);
    T copy{};
    EXPECT_TRUE(YMetaType::load(reader, id, &copy) && copy == value) << id;
}

TEST(SavingById, BuiltInTypes)
{
    expectSavedById(true, "01");
    expectSavedById('a', "61");
    expectSavedById(uchar(200), "c8");
    expectSavedById(short(-2), "fffe");
    // A long has 32 bits on Windows but is saved as 64, so that other platforms can read it: -1 is
    // extended by its sign, the unsigned value below by zeros.
    expectSavedById(-1L, "ffffffffffffffff");
    expectSavedById(0xFFFFFFFFUL, "00000000ffffffff");
    expectSavedById(1.5f, "3fc00000");
    expectSavedById(YStringList("a"), "00000001000000020061");
    expectSavedById(YPoint(1, 2), "0000000100000002");
}

TEST(SavingById, RefusesTypesWithoutAForm)
{
    Writer stream;
    void *value = nullptr;
    for (const int id : {-1, 0, 29, 64, 128, 136, 137, 200, 9999})
        EXPECT_FALSE(YMetaType::save(stream, id, &value) || YMetaType::load(stream, id, &value))
            << id;
    // A known type with no value to point to is refused as well, before any byte is written, as
    // the empty output shows.
    EXPECT_FALSE(YMetaType::save(stream, YMetaType::Int, nullptr));
    EXPECT_FALSE(YMetaType::load(stream, YMetaType::Int, nullptr));
    EXPECT_EQ(stream.hex(), "");
}

TEST(SavingById, UsesTheOperatorsOfAUserType)
{
    using Level = YPair<bool, yint8>;
    const Level level(true, 7);
    const int id = yRegisterMetaType<Level>("Level");
    Writer writer;
    // A registered name is not enough: until both operators are registered, saving fails, and it
    // fails again once the type is unregistered.
    EXPECT_FALSE(YMetaType::save(writer, id, &level));
    YMetaType::registerStreamOperators(
        "Level",
        [](YDataStream &out, const void *value) { out << *static_cast<const Level *>(value); },
        [](YDataStream &in, void *value) { in >> *static_cast<Level *>(value); });
    expectSavedById(level, "0107", id);
    YMetaType::unregisterType("Level");
    EXPECT_FALSE(YMetaType::save(writer, id, &level));
}

} // namespace
} // namespace Tovrane::test
