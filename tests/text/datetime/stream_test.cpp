/*
 * Writes date-times to a data stream, compares the bytes as hex, and reads the same hex back.
 * hexOf and fromHex are the two directions, and both take a stream version because the bytes
 * depend on it. The last test checks the debug text instead.
 */
#include "support/dates.h"
#include "support/strings.h"

#include <tovrane/io/data_stream.h>
#include <tovrane/io/debug.h>

#include <gtest/gtest.h>

namespace Tovrane {
namespace {

YByteArray hexOf(const YDateTime &value, int version = YDataStream::CurrentVersion)
{
    YByteArray bytes;
    YDataStream stream(&bytes, YIODevice::WriteOnly);
    stream.setVersion(version);
    stream << value;
    return bytes.toHex();
}

YDateTime fromHex(const YByteArray &hex, int version = YDataStream::CurrentVersion)
{
    YDataStream stream(YByteArray::fromHex(hex));
    stream.setVersion(version);
    YDateTime value;
    // An offset set beforehand shows whether reading replaces the old clock; if it stayed, local
    // times would come back as other instants.
    value.setUtcOffset(60);
    stream >> value;
    EXPECT_TRUE(stream.atEnd());
    return value;
}

TEST(DateStream, KeepsTheInstant)
{
    const test::TimeZone zone("EST5EDT");
    const YDateTime utc({1970, 7, 1}, {5, 0, 0, 1}, Yx::UTC);
    YDateTime atOffset({1970, 7, 1}, {7, 0, 0, 1});
    atOffset.setUtcOffset(7200);

    // Four bytes of day number, four of milliseconds, one of clock: 0112a881 is 18,000,001 ms, or
    // 05:00:00.001. An offset value is written as its UTC instant, so 07:00 at 7200 gives the same
    // bytes.
    const std::pair<YDateTime, const char *> cases[] = {
        {YDateTime(), "00000000ffffffffff"},
        {utc, "00253e410112a88102"},
        {atOffset, "00253e410112a88102"},
        {utc.toLocalTime(), "00253e410036ee8101"},
    };
    for (const auto &[value, hex] : cases) {
        EXPECT_STREQ(hexOf(value).constData(), hex);
        EXPECT_EQ(fromHex(hex), value);
    }
}

TEST(DateStream, TakesAMissingOrUnknownClockForLocalTime)
{
    const YDateTime utc({1970, 7, 1}, {5, 0, 0, 1}, Yx::UTC);
    // Version 6 writes no clock byte.
    EXPECT_STREQ(hexOf(utc, 6).constData(), "00253e410112a881");
    for (const YDateTime &value : {fromHex("00253e410112a881", 6), fromHex("00253e410112a88104"),
                                   fromHex("00253e410112a88180")})
        EXPECT_STREQ(hexOf(value).constData(), "00253e410112a881ff");
}

TEST(DateStream, ATimeOutOfRangeIsInvalid)
{
    // 7fffffff is 2,147,483,647 ms, far past the 86,400,000 of a day.
    const YDateTime value = fromHex("00253e417fffffffff");
    EXPECT_FALSE(value.isValid());
    EXPECT_EQ(value.time().hour(), 0);
}

TEST(DateStream, HasDebugForms)
{
    const YDateTime value({2000, 1, 1}, {12, 0});
    YString text;
    YDebug(&text) << value.date() << value.time() << value << YDate();
    EXPECT_EQ(text, R"(YDate("Sat Jan 1 2000") YTime("12:00:00") )"
                    R"(YDateTime("Sat Jan 1 12:00:00 2000") YDate("") )");
}

} // namespace
} // namespace Tovrane
