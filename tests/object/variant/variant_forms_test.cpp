/*
 * Checks the forms a variant takes outside memory: its bytes in a data stream and its text in
 * debug output. saved() and loaded() write and read one variant in a chosen stream version and
 * check the status, so tests that expect a failure pass the status they want. Fixed bytes pin the
 * format, round trips cover the core types in all versions, and damaged or deeply nested data
 * tests the limits. The last fixture plugs in a replacement for the GUI types.
 */
#include "support/bytes.h"
#include "support/messages.h"
#include "support/mutation.h"
#include "support/strings.h"

#include <tovrane/core/line.h>
#include <tovrane/core/rect.h>
#include <tovrane/io/data_stream.h>
#include <tovrane/io/debug.h>
#include <tovrane/io/url.h>
#include <tovrane/object/meta_type.h>
#include <tovrane/object/variant.h>
#include <tovrane/text/date_time.h>
#include <tovrane/text/locale.h>
#include <tovrane/text/regexp.h>

using namespace Tovrane;
using namespace Tovrane::test;

namespace {

constexpr int current = YDataStream::CurrentVersion;
// The last version that numbers the types in the old way.
constexpr int early = YDataStream::VariantTypeVersion - 1;

YByteArray saved(const YVariant &variant, int version = current,
                 YDataStream::Status expected = YDataStream::Ok)
{
    YByteArray bytes;
    YDataStream stream(&bytes, YIODevice::WriteOnly);
    stream.setVersion(version);
    EXPECT_EQ((stream << variant).status(), expected);
    return bytes;
}

YVariant loaded(const YByteArray &bytes, int version = current,
                YDataStream::Status expected = YDataStream::Ok)
{
    YDataStream stream(bytes);
    stream.setVersion(version);
    // Starts with a value, so that a load that leaves the variant untouched is noticed.
    YVariant variant = "replaced";
    EXPECT_EQ((stream >> variant).status(), expected) << bytes.toHex().constData();
    // A successful load must use up the input; after a failure the position is left open.
    EXPECT_TRUE(expected != YDataStream::Ok || stream.atEnd());
    return variant;
}

template <typename T>
YString printed(const T &value)
{
    YString text;
    // The temporary ends with the statement, so the text is complete before it is returned.
    YDebug(&text) << value;
    return text;
}

void saveShort(YDataStream &stream, const void *value)
{
    stream << *static_cast<const yint16 *>(value);
}

void loadShort(YDataStream &stream, void *value)
{
    stream >> *static_cast<yint16 *>(value);
}

YVariantList oneOfEachCoreType()
{
    const YDate date(2001, 2, 3);
    const YTime time(4, 5, 6, 7);
    // The inner list is wrapped in a variant, because << with a bare list would append its
    // elements one by one. The byte array is given its length to keep the zero in the middle.
    return YVariantList() << true << -2 << 3u << -4LL << 5ULL << 6.5 << YChar(u'x')
                          << YVariantMap{{"a", 1}, {"b", YVariant()}}
                          << YVariant(YVariantList{1, "b"}) << "text" << YStringList{"a", ""}
                          << YByteArray("a\0b", 3) << YBitArray(9, true) << date << time
                          << YDateTime(date, time) << YUrl(u"http://a/b"_y) << YLocale("de_CH")
                          << YRect(1, 2, 3, 4) << YRectF(1, 2, 3, 4.5) << YSize(1, 2)
                          << YSizeF(1, 2.5) << YLine(1, 2, 3, 4) << YLineF(1, 2, 3, 4.5)
                          << YPoint(1, 2) << YPointF(1, 2.5) << YRegExp("a+")
                          << YVariantHash{{"a", 1}};
}

} // namespace

