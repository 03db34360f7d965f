#include "support/dates.h"
#include "support/messages.h"

#include <tovrane/core/numeric.h>
#include <tovrane/core/rect.h>
#include <tovrane/object/meta_type.h>
#include <tovrane/object/variant.h>
#include <tovrane/text/date_time.h>
#include <tovrane/text/locale.h>

#include <climits>
#include <memory>
#include <tuple>

using namespace Tovrane;

namespace {

using Counted = std::shared_ptr<int>;

template <typename T>
YVariant holding(const T &value)
{
    return YVariant(YxPrivate::builtinTypeId<T>, &value);
}

YVariant holding(const Counted &value)
{
    return YVariant(yRegisterMetaType<Counted>("Counted"), &value);
}

} // namespace

TEST(Variant, TellsInvalidFromNull)
{
    const struct {
        YVariant variant;
        const char *typeName;
        bool isNull;
    } cases[] = {
        {{}, nullptr, true},
        {YVariant::Int, "int", true},
        {YVariant(YVariant::Int, nullptr), "int", false},
        {YString(), "YString", true},
        {"", "YString", false},
        {YChar(), "YChar", true},
        {YVariant::List, "YVariantList", true},
        {YVariantList(), "YVariantList", false},
        {YRect(), "YRect", true},
        {YPoint(1, 0), "YPoint", false},
        {YLocale(), "YLocale", false},
        {holding(1.f), "float", false},
        {holding(Counted()), "Counted", false},
        {YVariant::UserType, "UserType", true},
        {YVariant::Font, nullptr, true},
        {YVariant::AnyType, nullptr, true},
    };
    for (const auto &[variant, typeName, isNull] : cases) {
        const YVariant copy = variant;
        EXPECT_STREQ(copy.typeName(), typeName);
        EXPECT_EQ(copy.isValid(), typeName != nullptr);
        EXPECT_EQ(copy.isNull(), isNull) << typeName;
        EXPECT_TRUE(copy == variant) << typeName;
    }
    EXPECT_FALSE(YVariant(Yx::GlobalColor(2)).isValid());
    EXPECT_FALSE(YVariant((1 << 30) + YVariant::Int, nullptr).isValid());
}

TEST(Variant, SharesABlockUntilItIsWritten)
{
    const Counted value = std::make_shared<int>();
    YVariant first = holding(value);
    YVariant second = first;
    EXPECT_EQ(first.type(), YVariant::UserType);
    EXPECT_FALSE(first.isDetached());
    EXPECT_EQ(value.use_count(), 2);

    second.data();
    EXPECT_TRUE(first.isDetached());
    EXPECT_EQ(value.use_count(), 3);
    EXPECT_FALSE(first == second);
    first = 1;
    second.clear();
    EXPECT_EQ(value.use_count(), 1);
}

TEST(Variant, CanBeAssignedAPartOfItself)
{
    YVariant nested = YVariantList{YVariantMap{{"key", YString(100, u'x')}}};
    nested = nested.asList().first();
    nested = std::move(nested.asMap()["key"]);
    EXPECT_EQ(nested.toString(), YString(100, u'x'));
}

TEST(Variant, Compares)
{
    int target = 0;
    int *const pointer = &target;
    const int pointerType = yRegisterMetaType<int *>("int*");
    const struct {
        YVariant a, b;
        bool isEqual;
    } cases[] = {
        {1, 1.0, true},
        {1, 1LL, true},
        {true, holding(short(1)), true},
        {0.1 + 0.2, 0.3, false},
        {3, 3 + 1e-13, true},
        {holding(1.5f), holding(1.5f), true},
        {ULLONG_MAX, -1, false},
        {-1LL, ULLONG_MAX, false},
        {UINT_MAX, -1, false},
        {5, "5", true},
        {5, "05", true},
        {"05", 5, false},
        {0, "none", false},
        {0, {}, false},
        {YVariantList{1, "a"}, YVariantList{1.0, "a"}, true},
        {YVariantHash{{"a", 1}}, YVariantHash{{"a", 2}}, false},
        {YVariant(pointerType, &pointer), YVariant(pointerType, &pointer), true},
        {YVariant(pointerType, &pointer), YVariant(pointerType, nullptr), false},
    };
    for (const auto &row : cases)
        EXPECT_EQ(row.a == row.b, row.isEqual) << "row " << &row - cases;
}

