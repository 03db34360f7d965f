/*
 * Checks the process-wide registry behind YTextCodec: lookup by name, number, list index and HTML
 * declaration, then creation, deletion and cleanup at exit. Constructing a codec registers it
 * ahead of the older ones, so Shouting, which reuses a built-in name and number, takes that name
 * over until it is deleted. The codecs set for the locale, for translations and for C strings are
 * global too. Tests put them back to null or delete the codec they set, since later tests convert
 * text through the same settings.
 */
#include "conversions.h"
#include "support/messages.h"
#include "support/threads.h"

#include <tovrane/core/sys_info.h>
#include <tovrane/object/core_application.h>

#include <atomic>
#include <memory>

namespace Tovrane::test {
namespace {

const Messages DeletionWarning = {"YTextCodec::~YTextCodec: Called by application"};

/// Latin-1 under another name, which encodes to capitals.
class Shouting : public YTextCodec {
public:
    // Name and number equal those of a built-in codec, so a lookup has two candidates and shows
    // which one the registry prefers.
    YByteArray name() const override { return "KOI8-R"; }
    int mibEnum() const override { return 2084; }

    YString convertToUnicode(const char *in, int length, ConverterState *) const override
    {
        return YString::fromLatin1(in, length);
    }

    YByteArray convertFromUnicode(const YChar *in, int length, ConverterState *) const override
    {
        // Decoding leaves the case alone, so capitals in a message prove that this codec encoded
        // it.
        return YString(in, length).toLatin1().toUpper();
    }
};

YByteArray nameOf(const YTextCodec *codec)
{
    return codec ? codec->name() : "none";
}

TEST(Registry, FindsCodecsByNameAndNumber)
{
    // Case, spaces, hyphens and underscores do not count, but the rest must match to the end:
    // "utf" and "utf-88" find nothing, and "iso885910" is not cut short to ISO-8859-1.
    const std::pair<const char *, const char *> names[] = {
        {"utf 8", "UTF-8"},
        {"_Latin-1_", "ISO-8859-1"},
        {"iso885910", "ISO-8859-10"},
        {"ISO-8859-11", "TIS-620"},
        {"iscii-dev", "Iscii-Dev"},
        {"utf", "none"},
        {"utf-88", "none"},
        {"-", "none"},
        {"", "none"},
        {nullptr, "none"},
    };
    for (const auto &[wanted, found] : names)
        EXPECT_EQ(nameOf(YTextCodec::codecForName(wanted)), found);

    const std::pair<int, const char *> numbers[] = {
        {0, "System"},          {1000, "UTF-16"},     {1018, "UTF-32BE"},
        {2252, "windows-1252"}, {-3005, "Iscii-Tml"}, {3, "none"},
    };
    for (const auto &[wanted, found] : numbers)
        EXPECT_EQ(nameOf(YTextCodec::codecForMib(wanted)), found);
}

TEST(Registry, ListsTheNewestFirst)
{
    // The list starts with the newest codec, so one that an earlier test left registered would
    // stand in front and shift this tail.
    EXPECT_EQ(YTextCodec::availableMibs().mid(29),
              (YList<int>{2084,  106,   4,     111,   1019,  1018,  1017,  1014,  1013,  1015, 0,
                          -3008, -3007, -3006, -3005, -3004, -3003, -3002, -3001, -3000, 2107}));

    const YList<YByteArray> names = YTextCodec::availableCodecs();
    EXPECT_EQ(names.mid(0, 4), (YList<YByteArray>{"roman8", "hp-roman8", "csHPRoman8", "TIS-620"}));
    // Names and aliases share one list, so several indices can lead to the same codec.
    for (int i = 0; i < names.size(); ++i) {
        const YTextCodec *const codec = YTextCodec::codecForIndex(i);
        EXPECT_TRUE(codec->name() == names[i] || codec->aliases().contains(names[i])) << i;
    }
    EXPECT_EQ(YTextCodec::codecForIndex(-1), nullptr);
    EXPECT_EQ(YTextCodec::codecForIndex(names.size()), nullptr);
}

TEST(Registry, ChoosesACodecForHtml)
{
    const YByteArray meta = R"(<META HTTP-EQUIV="Content-Type" content="text/html; )";
    // A byte order mark beats the declaration, as the third case shows with latin2 against UTF-8.
    // An empty or unknown charset falls back to ISO-8859-1, and so does one that stands before the
    // meta tag, without a tag, or 512 spaces behind it.
    const std::pair<YByteArray, const char *> cases[] = {
        {"\xfe\xff", "UTF-16"},
        {"\xff\xfe<", "UTF-16"},
        {"\xef\xbb\xbf" + meta + "charset=latin2\">", "UTF-8"},
        {meta + "CHARSET=utf-8\"><p>", "UTF-8"},
        {meta + "charset=\"koi8-r\"><p>", "KOI8-R"},
        {meta + "charset=latin2", "ISO-8859-2"},
        {meta + "charset=", "ISO-8859-1"},
        {meta + "charset=klingon\">", "ISO-8859-1"},
        {"charset=utf-8\"" + meta, "ISO-8859-1"},
        {"charset=utf-8\"", "ISO-8859-1"},
        {meta + YByteArray(512, ' ') + "charset=utf-8\"", "ISO-8859-1"},
    };
    for (const auto &[html, name] : cases)
        EXPECT_EQ(nameOf(YTextCodec::codecForHtml(html)), name) << html.constData();
    EXPECT_EQ(YTextCodec::codecForHtml("<p>", nullptr), nullptr);
}

TEST(Registry, AnApplicationsCodecComesFirstUntilItIsDeleted)
{
    MessageCatcher catcher;
    // Fetched before the new codec exists, because afterwards this name leads to the new one.
    YTextCodec *const builtIn = YTextCodec::codecForName("KOI8-R");
    YTextCodec *const own = new Shouting;
    EXPECT_EQ(YTextCodec::codecForName("koi8r"), own);
    EXPECT_EQ(YTextCodec::codecForMib(2084), own);
    // Shouting has no such alias, so the older codec still answers to it.
    EXPECT_EQ(YTextCodec::codecForName("csKOI8R"), builtIn);

    YTextCodec::setCodecForLocale(own);
    YTextCodec::setCodecForTr(own);
    YTextCodec::setCodecForCStrings(own);
    yDebug("hello");
    EXPECT_EQ(catcher.take(), Messages{"HELLO"});

    delete own;
    EXPECT_EQ(catcher.take(), DeletionWarning);
    // Deleting the codec also clears the three settings that pointed to it. The locale falls back
    // to the System codec, the other two to null.
    EXPECT_EQ(YTextCodec::codecForName("koi8r"), builtIn);
    EXPECT_EQ(nameOf(YTextCodec::codecForLocale()), "System");
    EXPECT_EQ(YTextCodec::codecForTr(), nullptr);
    EXPECT_EQ(YTextCodec::codecForCStrings(), nullptr);
}

TEST(Registry, LookupsAreSafeWhileCodecsAreAdded)
{
    // A second base class holds a codec at the stage where it is registered but cannot answer.
    struct Onlooker {
        // Base classes are constructed in order, so the codec is already registered here while the
        // overrides in Watched are not yet in force. No codec has the number 3, so the search has
        // to get past this half-built one, and it runs on another thread while the constructor
        // waits for the result.
        Onlooker()
        {
            EXPECT_EQ(onOtherThread([] { return YTextCodec::codecForMib(3); }), nullptr);
        }
    };
    struct Watched : YTextCodec, Onlooker {
        YByteArray name() const override { return "watched"; }
        int mibEnum() const override { return -1; }
        YString convertToUnicode(const char *, int, State *) const override { return {}; }
        YByteArray convertFromUnicode(const YChar *, int, State *) const override { return {}; }
    };

    MessageCatcher catcher;
    std::vector<std::unique_ptr<Watched>> added;
    std::atomic<bool> done = false;
    // Thread 0 alone touches the vector, which therefore needs no lock; the other two look up a
    // codec until the twentieth is added.
    runOnThreads(3, [&](int index) {
        while (index > 0 && !done)
            EXPECT_EQ(nameOf(YTextCodec::codecForName("TSCII")), "TSCII");
        while (index == 0 && added.size() < 20)
            added.push_back(std::make_unique<Watched>());
        done = true;
    });
    added.clear();
    EXPECT_EQ(catcher.take(), Messages(20, DeletionWarning[0]));
}

TEST(Registry, DeletesItsCodecsAtUnloadAndStillReports)
{
    struct Late : Shouting {
        ~Late() override { yDebug("late"); }
    };
    struct Parting : Shouting {
        ~Parting() override { new Late; }
    };
    const auto leave = [] {
        // At exit the registry deletes the newest codec first. That one is still the locale codec
        // while its destructor reports, hence "LATE" in capitals. Then Parting creates another
        // codec, which draws the warning and is itself deleted, now reporting in small letters
        // because the locale codec is gone.
        new Parting;
        YTextCodec::setCodecForLocale(new Late);
        std::exit(0);
    };
    EXPECT_EXIT(leave(), testing::ExitedWithCode(0),
                "^LATE\\s+YTextCodec: Creating new codec during codec cleanup\\s+late\\s+$");
}

TEST(Registry, TheLocaleCodecConvertsLocalText)
{
    // On the DOS family the codec set for the locale has no effect, and the text converts as one
    // byte per character.
    const bool isFixed = YSysInfo::WindowsVersion & YSysInfo::DosFamily;
    YTextCodec::setCodecForLocale(YTextCodec::codecForName("UTF-8"));
    EXPECT_EQ(u"\u00e9"_y.toLocal8Bit(), isFixed ? "\xe9" : "\xc3\xa9");
    EXPECT_EQ(YString::fromLocal8Bit("\xc3\xa9"), isFixed ? u"\u00c3\u00a9"_y : u"\u00e9"_y);
    YTextCodec::setCodecForLocale(nullptr);
    EXPECT_EQ(nameOf(YTextCodec::codecForLocale()), "System");
}

TEST(Registry, TheCodecForCStringsConvertsCharsAndLiterals)
{
    YTextCodec::setCodecForCStrings(YTextCodec::codecForName("KOI8-R"));
    const YString text = u"\u0430\u0431"_y;
    EXPECT_EQ(YString("\xc1\xc2"), text);
    EXPECT_EQ(YString(YByteArray("\xc1\xc2")), text);
    EXPECT_TRUE(text == "\xc1\xc2");
    EXPECT_EQ(YString("\xc1") + '\xc2', text);
    EXPECT_STREQ(text.ascii(), "\xc1\xc2");
    EXPECT_EQ(text.at(0).toAscii(), '\xc1');
    // Null stays null and an empty text stays merely empty, even with a codec set.
    EXPECT_TRUE(YString::fromAscii(nullptr).isNull());
    EXPECT_FALSE(YString::fromAscii("").isNull());

    // One byte is half a UTF-16 character, so a single char cannot be decoded and yields 0.
    YTextCodec::setCodecForCStrings(YTextCodec::codecForName("UTF-16"));
    EXPECT_EQ(YChar::fromAscii('a').unicode(), 0);
    YTextCodec::setCodecForCStrings(nullptr);
}

TEST(Registry, TheCodecForTranslationsConvertsSourceTexts)
{
    YTextCodec::setCodecForTr(YTextCodec::codecForName("KOI8-R"));
    EXPECT_EQ(YCoreApplication::translate("", "\xc1"), u"\u0430"_y);
    YTextCodec::setCodecForTr(nullptr);
    // Without a codec the byte counts as Latin-1, so 0xC1 becomes U+00C1 instead of the Cyrillic
    // letter.
    EXPECT_EQ(YCoreApplication::translate("", "\xc1"), u"\u00c1"_y);
}

} // namespace
} // namespace Tovrane::test