TEST(VariantStream, HasFixedBytes)
{
    // In the current version a type number and a byte for null come before the value, so 5 becomes
    // 2, 0, 5. Version 7 has no such byte. Maps are written from the last key to the first, and
    // strings as a length in bytes and 16-bit units.
    const struct {
        YVariant variant;
        int version;
        const char *hex;
    } cases[] = {
        {5, current, "00000002 00 00000005"},
        {YVariant::Int, current, "00000002 01 00000000"},
        {{}, current, "00000000 01 ffffffff"},
        {YVariantMap{{"a", true}, {"b", false}}, current,
         "00000008 00 00000002 000000020062 000000010000 000000020061 000000010001"},
        {5, 7, "00000002 00000005"},
        {"a", early, "00000003 00000002 0061"},
        {YByteArray("a"), early, "0000001d 00000001 61"},
        {YVariantList{true}, early, "00000002 00000001 00000012 01"},
    };
    for (const auto &[variant, version, hex] : cases) {
        EXPECT_EQ(saved(variant, version), YByteArray::fromHex(hex)) << hex;
        const YVariant copy = loaded(YByteArray::fromHex(hex), version);
        EXPECT_TRUE(copy.type() == variant.type() && copy == variant) << hex;
        EXPECT_EQ(copy.isNull(), variant.isNull()) << hex;
    }
    // Early versions have no number for this type, so an invalid variant is written in its place
    // and the status stays good.
    EXPECT_EQ(saved(YChar(u'x'), early), YByteArray::fromHex("00000000 ffffffff"));
    // An old number that is still read but no longer written: the same bytes are saved under
    // 0000001d.
    EXPECT_EQ(loaded(YByteArray::fromHex("00000014 00000001 61"), early).toByteArray(), "a");
}

TEST(VariantStream, KeepsEveryCoreTypeInEveryVersionThatHasIt)
{
    for (int version = YDataStream::FirstVersion; version <= current; ++version) {
        for (const YVariant &variant : oneOfEachCoreType()) {
            const YVariant copy = loaded(saved(variant, version), version);
            // A type that an early version lacks may come back invalid, but never as a wrong
            // value. Later versions have no such excuse.
            EXPECT_TRUE((copy.type() == variant.type() && copy == variant)
                        || (version <= early && !copy.isValid()))
                << variant.typeName() << " in version " << version;
        }
    }
}

TEST(VariantStream, NamesAUserType)
{
    const yint16 level = 7;
    const int id = yRegisterMetaType<yint16>("Level");
    // The number for user types, the null byte, then the length 6 and "Level" with its closing
    // zero. The name is stored because the id depends on the order of registration.
    const YByteArray head = YByteArray::fromHex("0000007f 00 00000006 4c6576656c00");
    const YByteArray whole = head + YByteArray::fromHex("0007");

    MessageCatcher catcher;
    // Without stream operators the head is already written when the value fails, so the bytes stop
    // there.
    EXPECT_EQ(saved(YVariant(id, &level), current, YDataStream::ReadCorruptData), head);
    loaded(whole, current, YDataStream::ReadCorruptData);
    const std::string type = std::to_string(id);
    EXPECT_EQ(catcher.take(), (Messages{"YVariant::save: unable to save type " + type + ".",
                                        "YVariant::load: unable to load type " + type + "."}));

    YMetaType::registerStreamOperators("Level", saveShort, loadShort);
    EXPECT_EQ(saved(YVariant(id, &level)), whole);
    const YVariant copy = loaded(whole);
    ASSERT_EQ(copy.userType(), id);
    EXPECT_EQ(*static_cast<const yint16 *>(copy.constData()), level);

    YByteArray byId;
    // Writes the id itself in place of the common number and the name. Such data is refused,
    // although the id is registered here.
    YDataStream(&byId, YIODevice::WriteOnly) << id << false << level;
    EXPECT_FALSE(loaded(byId, current, YDataStream::ReadCorruptData).isValid());
    YMetaType::unregisterType("Level");
    EXPECT_FALSE(loaded(whole, current, YDataStream::ReadCorruptData).isValid());
}

TEST(VariantStream, AnIdWithoutATypeIsCorrupt)
{
    // The second number is the colour of the GUI types, which is unknown while no GUI helper is
    // installed.
    for (const auto &[version, id] : {std::pair(current, "0000001d"),
                                      {current, "00000043"},
                                      {current, "40000002"},
                                      {early, "00000023"}}) {
        // The zeros supply a null byte and four bytes of data, so the load does not fail for want
        // of input.
        const YByteArray bytes = YByteArray::fromHex(id) + YByteArray(5, '\0');
        EXPECT_FALSE(loaded(bytes, version, YDataStream::ReadCorruptData).isValid());
    }
}

