#include "support/bytes.h"
#include "support/mutation.h"
#include "support/strings.h"

#include <tovrane/io/url.h>

namespace Tovrane::test {
namespace {

using Case = std::pair<YString, const char *>;

TEST(Punycode, CodesTheSamplesOfRfc3492)
{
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
    };
    for (const auto &[label, code] : cases) {
        EXPECT_EQ(YUrl::toPunycode(label), code);
        EXPECT_EQ(YUrl::fromPunycode(code), label);
    }
}

TEST(Punycode, KeepsAsciiAndWholeCodePoints)
{
    EXPECT_EQ(YUrl::toPunycode("Abc"), "Abc");
    EXPECT_EQ(YUrl::fromPunycode("Abc"), "Abc");
    EXPECT_EQ(YUrl::fromPunycode("xn--bcher-KVA"), u"b\u00fccher"_y);
    EXPECT_EQ(YUrl::toPunycode(u"\U0001F4A9"_y), "xn--ls8h");
    EXPECT_EQ(YUrl::fromPunycode("xn--ls8h"), u"\U0001F4A9"_y);
}

TEST(Punycode, FailsOnBadDigitsAndOverflow)
{
    for (const char *code : {"xn--bcher-k!a", "xn--999999999999a", "xn--99999a"}) {
        const YString label = YUrl::fromPunycode(code);
        EXPECT_TRUE(label.isEmpty() && !label.isNull()) << code;
    }
    EXPECT_TRUE(YUrl::toPunycode(YString(3000, u'a') + u"\U0010FFFF"_y).isEmpty());
}

TEST(DomainNames, ToAcePreparesEachLabel)
{
    const Case cases[] = {
        {u"B\u00dccher.Example"_y, "xn--bcher-kva.example"},
        {u"bu\u0308cher\u3002a\uFF0Eb\uFF61"_y, "xn--bcher-kva.a.b."},
        {u"stra\u00ad\u00dfe"_y, "strasse"},
        {u"\u2121\u33C6"_y, "xn--telckg-se3c"},
        {u"a\u2028\uE000b"_y, "ab"},
        {u"\u05d0\u05d1.com"_y, "xn--4dbc.com"},
        {u"a.\u05d0b\u05d1.com"_y, "a..com"},
        {u"a.\u05d01.com"_y, "a..com"},
    };
    for (const auto &[domain, ace] : cases)
        EXPECT_EQ(YUrl::toAce(domain), ace);
}

TEST(DomainNames, UnicodeIsShownOnlyUnderTheWhitelist)
{
    EXPECT_EQ(YUrl::fromAce("Example.COM"), "example.com");
    EXPECT_EQ(YUrl::fromAce("XN--bcher-kva.DE"), u"b\u00fccher.de"_y);
    EXPECT_EQ(YUrl::fromAce("xn--bcher-kva.com"), "xn--bcher-kva.com");
    EXPECT_EQ(YUrl(u"x://bu\u0308\u00adcher.com"_y).host(), "xn--bcher-kva.com");
    EXPECT_EQ(YUrl(u"x://b\u00fccher.de"_y).toEncoded(), "x://xn--bcher-kva.de");

    const YStringList builtIn = YUrl::idnWhitelist();
    EXPECT_EQ(builtIn.size(), 28);
    YUrl::setIdnWhitelist(YStringList("com"));
    EXPECT_EQ(YUrl::idnWhitelist().join(" "), "com");
    EXPECT_EQ(YUrl::fromAce("xn--bcher-kva.com"), u"b\u00fccher.com"_y);
    EXPECT_EQ(YUrl::fromAce("xn--bcher-kva.de"), "xn--bcher-kva.de");
    YUrl::setIdnWhitelist(builtIn);
}

TEST(DomainNames, ALabelThatDoesNotEncodeBackStaysEncoded)
{
    // Plain ASCII, a capital, a soft hyphen, another plane, a bad digit and nothing at all.
    for (const char *domain :
         {"xn--bank-.de", "xn--wca.de", "xn--ab-5da.de", "xn--ls8h.de", "xn--a!.de", "xn--.de"})
        EXPECT_EQ(YUrl::fromAce(domain), domain);

    forEachMutation("xn--bcher-kva.xn--4dbcagdahymbxekheh6e0a7fei0b", 500, [](auto text) {
        const YByteArray domain = YUrl::toAce(YString::fromLatin1(text.data(), int(text.size())));
        EXPECT_EQ(YUrl::toAce(YUrl::fromAce(domain + ".de")), domain + ".de");
    });
}

} // namespace
} // namespace Tovrane::test
