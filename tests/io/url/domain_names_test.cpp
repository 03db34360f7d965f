/*
 * Checks how YUrl turns Unicode host names into ASCII and back, first for single labels through
 * toPunycode and fromPunycode, then for whole domains through toAce, fromAce and the host of a
 * parsed URL. Tables fix the expected text, while random and mutated names check that a round trip
 * ends where it began. The whitelist behind fromAce is static state shared by the tests, so the
 * one that replaces it must put it back.
 */
#include "support/bytes.h"
#include "support/mutation.h"
#include "support/strings.h"

#include <tovrane/io/url.h>

#include <random>
#include <vector>

namespace Tovrane::test {
namespace {

using Case = std::pair<YString, const char *>;

// A domain as UTF-32, one unit for each code point whatever its plane, with the ASCII form that
// toAce must give for it.
struct IdnaCase {
    std::u32string_view domain;
    const char *ace;
};

#include "generated/idna_cases.inc"

TEST(Punycode, CodesTheSamplesOfRfc3492)
{
    // Both directions use the same row, so a label must be what decoding yields, capitals
    // included: toPunycode does not fold case, and the "B" behind the "3" stays a capital in the
    // code.
    const Case cases[] = {
        {u"\u0644\u064a\u0647\u0645\u0627\u0628\u062a\u0643\u0644\u0645\u0648\u0634\u0639"
         u"\u0631\u0628\u064a\u061f"_y,
         "xn--egbpdaj6bu4bxfgehfvwxn"},
        {u"\u4ed6\u4eec\u4e3a\u4ec0\u4e48\u4e0d\u8bf4\u4e2d\u6587"_y,
         "xn--ihqwcrb4cv8a8dqg056pqjye"},
        {u"Pro\u010dprost\u011bnemluv\u00ed\u010desky"_y, "xn--Proprostnemluvesky-uyb24dma41a"},
        {u"\u05dc\u05de\u05d4\u05d4\u05dd\u05e4\u05e9\u05d5\u05d8\u05dc\u05d0\u05de\u05d3"
         u"\u05d1\u05e8\u05d9\u05dd\u05e2\u05d1\u05e8\u05d9\u05ea"_y,
         "xn--4dbcagdahymbxekheh6e0a7fei0b"},
        {u"\u092f\u0939\u0932\u094b\u0917\u0939\u093f\u0928\u094d\u0926\u0940\u0915\u094d"
         u"\u092f\u094b\u0902\u0928\u0939\u0940\u0902\u092c\u094b\u0932\u0938\u0915\u0924"
         u"\u0947\u0939\u0948\u0902"_y,
         "xn--i1baa7eci9glrd9b2ae1bj0hfcgg6iyaf8o0a1dig0cd"},
        {u"\uc138\uacc4\uc758\ubaa8\ub4e0\uc0ac\ub78c\ub4e4\uc774\ud55c\uad6d\uc5b4\ub97c"
         u"\uc774\ud574\ud55c\ub2e4\uba74\uc5bc\ub9c8\ub098\uc88b\uc744\uae4c"_y,
         "xn--989aomsvi5e83db1d2a355cv1e0vak1dwrv93d5xbh15a0dt30a5jpsd879ccm6fea98c"},
        {u"3\u5e74B\u7d44\u91d1\u516b\u5148\u751f"_y, "xn--3B-ww4c5e180e575a65lsy2b"},
        {u"\u5b89\u5ba4\u5948\u7f8e\u6075-with-SUPER-MONKEYS"_y,
         "xn---with-SUPER-MONKEYS-pc58ag80a8qai00g7n9n"},
        {u"\u305d\u306e\u30b9\u30d4\u30fc\u30c9\u3067"_y, "xn--d9juau41awczczp"},
        {u"\u4ed6\u5011\u7232\u4ec0\u9ebd\u4e0d\u8aaa\u4e2d\u6587"_y,
         "xn--ihqwctvzc91f659drss3x8bo0yb"},
        {u"\u306a\u305c\u307f\u3093\u306a\u65e5\u672c\u8a9e\u3092\u8a71\u3057\u3066"
         u"\u304f\u308c\u306a\u3044\u306e\u304b"_y,
         "xn--n8jok5ay5dzabd5bym9f0cm5685rrjetr6pdxa"},
        {u"\u043f\u043e\u0447\u0435\u043c\u0443\u0436\u0435\u043e\u043d\u0438\u043d"
         u"\u0435\u0433\u043e\u0432\u043e\u0440\u044f\u0442\u043f\u043e\u0440\u0443"
         u"\u0441\u0441\u043a\u0438"_y,
         "xn--b1abfaaepdrnnbgefbadotcwatmq2g4l"},
        {u"Porqu\u00e9nopuedensimplementehablarenEspa\u00f1ol"_y,
         "xn--PorqunopuedensimplementehablarenEspaol-fmd56a"},
        {u"T\u1ea1isaoh\u1ecdkh\u00f4ngth\u1ec3ch\u1ec9n\u00f3iti\u1ebfngVi\u1ec7t"_y,
         "xn--TisaohkhngthchnitingVit-kjcr8268qyxafd2f1b9g"},
        {u"Hello-Another-Way-\u305d\u308c\u305e\u308c\u306e\u5834\u6240"_y,
         "xn--Hello-Another-Way--fc4qua05auwb3674vfr0b"},
        {u"\u3072\u3068\u3064\u5c4b\u6839\u306e\u4e0b2"_y, "xn--2-u9tlzr9756bt3uc0v"},
        {u"Maji\u3067Koi\u3059\u308b5\u79d2\u524d"_y, "xn--MajiKoi5-783gue6qz075azm5e"},
        {u"\u30d1\u30d5\u30a3\u30fcde\u30eb\u30f3\u30d0"_y, "xn--de-jg4avhby1noc0d"},
        // Sample S is all ASCII, so it is not encoded at all.
        {"-> $1.00 <-", "-> $1.00 <-"},
    };
    for (const auto &[label, code] : cases) {
        // Each direction is compared with the table and not with the other, so two errors that
        // cancel out in a round trip still show.
        EXPECT_EQ(YUrl::toPunycode(label), code);
        EXPECT_EQ(YUrl::fromPunycode(code), label);
    }
}

TEST(Punycode, KeepsAsciiAndWholeCodePoints)
{
    EXPECT_EQ(YUrl::toPunycode("Abc"), "Abc");
    EXPECT_EQ(YUrl::fromPunycode("Abc"), "Abc");
    // The digits behind the last hyphen count alike in either case, so "KVA" decodes as "kva"
    // does. The ASCII characters before it are copied.
    EXPECT_EQ(YUrl::fromPunycode("xn--bcher-KVA"), u"b\u00fccher"_y);
    // The surrogate pair is coded as one code point. With no ASCII character in the label, no
    // hyphen follows the prefix.
    EXPECT_EQ(YUrl::toPunycode(u"\U0001F4A9"_y), "xn--ls8h");
    EXPECT_EQ(YUrl::fromPunycode("xn--ls8h"), u"\U0001F4A9"_y);
}

TEST(Punycode, FailsOnBadDigitsAndOverflow)
{
    // "!" is no digit. The twelve nines overflow 32 bits. The five nines do not: they weigh 1, 35,
    // 1225, 12250 and 122500, which gives 35 * 136011 = 4760385, but added to the starting point
    // 128 this lies beyond U+10FFFF.
    for (const char *code : {"xn--bcher-k!a", "xn--999999999999a", "xn--99999a"}) {
        const YString label = YUrl::fromPunycode(code);
        // Failure is told by an empty string that is not null.
        EXPECT_TRUE(label.isEmpty() && !label.isNull()) << code;
    }
    // The distance from 128 to U+10FFFF is multiplied by the 3000 characters already handled plus
    // one: 1113983 * 3001 = 3343062983, more than a signed 32-bit integer holds.
    EXPECT_TRUE(YUrl::toPunycode(YString(3000, u'a') + u"\U0010FFFF"_y).isEmpty());
}

TEST(Punycode, DecodesALongLabelInLinearTime)
{
    // A host of a few megabytes took minutes when each code point was inserted in its place.
    const YString label = YUrl::fromPunycode("xn--" + YByteArray(3'000'000, 'e'));
    // The digit "e" is 4. The first code point takes three digits, as the thresholds start at 1, 1
    // and 26. After that the adapted threshold is 26, so each further digit is a code point of its
    // own: 3000000 - 3 + 1 = 2999998.
    EXPECT_EQ(label.size(), 2'999'998);
}

TEST(Punycode, EncodesALabelOfManyDistinctCodePointsQuickly)
{
    // One pass over the label for each distinct code point would take minutes here.
    std::vector<uint> points;
    for (uint point = 0x800; point < 0x50000; ++point) {
        // Surrogates are no characters by themselves and would not survive the way through UTF-16.
        // Without these 2048 values, 323584 distinct code points remain.
        if (point < 0xD800 || point > 0xDFFF)
            points.push_back(point);
    }
    const YString label = YString::fromUcs4(points.data(), int(points.size()));
    const YByteArray code = YUrl::toPunycode(label);
    ASSERT_TRUE(code.startsWith("xn--"));
    EXPECT_EQ(YUrl::fromPunycode(code), label);
}

TEST(DomainNames, ToAcePreparesEachLabel)
{
    // The rows cover the steps of preparation: other full stops become ".", soft hyphens and the
    // like vanish, letters are folded and composed. A label that breaks the rules for
    // right-to-left text comes out empty while its neighbours stay, as in "a..com", where a Hebrew
    // label holds a Latin letter or ends in a digit.
    const Case cases[] = {
        {u"B\u00dccher.Example"_y, "xn--bcher-kva.example"},
        {u"bu\u0308cher\u3002a\uFF0Eb\uFF61"_y, "xn--bcher-kva.a.b."},
        {u"stra\u00ad\u00dfe"_y, "strasse"},
        {u"\u2121\u33C6"_y, "xn--telckg-se3c"},
        // Mapped by table B.2 and folded by form KC, as other IDNA encoders do.
        {u"\uff21\uff22\uff23.\ufb01x.\u216bx.\u3392.\u24b6b"_y, "abc.fix.xiix.mhz.ab"},
        {u"\u03a3\u03af\u03c3\u03c5\u03c6\u03bf\u03c2"_y, "xn--kxa6akbbkh"},
        {u"\u0130stanbul.\u01f0.\u0390.\u1fb7"_y, "xn--istanbul-o0e.xn--ska.xn--owa.xn--uxa344l"},
        {u"\u01c5a.\u1e9b\u0323.A\u030a.\u00bd.\u0149"_y,
         "xn--da-2va.xn--1ig.xn--5ca.xn--12-c6t.xn--n-y6a"},
        {u"\u0143\u037a.\u03b0.\u1e96.\u1f56"_y, "xn-- -hla20q.xn--lxa.xn--ckg.xn--tpg"},
        {u"foo\u00ad\u034f\u1806\u180bbar\u200b\u2060baz\ufe00\ufe08\ufe0f\ufeff"_y, "foobarbaz"},
        {u"X\u00ad\u00df\u0130\u2121j\u030c\u00a0\u00aa\u03b0\u2000"_y,
         "xn--xssitel a -4kd854a7wc"},
        {u"X\u00df\u3316\u0130\u2121\u249f\u3300"_y, "xn--xssitel(d)-q2f0221l3da7pja7l5kng9a0zma"},
        {u"a\u2028\uE000b"_y, "ab"},
        {u"\u05d0\u05d1.com"_y, "xn--4dbc.com"},
        {u"a.\u05d0b\u05d1.com"_y, "a..com"},
        {u"a.\u05d01.com"_y, "a..com"},
    };
    for (const auto &[domain, ace] : cases)
        EXPECT_EQ(YUrl::toAce(domain), ace);
}

TEST(DomainNames, ToAceAgreesWithPythonOnNamesFromEveryPlane)
{
    for (const auto &[domain, ace] : IdnaCases) {
        // The cast relies on char32_t and uint having the same size. The length is passed along
        // because a view need not end in a null character.
        const YString name =
            YString::fromUcs4(reinterpret_cast<const uint *>(domain.data()), int(domain.size()));
        EXPECT_EQ(YUrl::toAce(name), ace) << testing::PrintToString(name);
        // Under the whitelist, each label is shown decoded, and encodes back to itself.
        const YByteArray whitelisted = ace + YByteArray(".de");
        // The ending "de" is on the built-in whitelist, without which fromAce would leave the
        // labels encoded and the check would prove nothing.
        EXPECT_EQ(YUrl::toAce(YUrl::fromAce(whitelisted)), whitelisted);
    }
}

TEST(DomainNames, KeepWholeCodePointsAndRemoveLoneSurrogates)
{
    // In the last row the first surrogate has no partner, since the next unit opens a pair of its
    // own. It goes, and so do the private character, the tag character and the surrogate at the
    // end.
    const Case cases[] = {
        {u"a\U0001F4A9b.de"_y, "xn--ab-8t72a.de"},
        // Folded to another plane, and from one to ASCII.
        {u"\U00010400.\U0001D400b"_y, "xn--hj8c.ab"},
        {u"a\xD800\U000F0000\U000E0041b\xDC00"_y, "ab"},
    };
    for (const auto &[domain, ace] : cases)
        EXPECT_EQ(YUrl::toAce(domain), ace);
    EXPECT_EQ(YUrl::fromAce("xn--ab-8t72a.de"), u"a\U0001F4A9b.de"_y);
    EXPECT_EQ(YUrl(u"http://a\U0001F4A9b.de/"_y).host(), u"a\U0001F4A9b.de"_y);
}

TEST(DomainNames, UnicodeIsShownOnlyUnderTheWhitelist)
{
    EXPECT_EQ(YUrl::fromAce("Example.COM"), "example.com");
    // The "xn--" prefix and the top-level domain are matched in either case.
    EXPECT_EQ(YUrl::fromAce("XN--bcher-kva.DE"), u"b\u00fccher.de"_y);
    EXPECT_EQ(YUrl::fromAce("xn--bcher-kva.com"), "xn--bcher-kva.com");
    EXPECT_EQ(YUrl(u"x://bu\u0308\u00adcher.com"_y).host(), "xn--bcher-kva.com");
    // The encoded text holds the ASCII form even for a whitelisted domain, whose host() shows
    // Unicode.
    EXPECT_EQ(YUrl(u"x://b\u00fccher.de"_y).toEncoded(), "x://xn--bcher-kva.de");

    const YStringList builtIn = YUrl::idnWhitelist();
    EXPECT_EQ(builtIn.size(), 28);
    // The new list replaces the old one instead of adding to it, so "de" is no longer shown
    // decoded below.
    YUrl::setIdnWhitelist(YStringList("com"));
    EXPECT_EQ(YUrl::idnWhitelist().join(" "), "com");
    EXPECT_EQ(YUrl::fromAce("xn--bcher-kva.com"), u"b\u00fccher.com"_y);
    EXPECT_EQ(YUrl::fromAce("xn--bcher-kva.de"), "xn--bcher-kva.de");
    // Other tests here count on "de" being listed. The checks above are EXPECT and not ASSERT, so
    // a failure among them does not skip this line.
    YUrl::setIdnWhitelist(builtIn);
}

TEST(DomainNames, TheDisplayFormSplitsAtEveryLabelSeparator)
{
    // If a separator were missed, the top-level domain would not be recognised and the whitelist
    // would give the wrong answer: with U+3002 before "com" the name must turn to ASCII, before
    // "de" it must not.
    const Case cases[] = {
        {u"b\u00fccher\u3002de"_y, "b\u00fccher.de"},
        {u"\u00e4.\u00fc\u3002de"_y, "\u00e4.\u00fc.de"},
        {u"b\u00fccher\uFF0Ede"_y, "b\u00fccher.de"},
        {u"B\u00fccher\uFF61DE"_y, "b\u00fccher.de"},
        {u"b\u00fccher\u3002com"_y, "xn--bcher-kva.com"},
        {u"a\u3002b"_y, "a.b"},
    };
    for (const auto &[domain, shown] : cases)
        EXPECT_EQ(YUrl("x://" + domain).host(), YString::fromUtf8(shown));

    // A name shows, encodes and compares alike whichever separators it has.
    const YString Labels[] = {"a", u"b\u00fccher"_y, u"\u00e4"_y, "xn--tda", "1"};
    constexpr char16_t Separators[] = {u'.', u'\u3002', u'\uFF0E', u'\uFF61'};
    const YString TopLevel[] = {"de", "com", "org"};
    // The fixed seed makes a failing round repeat with the same standard library.
    std::mt19937 random(8);
    // Taking the array by reference keeps its length for std::size. The upper bound of the
    // distribution is inclusive, hence the minus one.
    const auto pick = [&](auto &choices) {
        return choices[std::uniform_int_distribution<std::size_t>(0,
                                                                  std::size(choices) - 1)(random)];
    };
    for (int round = 0; round < 300; ++round) {
        YString domain;
        YString dotted;
        for (int labels = std::uniform_int_distribution(1, 3)(random); labels > 0; --labels) {
            const YString label = pick(Labels);
            // Both names get the same label and differ in the separator alone.
            domain += label + YChar(pick(Separators));
            dotted += label + '.';
        }
        const YString topLevel = pick(TopLevel);
        const YUrl url("x://" + domain + topLevel);
        const YUrl plain("x://" + dotted + topLevel);
        EXPECT_EQ(url.host(), plain.host()) << domain;
        EXPECT_EQ(url.toEncoded(), plain.toEncoded()) << domain;
        EXPECT_TRUE(url == plain) << domain;
    }
}

// Showing such a label decoded would lead to another name. "xn--wca" decodes to U+00DC, which
// toAce folds to U+00FC and writes as "xn--tda".
TEST(DomainNames, ALabelThatDoesNotEncodeBackStaysEncoded)
{
    // Plain ASCII, a capital, a soft hyphen, a private character of another plane, a bad digit and
    // nothing at all.
    for (const char *domain :
         {"xn--bank-.de", "xn--wca.de", "xn--ab-5da.de", "xn--hn61f.de", "xn--a!.de", "xn--.de"})
        EXPECT_EQ(YUrl::fromAce(domain), domain);

    forEachMutation("xn--bcher-kva.xn--4dbcagdahymbxekheh6e0a7fei0b", 500, [](auto text) {
        // The mutated text goes through toAce first, so what is compared below is already in
        // prepared form, whatever the mutation did.
        const YByteArray domain = YUrl::toAce(YString::fromLatin1(text.data(), int(text.size())));
        EXPECT_EQ(YUrl::toAce(YUrl::fromAce(domain + ".de")), domain + ".de");
    });
}

} // namespace
} // namespace Tovrane::test