TEST(VariantStream, BoundsTheNesting)
{
    YVariant nested = 1;
    // Wraps the number in 255 lists, which makes 256 levels and is still accepted. One more list
    // must fail both ways.
    for (int depth = 1; depth < 256; ++depth)
        nested = YVariantList{nested};
    const YByteArray bytes = saved(nested);
    EXPECT_TRUE(loaded(bytes) == nested);

    saved(YVariantList{nested}, current, YDataStream::ReadCorruptData);
    // Saving refuses the extra level, so the head of a list with one element is put in front by
    // hand.
    loaded(YByteArray::fromHex("00000009 00 00000001") + bytes, current,
           YDataStream::ReadCorruptData);
}

TEST(VariantStream, SurvivesDamagedData)
{
    const YByteArray sample = saved(oneOfEachCoreType());
    MessageCatcher catcher;
    forEachMutation({sample.begin(), sample.end()}, 1000, [](std::string_view damaged) {
        YDataStream stream(bytesOf(damaged));
        // The value is not checked, since damage may leave a different but valid one; reading must
        // merely come to an end.
        const YVariant variant(stream);
    });
    // Drops the warnings that damaged type numbers can cause.
    catcher.take();
}

TEST(VariantDebug, PrintsTheTypeAndTheValue)
{
    // A type without a text form, such as a bit array, prints its name and an empty value. The
    // doubled spaces come from nested output, where each part adds its own.
    const std::pair<YVariant, const char *> cases[] = {
        {{}, "YVariant(, ) "},
        {5, "YVariant(int, 5) "},
        {"a", "YVariant(YString, \"a\") "},
        {YBitArray(2), "YVariant(YBitArray, ) "},
        {YStringList{"a", "b"}, "YVariant(YStringList, (\"a\", \"b\") )  "},
        {YVariantMap{{"a", true}},
         "YVariant(YVariantMap, YMap((\"a\", YVariant(bool, true) ) )  )  "},
    };
    for (const auto &[variant, text] : cases)
        EXPECT_EQ(printed(variant), text);
    EXPECT_EQ(printed(YVariant::Rect), "YVariant::YRect ");
    EXPECT_EQ(printed(YVariant::UserType), "YVariant::UserType ");
}

/// Stands in for the GUI library, with a colour that is one 16-bit number.
class VariantWithGui : public testing::Test {
protected:
    VariantWithGui()
    {
        // The table begins at the first GUI type, so the index is the distance from there.
        m_types[YVariant::Color - YVariant::ColorGroup] = {YxPrivate::constructValue<yint16>,
                                                           YxPrivate::destroyValue<yint16>,
                                                           saveShort, loadShort};
        m_handler.convert = convert;
        m_handler.debugStream = print;
        yMetaTypeGuiHelper = m_types;
        YVariant::handler = &m_handler;
    }

    ~VariantWithGui() override
    {
        // Both globals point into this object and must be reset before its members are gone.
        yMetaTypeGuiHelper = nullptr;
        YVariant::handler = ycoreVariantHandler();
    }

private:
    static bool convert(const YVariant::Private *from, YVariant::Type type, void *to, bool *ok)
    {
        // Adds the one conversion from text to colour and leaves the others to the core; whether
        // the text was a number is reported through ok.
        if (from->type != YVariant::String || type != YVariant::Color)
            return ycoreVariantHandler()->convert(from, type, to, ok);
        *static_cast<yint16 *>(to) = static_cast<const YString *>(from->value())->toShort(ok);
        return true;
    }

    static void print(YDebug debug, const YVariant &variant)
    {
        debug << *static_cast<const yint16 *>(variant.constData());
    }

    YMetaTypeGuiHelper m_types[YVariant::LastGuiType - YVariant::ColorGroup + 1] = {};
    // A copy of the core handler, so the functions that are not replaced keep working.
    YVariant::Handler m_handler = *ycoreVariantHandler();
};

TEST_F(VariantWithGui, ConvertsStreamsAndPrintsItsTypes)
{
    YVariant color = "18";
    ASSERT_TRUE(color.convert(YVariant::Color));
    // The text "18" becomes the number 0x12. The early form has another type number and no null
    // byte.
    EXPECT_EQ(saved(color), YByteArray::fromHex("00000043 00 0012"));
    EXPECT_EQ(saved(color, early), YByteArray::fromHex("0000000a 0012"));
    EXPECT_EQ(printed(loaded(saved(color))), "YVariant(YColor, 18) ");
}
