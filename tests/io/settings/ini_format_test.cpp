#include "settings_fixture.h"

#include "support/messages.h"
#include "support/mutation.h"

#include <tovrane/text/text_codec.h>

namespace Tovrane::test {
namespace {

using IniFormat = IniFileTest;

YString keysAndValuesOf(const YSettings &settings)
{
    YStringList found;
    for (const YString &key : settings.allKeys())
        found.append(key + "=" + settings.value(key).toString());
    return joined(found);
}

TEST_F(IniFormat, ReadsLinesSectionsAndKeys)
{
    const struct {
        const char *file;
        YString keysAndValues;
        YSettings::Status status = YSettings::Ok;
    } cases[] = {
        {"a=1", "a=1"},
        {" \t a b \t= 1 ; remark\r\rc==\n", "a b=1|c=="},
        {"; \"remark\n  a=1\n;\n  ;\n\t[s]\nb=2", "a=1|s/b=2"},
        {"a=one\\\r\ntwo\nb=\"x;\n[y]\"", "a=onetwo|b=x;\n[y]"},
        {"[ gENERAL ]\na=1\n[%General]\nb=2", "General/b=2|a=1"},
        {"[S]\na=1\n[t]\n[s] ignored\nb=2\nA=3", "S/a=3|S/b=2"},
        {"[a%20b\\c]\n%U20ACd\\e%=1\n%zz%4=2", u"a b/c/%zz%4=2|a b/c/\u20acd/e%=1"_y},
        {"\xc9=1", u"\u00c9=1"_y},
        {"a=1\nstray\nb=2", "a=1|b=2", YSettings::FormatFailure},
        {"[open\na=]", "open/a=]", YSettings::FormatFailure},
    };
    for (const auto &[file, keysAndValues, status] : cases) {
        const YSettings settings = openWith(file);
        EXPECT_EQ(keysAndValuesOf(settings), keysAndValues);
        EXPECT_EQ(settings.status(), status) << file;
    }
}

TEST_F(IniFormat, ReadsValues)
{
    const std::pair<std::string, YVariant> cases[] = {
        {R"(\a\b\f\n\r\t\v\"\?\'\\)", "\a\b\f\n\r\t\v\"?'\\"},
        {R"(\x41\101\xg\q\8.\)", "AAg."},
        {R"(\xFFFFFFFFFFFF0041\7777777777777600102)", "AB"},
        {R"(a\t\x20 )", "a\t "},
        {R"("a, b"  c)", "a, bc"},
        {R"(a , " b ",)", YStringList{"a", " b ", ""}},
        {"@@a, b", YStringList{"@a", "b"}},
        {"@@a, @Point(1 x)", YVariantList{"@a", YPoint(1, 0)}},
        {"@Rect(1 2 3)", "@Rect(1 2 3)"},
        {"@Size(1 2", "@Size(1 2"},
        {R"(@Variant(\0\0\0\x7\0\x41))", YChar('A')},
        {R"(@Variant(\0\0\0\t\x7f\xff\xff\xff))", YVariantList()},
    };
    for (const auto &[text, expected] : cases) {
        const YVariant value = openWith("k=" + text).value("k");
        EXPECT_TRUE(value == expected && value.type() == expected.type()) << text;
    }
}

TEST_F(IniFormat, WritesValues)
{
    const std::pair<YVariant, YByteArray> cases[] = {
        {true, "true"},
        {-5, "-5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.33333333333333331"},
        {" a", R"(" a")"},
        {"a;b", R"("a;b")"},
        {"\"?'\\\t\x01g\x7f", R"(\"?'\\\t\x1g\x7f)"},
        {u"\u00e91Az\0002"_y, R"(\xe9\x31\x41z\0\x32)"},
        {"@a", "@@a"},
        {YByteArray("a,\xff"), R"x("@ByteArray(a,\xff)")x"},
        {YRect(1, 2, 3, 4), "@Rect(1 2 3 4)"},
        {YStringList(), "@Invalid()"},
        {YStringList{"one"}, "one"},
        {YVariantList{"a,", YSize(1, 2)}, R"("a,", @Size(1 2))"},
        {YVariantList{7}, R"(@Variant(\0\0\0\t\0\0\0\x1\0\0\0\x2\0\0\0\a))"},
    };
    for (const auto &[value, text] : cases) {
        open().setValue("k", value);
        EXPECT_EQ(contents(), "[General]\r\nk=" + text + "\r\n");
    }
}

TEST_F(IniFormat, GivesBackEveryDouble)
{
    for (const double number : {0.1, 1.0 / 3, -2.0 / 3 * 1e300, 5e-324, 1e21}) {
        open().setValue("k", number);
        EXPECT_EQ(open().value("k").toDouble(), number) << contents().constData();
    }
}

TEST_F(IniFormat, KeepsTheOrderAndSpellingOfTheFile)
{
    {
        YSettings settings = openWith("[Z]\nFoo=1\nbar=2\n[General]\nroot=3\n");
        settings.setValue("z/foo", 4);
        settings.setValue(u"a b/c/\u00e9\u20ac"_y, 5);
        settings.setValue("Z/Added", 6);
        settings.setValue("general/x", 7);
    }
    EXPECT_EQ(contents(), "[General]\r\nroot=3\r\n\r\n[Z]\r\nFoo=4\r\nbar=2\r\nAdded=6\r\n\r\n"
                          "[a%20b]\r\nc\\%E9%U20AC=5\r\n\r\n[%General]\r\nx=7\r\n");
}

TEST_F(IniFormat, SkipsTheMarkOfAUtf8FileAndWritesItBackWithout)
{
    const std::string mark = "\xEF\xBB\xBF";
    const std::pair<std::string, YString> cases[] = {
        {mark + "[g]\nbefore=1\nafter=2\n", "g/after=2|g/before=1"},
        {mark + "a=1", "a=1"},
        {"a=1\n" + mark + "b=2", u"a=1|\u00ef\u00bb\u00bfb=2"_y},
    };
    for (const auto &[file, keysAndValues] : cases) {
        const YSettings settings = openWith(file);
        EXPECT_EQ(keysAndValuesOf(settings), keysAndValues);
        EXPECT_EQ(settings.status(), YSettings::Ok);
    }

    {
        YSettings settings = openWith(mark + "[g]\nbefore=1\nafter=2\n");
        settings.setValue("g/added", 3);
        settings.sync();
        EXPECT_EQ(settings.status(), YSettings::Ok);
    }
    EXPECT_EQ(contents(), "[g]\r\nbefore=1\r\nafter=2\r\nadded=3\r\n");
}

TEST_F(IniFormat, GivesBackAnyKeyAndValueWithAnyCodec)
{
    std::vector<YVariant> values = awkwardValues();
    // A pair, lone halves, a byte-order mark, and characters whose bytes look like syntax or
    // digits.
    values.insert(values.end(), {u"\U0001F600 \xdc00\xd800"_y, u"\ufeffa\uffff"_y,
                                 u"\u5c22\u2c3b\u0a0d\x01\u0430\u2020"_y});
    const auto keyOf = [](int i) { return u"[ \u0130;=\\%41\"/\n\0 "_y + YString::number(i); };

    for (const char *codec : {"no such codec", "UTF-8", "UTF-16", "UTF-16LE", "KOI8-R"}) {
        {
            YSettings settings = openWith("");
            settings.setIniCodec(codec);
            for (int i = 0; const YVariant &value : values)
                settings.setValue(keyOf(i++), value);
        }
        YSettings settings = open();
        settings.setIniCodec(codec);
        for (int i = 0; const YVariant &value : values) {
            const YVariant found = settings.value(keyOf(i++), "missing");
            EXPECT_TRUE(found == value && found.type() == value.type()) << codec << " " << i;
        }
        EXPECT_EQ(settings.status(), YSettings::Ok);
    }
}

TEST_F(IniFormat, WritesWhatTheCodecCanEncodeAsItIs)
{
    YSettings settings = open();
    settings.setIniCodec("UTF-8");
    settings.setIniCodec("no such codec");
    settings.setValue("k", u"\u00e9\U0001F600"_y);
    settings.sync();
    EXPECT_EQ(contents(), "[General]\r\nk=\xc3\xa9\xf0\x9f\x98\x80\r\n");
}

TEST_F(IniFormat, BoundsTheNestingOfAVariant)
{
    std::string file = "k=@Variant(";
    for (int level = 0; level < 20'000; ++level)
        file += R"(\0\0\0\t\0\0\0\1)";
    const YSettings settings = openWith(file + ")\nnext=1");
    EXPECT_EQ(settings.value("next").toInt(), 1);
}

TEST_F(IniFormat, SurvivesDamage)
{
    constexpr std::string_view sample = R"(; remark
root=@Rect(1 2 3 4), @ByteArray(\x1\0), "quoted; text"
[a%20b/%U20AC]
list=@Variant(\0\0\0\t\0\0\0\x1\0\0\0\n\0\0\0\x2\0\x41)
long\key=one\
two
)";
    MessageCatcher catcher;
    forEachMutation(sample, 200, [&](std::string_view damaged) {
        YSettings settings = openWith(damaged);
        settings.childGroups();
        settings.setValue("added", 1);
    });
    // A damaged variant may name a type that has no stream form.
    catcher.take();
}

} // namespace
} // namespace Tovrane::test