TEST(VariantDeathTest, ComparingAForgottenTypeIsFatal)
{
    const auto compareForgotten = [] {
        const YVariant variant(yRegisterMetaType<int>("Forgotten"), nullptr);
        YMetaType::unregisterType("Forgotten");
        return variant == variant;
    };
    EXPECT_FATAL(compareForgotten(), " unknown to YVariant.");
}

TEST(Variant, NamesTypes)
{
    const std::pair<const char *, int> cases[] = {
        {"", 0},          {"nothing", 0}, {"YString", 10},   {"Y_LLONG", 4},
        {"YIconSet", 69}, {"void*", 127}, {"UserType", 127},
    };
    for (const auto &[name, type] : cases)
        EXPECT_EQ(YVariant::nameToType(name), type) << name;
}

TEST(Variant, Converts)
{
    const YDateTime moment(YDate(2001, 2, 3), YTime(4, 5, 6));
    const std::pair<YVariant, YVariant> cases[] = {
        {2.5, 3},
        {-2.5, -2},
        {4294967301.0, 5},
        {1e19, 10'000'000'000'000'000'000ULL},
        {-1, UINT_MAX},
        {0.4, false},
        {"FaLsE", false},
        {"no", true},
        {YByteArray("12"), 12LL},
        {"1.5", 1.5},
        {65, YChar(u'A')},
        {YChar(u'A'), 65},
        {1.0 / 3, "0.333333333333333"},
        {true, YByteArray("true")},
        {YByteArray("a\0b", 3), "a"},
        {YStringList("only"), "only"},
        {YVariantList{1, "b"}, YStringList{"1", "b"}},
        {YStringList{"a"}, YVariantList{"a"}},
        {YRectF(0.6, 0, 2, 2), YRect(1, 0, 2, 2)},
        {YSize(1, 2), YSizeF(1, 2)},
        {YDate(2001, 2, 3), "2001-02-03"},
        {"04:05:06", YTime(4, 5, 6)},
        {"2001-02-03T04:05:06", moment},
        {moment, "2001-02-03T04:05:06"},
        {moment, YDate(2001, 2, 3)},
        {moment, YTime(4, 5, 6)},
        {YDate(2001, 2, 3), YDateTime(YDate(2001, 2, 3), YTime(0, 0))},
        {300, holding(uchar(44))},
    };
    for (auto [variant, expected] : cases) {
        EXPECT_TRUE(variant.convert(expected.type()) && variant == expected && !variant.isNull())
            << expected.typeName() << ' ' << expected.toString().toLatin1().constData();
    }
    EXPECT_EQ(holding(1.f / 3).toString(), "0.333333");
    EXPECT_EQ(holding('x').toString(), "x");
}

TEST(Variant, ConvertsDateTimesThroughTextInTheirTimeSpecs)
{
    const test::TimeZone zone("EST5EDT");
    const YDate date(2001, 2, 3);
    const YTime time(4, 5, 6);
    YDateTime atOffset(date, time);
    atOffset.setUtcOffset(-18'000);
    const std::pair<YDateTime, const char *> cases[] = {
        {{date, time}, "2001-02-03T04:05:06"},
        {{date, time, Yx::UTC}, "2001-02-03T04:05:06Z"},
        {atOffset, "2001-02-03T04:05:06-05:00"},
    };
    const auto factsOf = [](const YDateTime &value) {
        return std::tuple(value, value.timeSpec(), value.utcOffset());
    };
    for (const auto &[value, text] : cases) {
        EXPECT_EQ(YVariant(value).toString(), text);
        EXPECT_EQ(factsOf(YVariant(YString(text)).toDateTime()), factsOf(value)) << text;
    }
}

TEST(Variant, AFailedConversionLeavesNoValue)
{
    for (YVariant variant :
         {YVariant("12ab"), YVariant(YString()), YVariant(ySNaN()), YVariant(1e300)}) {
        bool ok = true;
        EXPECT_EQ(variant.toInt(&ok), 0);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(variant.convert(YVariant::Int));
        EXPECT_TRUE(variant.type() == YVariant::Int && variant.isNull());
    }
    for (YVariant variant : {YVariant(YBitArray(1)), YVariant(YStringList{"a", "b"})}) {
        EXPECT_FALSE(variant.convert(YVariant::String));
        EXPECT_FALSE(variant.isValid());
    }
    EXPECT_FALSE(YVariant("2001-02-30").convert(YVariant::Date));
    YVariant map = YVariantMap{{"a", 1}};
    map.asInt() += 2;
    EXPECT_EQ(map.toInt(), 2);
}
