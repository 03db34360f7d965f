#include "support/bytes.h"
#include "support/strings.h"

#include <tovrane/io/data_stream.h>
#include <tovrane/plugins/uuid.h>

namespace Tovrane::test {
namespace {

/// The example of RFC 4122, section 3.
constexpr YUuid Example(0xf81d4fae, 0x7dec, 0x11d0, 0xa7, 0x65, 0x00, 0xa0, 0xc9, 0x1e, 0x6b, 0xf6);

YUuid withMarks(ushort third, uchar firstOfLast, uint first = 1)
{
    return {first, 0, third, firstOfLast, 0, 0, 0, 0, 0, 0, 0};
}

TEST(Uuid, WritesAndReadsItsText)
{
    EXPECT_EQ(Example.toString(), "{f81d4fae-7dec-11d0-a765-00a0c91e6bf6}");
    EXPECT_EQ(YUuid().toString(), "{00000000-0000-0000-0000-000000000000}");
    for (const char *text :
         {"{f81d4fae-7dec-11d0-a765-00a0c91e6bf6}", "F81D4FAE-7DEC-11D0-A765-00A0C91E6BF6",
          "{f81d4fae 7dec_11d0xa765.00a0c91e6bf6"})
        EXPECT_TRUE(YUuid(text) == Example && YUuid(YString(text)) == Example) << text;
    for (const char *text :
         {"", "{", "{f81d4fae-7dec-11d0-a765-00a0c91e6bf}", "f81d4fae-7dec-11d0-a765-00a0c91e6bf",
          "f81d4fag-7dec-11d0-a765-00a0c91e6bf6"})
        EXPECT_TRUE(YUuid(text).isNull()) << text;
    EXPECT_TRUE(YUuid(static_cast<const char *>(nullptr)).isNull());
}

TEST(Uuid, TellsVariantAndVersion)
{
    const std::tuple<YUuid, int, int> cases[] = {
        {{}, -1, -1},
        {Example, 2, 1},
        {withMarks(0x4000, 0x7f), 0, -1},
        {withMarks(0x4fff, 0xbf), 2, 4},
        {withMarks(0x5000, 0x80), 2, -1},
        {withMarks(0x0fff, 0x80), 2, -1},
        {withMarks(0x1000, 0xdf), 6, -1},
        {withMarks(0x1000, 0xe0), 7, -1},
        {YUuid::createUuid(), 2, 4},
    };
    for (const auto &[id, variant, version] : cases) {
        EXPECT_EQ(id.variant(), variant);
        EXPECT_EQ(id.version(), version);
    }
    EXPECT_TRUE(YUuid::createUuid() != YUuid::createUuid());
}

TEST(Uuid, OrdersByVariantThenByGroups)
{
    const YUuid ascending[] = {{},
                               withMarks(0x00ff, 1),
                               withMarks(0x0100, 0),
                               withMarks(0x0100, 1),
                               withMarks(0, 0, 0x80000000),
                               withMarks(0, 0x80, 0)};
    for (const YUuid &a : ascending) {
        for (const YUuid &b : ascending) {
            EXPECT_EQ(a < b, &a < &b);
            EXPECT_EQ(a > b, &a > &b);
        }
    }
}

TEST(Uuid, ConvertsToTheSystemsTypeAndToStreams)
{
    const GUID guid = Example;
    EXPECT_EQ(guid.Data1, 0xf81d4fae);
    EXPECT_EQ(guid.Data4[7], 0xf6);
    EXPECT_TRUE(Example == guid && YUuid() != guid);

    const std::pair<YDataStream::ByteOrder, const char *> forms[] = {
        {YDataStream::BigEndian, "f81d4fae7dec11d0a76500a0c91e6bf6"},
        {YDataStream::LittleEndian, "ae4f1df8ec7dd011a76500a0c91e6bf6"}};
    for (const auto &[order, hex] : forms) {
        YByteArray bytes;
        YDataStream stream(&bytes, YIODevice::ReadWrite);
        stream.setByteOrder(order);
        stream << Example;
        EXPECT_EQ(bytes.toHex(), hex);
        stream.device()->seek(0);
        YUuid read;
        stream >> read;
        EXPECT_TRUE(read == Example);
    }
}

} // namespace
} // namespace Tovrane::test
