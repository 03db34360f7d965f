/*
 * Checks YDateTime in local time, in UTC and at a fixed offset, with the time zone held at EST5EDT
 * by the fixture so that the expected values do not depend on the machine. Comparison goes by the
 * instant, so equal values may look different; shown() compares date, time, kind and offset where
 * that matters.
 */
#include "support/dates.h"

#include <tovrane/object/meta_type.h>
#include <tovrane/object/variant.h>

#include <gtest/gtest.h>

#include <climits>

namespace Tovrane {
namespace {

YDateTime utc(YDate date, YTime time)
{
    return {date, time, Yx::UTC};
}

YDateTime atOffset(YDate date, YTime time, int seconds)
{
    YDateTime value(date, time);
    // Makes the given date and time count as the clock reading at this offset, east of Greenwich
    // when positive.
    value.setUtcOffset(seconds);
    return value;
}

/// What a value shows, which == does not compare.
auto shown(const YDateTime &value)
{
    return std::tuple(value.date(), value.time(), value.timeSpec(), value.utcOffset());
}

class DateTime : public testing::Test {
    test::TimeZone m_zone{"EST5EDT"};
};

TEST_F(DateTime, CopiesChangeAlone)
{
    YDateTime original;
    YDateTime copy = original;
    // Setting the date of a null value also gives it a time, midnight.
    copy.setDate({2000, 1, 1});
    EXPECT_EQ(shown(copy), shown(YDateTime(YDate(2000, 1, 1), YTime(0, 0))));
    EXPECT_TRUE(original.isNull());
    EXPECT_EQ(original, YDateTime());
    EXPECT_LT(original, copy);
}

TEST_F(DateTime, ConvertsBetweenLocalTimeAndUtc)
{
    // Winter is five hours behind UTC and summer four, and that holds for 1066 and 9000 as well.
    // The late evenings cross into the next day, month or year.
    const std::pair<YDateTime, YDateTime> cases[] = {
        {{{2005, 1, 15}, {22, 0, 0, 250}}, utc({2005, 1, 16}, {3, 0, 0, 250})},
        {{{2005, 7, 15}, {12, 0}}, utc({2005, 7, 15}, {16, 0})},
        {{{1066, 7, 15}, {12, 0}}, utc({1066, 7, 15}, {16, 0})},
        {{{1979, 12, 31}, {22, 0}}, utc({1980, 1, 1}, {3, 0})},
        {{{2040, 2, 29}, {22, 0}}, utc({2040, 3, 1}, {3, 0})},
        {{{9000, 7, 15}, {12, 0}}, utc({9000, 7, 15}, {16, 0})},
    };
    for (const auto &[local, universal] : cases) {
        EXPECT_EQ(shown(local.toUTC()), shown(universal));
        EXPECT_EQ(shown(universal.toLocalTime()), shown(local));
        EXPECT_EQ(local, universal);
        EXPECT_LT(local, universal.addMSecs(1));
    }
    EXPECT_TRUE(YDateTime().toUTC().toLocalTime().isNull());
}

TEST_F(DateTime, TellsTheRepeatedHourOfAutumnApart)
{
    // 5:30 UTC is 1:30 in summer time; an hour later the clocks have gone back and show 1:30
    // again.
    const YDateTime first = utc({2005, 10, 30}, {5, 30}).toLocalTime();
    const YDateTime second = first.addSecs(3600);
    EXPECT_EQ(first.time(), YTime(1, 30));
    EXPECT_EQ(second.time(), YTime(1, 30));
    EXPECT_LT(first, second);
    EXPECT_EQ(first.secsTo(second), 3600);
    // In winter, the knowledge that daylight saving applied would be wrong.
    EXPECT_EQ(first.addMonths(2), utc({2005, 12, 30}, {6, 30}));
}

TEST_F(DateTime, KeepsTheInstantOfAFixedOffset)
{
    const YDateTime value = atOffset({2005, 1, 31}, {0, 30}, 3600);
    EXPECT_EQ(value, utc({2005, 1, 30}, {23, 30}));
    // Midnight at an offset of one second is 23:59:59 UTC, later than 23:30 although its clock
    // shows less.
    EXPECT_LT(value, atOffset({2005, 1, 31}, {0, 0}, 1));
    EXPECT_EQ(shown(value.toLocalTime()), shown({{2005, 1, 30}, {18, 30}}));
    // Adding seconds turns the value into local time, while adding days, months or years keeps the
    // offset.
    EXPECT_EQ(shown(value.addSecs(60)), shown({{2005, 1, 30}, {18, 31}}));
    EXPECT_EQ(shown(value.addDays(1)), shown(atOffset({2005, 2, 1}, {0, 30}, 3600)));
    EXPECT_EQ(shown(value.addMonths(1)), shown(atOffset({2005, 2, 28}, {0, 30}, 3600)));
    EXPECT_EQ(shown(value.addYears(1)), shown(atOffset({2006, 1, 31}, {0, 30}, 3600)));
    EXPECT_EQ(atOffset({2005, 1, 1}, {0, 0}, 0).timeSpec(), Yx::UTC);
}

TEST_F(DateTime, CountsSecondsSince1970)
{
    // UINT_MAX stands for a time outside the range, so the last second that can be told from it is
    // UINT_MAX - 1, at 6:28:14.
    EXPECT_EQ(utc({1969, 12, 31}, {23, 59, 59, 999}).toTime_t(), UINT_MAX);
    EXPECT_EQ(utc({2106, 2, 7}, {6, 28, 14}).toTime_t(), UINT_MAX - 1);
    EXPECT_EQ(utc({2106, 2, 7}, {6, 28, 16}).toTime_t(), UINT_MAX);
    EXPECT_EQ(YDateTime().toTime_t(), UINT_MAX);

    YDateTime value = YDateTime::fromTime_t(1'000'000'000);
    EXPECT_EQ(shown(value), shown({{2001, 9, 8}, {21, 46, 40}}));
    EXPECT_EQ(value.toTime_t(), 1'000'000'000u);
    value.setTime_t(1, Yx::UTC);
    // Without a second argument the value stays in UTC, as set in the line before.
    value.setTime_t(0);
    EXPECT_EQ(shown(value), shown(utc({1970, 1, 1}, {0, 0})));
}

TEST_F(DateTime, NeverWrapsAround)
{
    const YDateTime value({2000, 1, 1}, {23, 0});
    // 69 years are about 2,177 million seconds, more than an int holds, so the result stops at the
    // limit.
    EXPECT_EQ(value.secsTo(value.addYears(69)), INT_MAX);
    EXPECT_EQ(value.secsTo(value.addYears(-69)), INT_MIN);
    // The last value is 2^32 whole days, which a 32-bit day count would take for no change at all.
    for (const yint64 msecs : {LLONG_MAX, LLONG_MIN, yint64(YTime::MSecsPerDay) << 32})
        EXPECT_TRUE(value.addMSecs(msecs).isNull()) << msecs;
}

TEST_F(DateTime, TravelsInVariants)
{
    const YDateTime value = atOffset({2005, 1, 31}, {0, 30}, 3600);
    EXPECT_EQ(shown(YVariant(value).toDateTime()), shown(value));
    EXPECT_EQ(YVariant(value.date()).toDate(), value.date());
    EXPECT_EQ(YVariant(value.time()).toTime(), value.time());
    // Variants compare date-times by instant too, though the first check shows that they keep the
    // offset.
    EXPECT_TRUE(YVariant(value) == YVariant(value.toUTC()));
    EXPECT_TRUE(YVariant(YDateTime()).isNull());
    EXPECT_TRUE(YVariant(YVariant::Time).toTime().isNull());
    EXPECT_EQ(YMetaType::type("YDateTime"), YVariant::DateTime);
}

} // namespace
} // namespace Tovrane
