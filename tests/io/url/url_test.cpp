/*
 * Checks YUrl as a whole: parsing in strict and tolerant mode, the setters, comparison, the two
 * text forms, and streams and variants. Most tests parse a text, write it with toEncoded or
 * toString and compare the result with a table. The later ones build URLs from seeded random parts
 * or mutated samples and demand that the written text reads back with the same parts. Many cases
 * turn on the borders between the parts, where a misplaced colon, slash or bracket would move text
 * from one part to another.
 */
#include "support/bytes.h"
#include "support/messages.h"
#include "support/mutation.h"
#include "support/strings.h"

#include <tovrane/io/data_stream.h>
#include <tovrane/io/debug.h>
#include <tovrane/io/url.h>
#include <tovrane/object/meta_type.h>
#include <tovrane/object/variant.h>

#include <random>

namespace Tovrane::test {
namespace {

using Case = std::pair<const char *, const char *>;

YUrl strict(const YByteArray &text)
{
    return YUrl::fromEncoded(text, YUrl::Strict);
}

TEST(Url, SplitsIntoDecodedAndEncodedParts)
{
    // The last colon before the "@" separates the password, so the user name is "u:v@" and the
    // password "w ". The parser also takes a port above 65535, which setPort refuses.
    const YUrl url = strict("X+y://u:v%40:w%20@Ex%41mple.COM:99999/a%2Fb/%C3%A9?k=%20?#f%21#");
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "X+y");
    EXPECT_EQ(url.userName(), "u:v@");
    EXPECT_EQ(url.encodedPassword(), "w%20");
    EXPECT_EQ(url.authority(), "u:v@:w @example.com:99999");
    EXPECT_EQ(url.port(), 99999);
    EXPECT_EQ(url.path(), u"/a/b/\u00e9"_y);
    EXPECT_EQ(url.encodedPath(), "/a%2Fb/%C3%A9");
    EXPECT_EQ(url.query(), "k=%20?");
    EXPECT_EQ(url.fragment(), "f!#");
    // Unlike authority(), toString() escapes the ":" and "@" of the user name, as the text could
    // not be split in the same places otherwise.
    EXPECT_EQ(url.toString(), u"X+y://u%3Av%40:w @example.com:99999/a/b/\u00e9?k= ?#f!#"_y);
    EXPECT_EQ(strict("c:/x").scheme(), "c");
    // A scheme cannot begin with a digit, so this text is a relative path.
    EXPECT_TRUE(YUrl::isRelativeUrl("1c:/x"));
    // A colon without digits means no port, and port() then returns the default it is given.
    EXPECT_EQ(strict("x://h:/").port(80), 80);
}

TEST(Url, ValidTextIsWrittenBackAsItCame)
{
    // Among these are the largest port an int holds, an empty query followed by an empty fragment,
    // and an address where "::" stands for a single group.
    for (const char *text :
         {"ftp://ftp.is.co.za/rfc/rfc1808.txt", "ldap://[2001:db8::7]/c=GB?objectClass?one",
          "mailto:John.Doe@example.com", "tel:+1-816-555-1212", "telnet://192.0.2.16:80/",
          "urn:oasis:names:xml:4.1.2", "file:///c:/x", "x://h?#", "//h", "x:////not/a/host",
          "x://[::]", "x://[1:2:3:4:5:6:7:8]", "x://[1:2:3:4:5:6:7::]", "x://[::ffff:1.2.3.4]:1",
          "x://[1:2:3:4:5:6:0.0.0.255]", "x://[v1f.a:b]", "x://h:2147483647"}) {
        EXPECT_TRUE(strict(text).isValid()) << text;
        EXPECT_EQ(strict(text).toEncoded(), text);
    }
}

TEST(Url, TakesTheTextFormsOfIpv6AddressesInEitherCase)
{
    for (const char *address :
         {"2001:DB8:0:0:8:800:200C:417A", "FF01::101", "0:0:0:0:0:0:0:1",
          "::", "0:0:0:0:0:0:13.1.68.3", "::FFFF:129.144.52.38",
          "2001:0DB8:0000:CD30:0000:0000:0000:0000", "2001:0DB8::CD30:0:0:0:0",
          "2001:0DB8:0:CD30::", "::2:3:4:5:6:7:8", "1:2:3:4:5:6::8"}) {
        const YUrl url = strict(YByteArray("x://[") + address + "]");
        EXPECT_TRUE(url.isValid()) << address;
        // The address is put in lower case but neither shortened nor filled up: leading zeros and
        // the place of "::" remain.
        EXPECT_EQ(url.toEncoded(), "x://[" + YByteArray(address).toLower() + "]");
    }
    // "::" must stand for at least one group, so eight groups beside it are too many. A dotted
    // part counts as two groups, which makes nine in the second address.
    for (const char *address : {"::1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7:1.2.3.4", "::1%25eth0",
                                "2001:db8::/32", "::1.2.3", "::1.2.3.4.5", "g::"})
        EXPECT_FALSE(strict(YByteArray("x://[") + address + "]").isValid()) << address;
}

TEST(Url, RejectsMalformedText)
{
    // The port 4294967376 is 2^32 + 80 and would pass for 80 if it wrapped at 32 bits.
    for (const char *text :
         {"x://h/%4", "x://h:8o", "x://h:4294967376", "x://a@b@c", "x://[::1", "x://[::1]x",
          "x://[]", "x://[1:2:3:4:5:6:7]", "x://[1:2:3:4:5:6:7:8:9]", "x://[1:2:3:4::5:6:7:8]",
          "x://[1::2::3]", "x://[:::1]", "x://[1::2:]", "x://[12345::]", "x://[::1.2.3.256]",
          "x://[::1.2.3.04]", "x://[1.2.3.4::]", "x://[v.a]", "x://[v1.]"}) {
        EXPECT_FALSE(strict(text).isValid()) << text;
        // No host may be read from a text that was refused, even where its beginning looks
        // complete.
        EXPECT_TRUE(strict(text).host().isEmpty()) << text;
    }
    EXPECT_FALSE(strict(YByteArray("x://h\0/", 7)).isValid());
}

TEST(Url, ExplainsWhyItIsInvalid)
{
    const Case cases[] = {
        {"", R"(Invalid URL "": empty)"},
        {"x://h/a b",
         R"(Invalid URL "x://h/a b": error at position 7: expected end of URL, but found ' ')"},
        {"<ab", R"(Invalid URL "<ab": ab: expected end of URL, but found '<')"},
        {"http:/p", R"(Invalid URL "http:/p": the host is empty, but not the path)"},
        {"mailto://h",
         R"(Invalid URL "mailto://h": expected empty host, username,port and password)"},
        {"x://h#f ignored", ""},
    };
    for (const auto &[text, error] : cases) {
        const YUrl url = strict(text);
        EXPECT_EQ(url.isValid(), *error == '\0') << text;
        EXPECT_EQ(url.errorString(), error);
    }
}

TEST(Url, TolerantModeEscapesWhatTheGrammarForbids)
{
    // A "%" without two hex digits behind it becomes "%25". In "%%41%4" this holds for the first
    // and the last, while "%41" is left as it is. Brackets survive around an address and are
    // escaped elsewhere.
    const Case encoded[] = {
        {"x://h/%%41%4", "x://h/%25%41%254"},
        {"x://[::1]/[a b]\xE9\n{|}", "x://[::1]/%5Ba%20b%5D%E9%0A%7B%7C%7D"},
        {"x://[::1]", "x://[::1]"},
        {"x://[::1]?[", "x://[::1]?%5B"},
        {"[", "%5B"},
    };
    for (const auto &[text, expected] : encoded)
        EXPECT_EQ(YUrl::fromEncoded(text).toEncoded(), expected);

    // In a YString "%" is plain text, so "%41" becomes "%2541" in both modes. Tolerant mode makes
    // an exception for "%20", which it takes for a blank that is already encoded.
    const YString text = u"x://[::1]/\u00e9 %20%41"_y;
    EXPECT_EQ(YUrl(text + "[]").toEncoded(), "x://[::1]/%C3%A9%20%20%2541%5B%5D");
    EXPECT_EQ(YUrl(text, YUrl::Strict).toEncoded(), "x://[::1]/%C3%A9%20%2520%2541");
    EXPECT_FALSE(YUrl(text + "[]", YUrl::Strict).isValid());
}

TEST(Url, OptionsLeavePartsOut)
{
    const YUrl url("x://u:p@h:1/d//?q#f");
    // Nothing in this URL needs escaping, so one column serves for both text forms.
    // StripTrailingSlashes takes away the whole run of slashes, not just one.
    const std::pair<YUrl::FormattingOptions, const char *> cases[] = {
        {YUrl::RemoveScheme, "//u:p@h:1/d//?q#f"},
        {YUrl::RemovePassword, "x://u@h:1/d//?q#f"},
        {YUrl::RemoveUserInfo | YUrl::RemovePort, "x://h/d//?q#f"},
        {YUrl::RemoveAuthority, "x:/d//?q#f"},
        {YUrl::RemovePath | YUrl::RemoveQuery, "x://u:p@h:1#f"},
        {YUrl::StripTrailingSlashes | YUrl::RemoveFragment, "x://u:p@h:1/d?q"},
    };
    for (const auto &[options, expected] : cases) {
        EXPECT_EQ(url.toEncoded(options), expected);
        EXPECT_EQ(url.toString(options), expected);
    }
}

TEST(Url, SettersEncodeAndLeaveCopiesAlone)
{
    // With the scheme "http" a path needs a host, so the URL is invalid until setHost is called on
    // the copy.
    const YUrl original("http:/p");
    EXPECT_FALSE(original.isValid());
    YUrl url = original;
    url.setHost("H");
    // Blanks around the text are dropped. The first colon separates here, not the last as in a
    // parsed text, so the user name is "u@" and the password "v:w".
    url.setUserInfo(" u@:v:w ");
    url.setPath("a b?");
    // An empty query is still a query and writes its "?". A null one, as set further down, removes
    // it.
    url.setEncodedQuery("");
    url.setFragment("#");
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.toEncoded(), "http://u%40:v%3Aw@h/a%20b%3F?#%23");
    url.setEncodedPath("/%41");
    url.setQuery(YString());
    url.setEncodedFragment({});
    EXPECT_EQ(url.toString(YUrl::RemoveUserInfo), "http://h/A");
    EXPECT_EQ(original.toEncoded(), "http:/p");

    MessageCatcher catcher;
    url.setPort(65535);
    EXPECT_TRUE(url.hasPort());
    // A port out of range leaves the URL without one and prints a warning, which the catcher above
    // must already be there to collect.
    url.setPort(65536);
    EXPECT_FALSE(url.hasPort());
    EXPECT_EQ(catcher.take(), Messages{"YUrl::setPort: Out of range"});
    url.clear();
    EXPECT_TRUE(url.isEmpty());
}

TEST(Url, SetAuthorityTakesAPortOnlyFromDigits)
{
    // Without an "@" the old user name and password stay, with one both are replaced. The old port
    // is dropped unless the text names a new one, and an empty text changes nothing.
    const Case cases[] = {
        {"h:80", "x://a:b@h:80"},        {"u:p@host1", "x://u:p@host1"},
        {"u@ 1.2.3.4", "x://u@1.2.3.4"}, {"[::1]:8", "x://a:b@[::1]:8"},
        {"[::1]", "x://a:b@[::1]"},      {"h:", "x://a:b@h"},
        {"", "x://a:b@old:1"},
    };
    for (const auto &[authority, expected] : cases) {
        YUrl url("x://a:b@old:1");
        url.setAuthority(authority);
        EXPECT_EQ(url.toEncoded(), expected);
    }
    // Instead of keeping the old port or a part of the number, a bad port reads as -1 and makes
    // the URL invalid.
    for (const char *authority : {"h:x1", "h:-1", "h:4294967376"}) {
        YUrl url;
        url.setAuthority(authority);
        EXPECT_EQ(url.port(), -1);
        EXPECT_FALSE(url.isValid()) << authority;
    }
}

TEST(Url, AHostCannotChangeTheStructure)
{
    // Delimiters inside a host are written escaped, also those that appear only when the name is
    // prepared: the bytes EF BC 8F are U+FF0F, which folds to "/". "%2541" is decoded once, to
    // "%41", and not again to "A". An address in escaped brackets stays a name.
    const Case parsed[] = {
        {"x://a%2Fb/", "x://a%2Fb/"},         {"x://a%0D%0Ab", "x://a%0D%0Ab"},
        {"x://a%EF%BC%8Fb.c", "x://a%2Fb.c"}, {"x://a%40b%3A1", "x://a%40b%3A1"},
        {"x://a%2541", "x://a%2541"},         {"x://%5B%3A%3A1%5D", "x://%5B%3A%3A1%5D"},
    };
    for (const auto &[text, expected] : parsed)
        EXPECT_EQ(strict(text).toEncoded(), expected);
    EXPECT_EQ(strict("x://a%0D%0Ab").encodedHost(), "a%0D%0Ab");

    YUrl url;
    // setHost takes an address with or without brackets. host() gives it without them, the encoded
    // text with them.
    for (const char *host : {"::1", "[::1]"}) {
        url.setHost(host);
        EXPECT_EQ(url.host(), "::1");
        EXPECT_EQ(url.toEncoded(), "//[::1]");
    }
    url.setHost("[::1]/[x]");
    EXPECT_FALSE(url.isValid());
}

TEST(Url, ComparesNormalizedForms)
{
    // These pairs differ in the case of scheme or host, in escapes or in dot segments, none of
    // which counts for equality. In the query, the case of the hex digits is ignored as well.
    const Case equal[] = {{"X://H/%7e", "x://h/~"},
                          {"x://h/a%2Fb", "x://h/a/b"},
                          {"x://h/a/./../b", "x://h/b"},
                          {"x://%75:%70@h?%2F#%66", "x://u:p@h?%2f#f"},
                          {"eXAMPLE://a/./b/../b/%63/%7bfoo%7d", "example://a/b/c/%7Bfoo%7D"}};
    for (const auto &[a, b] : equal)
        EXPECT_TRUE(strict(a) == strict(b)) << a;
    // Here the differences do count: dot segments in a relative path, an escaped letter in the
    // query, the case of a path, and an empty fragment against none.
    const Case ordered[] = {{"a/../b", "b"}, {"x:?%61", "x:?a"}, {"x:/A", "x:/a"}, {"x:", "x:#"}};
    for (const auto &[a, b] : ordered)
        EXPECT_TRUE(strict(a) != strict(b) && strict(a) < strict(b) && !(strict(b) < strict(a)))
            << a;
}

TEST(Url, PercentFunctionsKeepNullApartFromEmpty)
{
    // The second argument lists characters to leave alone and the third characters to escape
    // although they need not be, so "/" stays and "b" becomes "%62".
    EXPECT_EQ(YUrl::toPercentEncoding(u"a/b \u00e9"_y, "/", "b"), "a/%62%20%C3%A9");
    EXPECT_TRUE(YUrl::toPercentEncoding(YString()).isNull());
    EXPECT_FALSE(YUrl::toPercentEncoding("").isNull());
    EXPECT_TRUE(YUrl::fromPercentEncoding({}).isNull());
    EXPECT_FALSE(YUrl::fromPercentEncoding("").isNull());
    // The string holds a null character in its middle, which encode and decode, both working in
    // place, must carry through.
    YString text = u"\u00e9\0/"_y;
    YUrl::encode(text);
    EXPECT_EQ(text, "%C3%A9%00%2F");
    YUrl::decode(text);
    EXPECT_EQ(text, u"\u00e9\0/"_y);
}

TEST(Url, TravelsThroughStreamsAndVariants)
{
    const YUrl url("x://h/a b");
    YByteArray bytes;
    YDataStream out(&bytes, YIODevice::WriteOnly);
    out << YUrl();
    EXPECT_TRUE(YMetaType::save(out, YMetaType::type("YUrl"), &url));
    // Four ff bytes in place of a length mark the null array of the empty URL. The second URL has
    // the length 0b, the 11 bytes of its encoded text.
    EXPECT_EQ(bytes, YByteArray::fromHex("ffffffff0000000b") + "x://h/a%20b");
    // The target starts with a value, so reading a null URL has to clear it and not merely leave
    // it alone.
    YUrl first = url;
    YUrl second;
    YDataStream in(bytes);
    in >> first >> second;
    EXPECT_TRUE(first == YUrl() && second == url);

    EXPECT_TRUE(YVariant(url).toUrl() == url);
    EXPECT_TRUE(YVariant(url) == YVariant(YUrl("X://H/a b")));
    // A variant that holds a string is not turned into a URL.
    EXPECT_TRUE(YVariant("x://h").toUrl().isEmpty());

    YString printed;
    YDebug(&printed) << url;
    EXPECT_EQ(printed.simplified(), R"(YUrl( "x://h/a b" ))");
}

TEST(Url, ColonsInTheUserInformationKeepTheirPlace)
{
    // The last colon separates an empty password, so the one between "user" and "pw" belongs to
    // the name. It is written as "%3A", and the empty password is left out with its colon.
    const YUrl parsed = strict("x://user:pw:@h/");
    EXPECT_EQ(parsed.userName(), "user:pw");
    EXPECT_EQ(parsed.encodedUserName(), "user%3Apw");
    EXPECT_EQ(parsed.toEncoded(), "x://user%3Apw@h/");
    EXPECT_TRUE(parsed == strict("x://user%3apw@h/"));

    YUrl url("x://h");
    url.setEncodedUserName("a:b");
    url.setPassword("c:d");
    EXPECT_EQ(url.toEncoded(), "x://a%3Ab:c%3Ad@h");
    EXPECT_EQ(url.toString(), "x://a%3Ab:c%3Ad@h");
    EXPECT_EQ(YUrl(url.toString()).password(), "c:d");
    // userInfo() joins the decoded parts without escapes, so it cannot tell which colon separates.
    // The text of toString() can, as the line above shows.
    EXPECT_EQ(url.userInfo(), "a:b:c:d");
    url.setEncodedPassword("e:f");
    EXPECT_EQ(url.encodedPassword(), "e%3Af");
    EXPECT_EQ(url.password(), "e:f");
}

TEST(Url, APasswordMayFollowAnEmptyUserName)
{
    const YUrl parsed = strict("http://:pw@h/p");
    EXPECT_EQ(parsed.toEncoded(), "http://:pw@h/p");
    EXPECT_TRUE(parsed != strict("http://h/p"));

    YUrl url("x://h");
    // The user name is still empty here. The ":" and "@" must be written with the password, and
    // must both go when it is left out.
    url.setPassword("pw");
    for (const auto &[options, expected] :
         {std::pair<YUrl::FormattingOptions, const char *>{{}, "x://:pw@h"},
          {YUrl::RemovePassword, "x://h"}}) {
        EXPECT_EQ(url.toEncoded(options), expected);
        EXPECT_EQ(YUrl(url.toString(options)).toEncoded(), expected);
    }
}

/// Returns `size` characters of `set`, or of all ASCII when it is empty.
YString randomText(std::mt19937 &random, int size, std::string_view set = {})
{
    // Both bounds are inclusive: 127 takes in all of ASCII with its control characters and the
    // null character.
    std::uniform_int_distribution<std::size_t> index(0, set.empty() ? 127 : set.size() - 1);
    YString text;
    // The cast to uchar keeps a byte such as E9 from being sign-extended, so that it becomes
    // U+00E9.
    while (text.size() < size)
        text += YChar(ushort(set.empty() ? index(random) : uchar(set[index(random)])));
    return text;
}

TEST(Url, PartsReadBackFromTheirEncodedText)
{
    // These characters come back from a host unchanged. Capitals are missing because the host is
    // put in lower case.
    constexpr std::string_view HostChars = "abcxyz019-._~!$&'()*+,;=";
    // The colon is listed four times so that texts with several of them come up often.
    constexpr const char *UserInfoPieces[] = {"a", "Z", "9", "-", ".",   "_",   "~",   "!",     "$",
                                              "&", "'", "(", ")", "*",   "+",   ",",   ";",     "=",
                                              ":", ":", ":", ":", "%3A", "%40", "%25", "%C3%A9"};
    std::mt19937 random(7);
    const auto size = [&](int least, int most) {
        return std::uniform_int_distribution(least, most)(random);
    };
    for (int round = 0; round < 2000; ++round) {
        YUrl url;
        // The fixed "s" provides the letter a scheme must begin with, since a digit or sign may be
        // drawn first.
        url.setScheme("s" + randomText(random, size(0, 3), "az09+-."));
        url.setUserName(randomText(random, size(0, 8)));
        url.setPassword(randomText(random, size(0, 8)));
        url.setHost(randomText(random, size(1, 8), HostChars));
        // The value -1 stands for no port, which setPort accepts without complaint.
        url.setPort(size(-1, 65535));
        // Behind a host the path needs its slash, or the path read back would differ by one.
        url.setPath('/' + randomText(random, size(0, 12)));
        url.setEncodedQuery(YUrl::toPercentEncoding(randomText(random, size(0, 8)), "=&/?:@"));
        url.setFragment(randomText(random, size(0, 8)));

        const YUrl again = strict(url.toEncoded());
        ASSERT_TRUE(again.isValid()) << url.toEncoded().constData();
        // Calling the getters through member pointers compares the decoded parts one by one, so a
        // failure names the part that moved.
        for (const auto part : {&YUrl::scheme, &YUrl::userName, &YUrl::password, &YUrl::host,
                                &YUrl::path, &YUrl::query, &YUrl::fragment})
            EXPECT_EQ((again.*part)(), (url.*part)()) << url.toEncoded().constData();
        EXPECT_EQ(again.port(), url.port());
        EXPECT_TRUE(again == url);

        // What the parser takes for user name and password stays theirs, however many colons.
        YByteArray userInfo;
        for (int pieces = size(0, 12); pieces > 0; --pieces)
            userInfo += UserInfoPieces[size(0, int(std::size(UserInfoPieces)) - 1)];
        // The pieces may hold several colons, so the first parse settles what is name and what is
        // password, and the second must agree with it.
        const YUrl fromText = strict("x://" + userInfo + "@h");
        const YUrl reread = strict(fromText.toEncoded());
        EXPECT_EQ(reread.userName(), fromText.userName()) << userInfo.constData();
        EXPECT_EQ(reread.password(), fromText.password()) << userInfo.constData();

        // So do the user name and password of the display text, whatever they hold.
        constexpr std::string_view UserChars = ":::@/?#[]%%3Aa \xE9";
        // The known path "/p" serves as a marker: if a "/", "?" or "#" from the user name or
        // password ended the authority early, the path would change.
        YUrl shown("x://h/p");
        shown.setUserName(randomText(random, size(0, 8), UserChars));
        shown.setPassword(randomText(random, size(0, 8), UserChars));
        for (const YUrl &again : {YUrl(shown.toString()), YUrl::fromEncoded(shown.toEncoded())}) {
            EXPECT_EQ(again.userName(), shown.userName()) << shown.toString();
            EXPECT_EQ(again.password(), shown.password()) << shown.toString();
            EXPECT_EQ(again.path(), "/p") << shown.toString();
        }
    }
}

TEST(Url, TolerantModeEndsTheHostAtItsFirstDelimiter)
{
    // Brackets behind the host, in a query or fragment that follows without a path, must be
    // escaped and not be taken for those of an address.
    const Case cases[] = {
        {"x://h?a[b]#f", "x://h?a%5Bb%5D#f"},
        {"http://h?q=[1]#top", "http://h?q=%5B1%5D#top"},
        {"http://u@h?[#]", "http://u@h?%5B#%5D"},
        {"x://[::1]#[?/]", "x://[::1]#%5B?/%5D"},
    };
    for (const auto &[text, expected] : cases) {
        EXPECT_EQ(YUrl::fromEncoded(text).toEncoded(), expected);
        EXPECT_EQ(YUrl(text).toEncoded(), expected);
    }

    // Without a path, whatever the query and fragment hold, the host stays what it was.
    std::mt19937 random(5);
    const auto size = [&](int least, int most) {
        return std::uniform_int_distribution(least, most)(random);
    };
    // About one round in five uses an address, whose own brackets must stay while those in the
    // query and fragment are escaped.
    for (int round = 0; round < 500; ++round) {
        const YString host = size(0, 4) == 0 ? "[::1]" : randomText(random, size(1, 5), "az09-.");
        // The set has no "#", since that would begin the fragment and spoil the comparison below.
        // The fragment itself may hold one.
        const YString query = randomText(random, size(0, 6), "ab[]/?:@");
        const YString fragment = randomText(random, size(0, 6), "ab[]/?#:@");
        const bool withQuery = size(0, 2) > 0;
        const bool withFragment = size(0, 2) > 0;
        const YString text = "x://" + host + (withQuery ? '?' + query : YString())
                             + (withFragment ? '#' + fragment : YString());
        for (const YUrl &url : {YUrl::fromEncoded(text.toLatin1()), YUrl(text)}) {
            ASSERT_TRUE(url.isValid()) << text;
            EXPECT_EQ(url.toEncoded(YUrl::RemoveQuery | YUrl::RemoveFragment), "x://" + host);
            EXPECT_EQ(url.hasQuery(), withQuery);
            EXPECT_EQ(url.hasFragment(), withFragment);
            EXPECT_EQ(YUrl::fromPercentEncoding(url.encodedQuery()), withQuery ? query : "");
            EXPECT_EQ(url.fragment(), withFragment ? fragment : "") << text;
        }
    }
}

TEST(Url, TwoSlashesOpenAnAuthorityOnlyBehindTheSchemeOrAtTheStart)
{
    // "//" within a path, query or fragment opens nothing, so the brackets behind it are escaped
    // and the host stays empty. "1x" is no scheme because of its digit, which makes the whole last
    // text a path.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        // text, its encoded form, its path
        {"x:?[a]#[b]//c", "x:?%5Ba%5D#%5Bb%5D//c", ""},
        {"x:/p?q=[1]#a//b", "x:/p?q=%5B1%5D#a//b", "/p"},
        {"x:p[1]//q", "x:p%5B1%5D//q", "p[1]//q"},
        {"/p//[q]", "/p//%5Bq%5D", "/p//[q]"},
        {"x:/p//[1]", "x:/p//%5B1%5D", "/p//[1]"},
        {"x:?a//[b]", "x:?a//%5Bb%5D", ""},
        {"x:#a//[b]", "x:#a//%5Bb%5D", ""},
        {"1x://[::1]/[a]", "1x://%5B::1%5D/%5Ba%5D", "1x://[::1]/[a]"},
    };
    for (const auto &[text, encoded, path] : cases) {
        for (const YUrl &url : {YUrl(text), YUrl::fromEncoded(text)}) {
            EXPECT_TRUE(url.isValid()) << text;
            EXPECT_EQ(url.toEncoded(), encoded) << text;
            EXPECT_EQ(url.host(), "") << text;
            EXPECT_EQ(url.path(), path) << text;
        }
    }
    EXPECT_EQ(YUrl::fromEncoded("x:#a//[b]").fragment(), "a//[b]");
    EXPECT_EQ(YUrl("//[::1]/[a]").host(), "::1");
    EXPECT_EQ(YUrl::fromEncoded("x+1.-://[::1]/[a]").host(), "::1");
}

TEST(Url, APathOfTwoSlashesIsNeverReadAsAnAuthority)
{
    const YUrl url = strict("s://h//x/y");
    // Written plainly, the path "//x/y" without its authority would make "x" a host. The "/." put
    // before it prevents that and vanishes when dot segments are removed.
    EXPECT_EQ(url.toEncoded(YUrl::RemoveAuthority), "s:/.//x/y");
    EXPECT_EQ(url.toString(YUrl::RemoveAuthority), "s:/.//x/y");
    EXPECT_EQ(url.toEncoded(YUrl::RemoveAuthority | YUrl::RemoveScheme), "/.//x/y");
    // Stripping the slashes leaves no path here, so no "/." is needed either.
    EXPECT_EQ(strict("s://h//").toEncoded(YUrl::RemoveAuthority | YUrl::StripTrailingSlashes),
              "s:");
    EXPECT_EQ(strict("s://h//x/").toEncoded(YUrl::RemoveAuthority | YUrl::StripTrailingSlashes),
              "s:/.//x");
    // An authority that may be written stays, even when it is empty.
    EXPECT_EQ(strict("s:////x").toEncoded(), "s:////x");
    // The port is gone but the authority is still written, if empty, and keeps the path apart from
    // it.
    EXPECT_EQ(strict("s://:1//x").toEncoded(YUrl::RemovePort), "s:////x");
    EXPECT_EQ(strict("file://h//x").toEncoded(YUrl::RemoveAuthority), "file:/.//x");

    // Without an authority, whatever the path, query and fragment hold, both texts read back as
    // the same URL with no host.
    std::mt19937 random(11);
    const auto size = [&](int least, int most) {
        return std::uniform_int_distribution(least, most)(random);
    };
    for (int round = 0; round < 1000; ++round) {
        YUrl url;
        if (size(0, 3) > 0)
            url.setScheme(size(0, 1) ? "z" : "file");
        url.setPath(randomText(random, size(0, 2), "/") + randomText(random, size(0, 8), "a/[]@:"));
        // A relative path without a slash could begin with something like "a:" and would be
        // written with "./" before it, so the path read back would not equal the one set.
        if (url.isRelative() && !url.path().startsWith(u'/'))
            url.setPath('/' + url.path());
        if (size(0, 1))
            url.setEncodedQuery(
                YUrl::toPercentEncoding(randomText(random, size(0, 6), "a/[]@?:"), "/?:@"));
        if (size(0, 1))
            url.setFragment(randomText(random, size(0, 6), "a/[]@?:"));
        // The copy with a host takes the other way to the same texts: its authority is left out
        // when writing, where above there was none to begin with.
        YUrl withHost = url;
        withHost.setHost("h");

        for (const YUrl &again : {YUrl(url.toString()), YUrl::fromEncoded(url.toEncoded())}) {
            ASSERT_TRUE(again.isValid()) << url.toString();
            for (const auto part :
                 {&YUrl::scheme, &YUrl::host, &YUrl::path, &YUrl::query, &YUrl::fragment})
                EXPECT_EQ((again.*part)(), (url.*part)()) << url.toString();
            EXPECT_TRUE(again == url) << url.toString();
        }
        const YUrl shown(withHost.toString(YUrl::RemoveAuthority));
        const YUrl encoded = YUrl::fromEncoded(withHost.toEncoded(YUrl::RemoveAuthority));
        for (const YUrl &again : {shown, encoded}) {
            ASSERT_TRUE(again.isValid()) << withHost.toString();
            EXPECT_EQ(again.host(), "") << withHost.toString();
            // The encoded text keeps the "/" that a relative path has behind a host.
            const YString path =
                again.path().startsWith("/.//") ? again.path().mid(2) : again.path();
            // mid(2) above has cut off the "/." put in while writing. A path set without a slash
            // may also come back with one, so both forms are accepted.
            EXPECT_TRUE(path == url.path() || path == '/' + url.path()) << withHost.toString();
            EXPECT_EQ(again.fragment(), url.fragment()) << withHost.toString();
        }
    }
}

TEST(Url, AFirstSegmentThatReadsAsASchemeStaysAPath)
{
    // Written as it is, "a:b/c" would read back with the scheme "a". The "./" before it avoids
    // this and becomes part of the path read back.
    YUrl relative;
    relative.setPath("a:b/c");
    const YUrl withScheme = strict("x:b:c");
    // The encoded text begins with "%", which no scheme can hold, so it needs no "./". The display
    // text decodes it to "A:b" and does.
    const YUrl escaped = YUrl::fromEncoded("%41:b");
    const std::tuple<YString, YString, const char *> cases[] = {
        // written, expected, expected path read back
        {YString::fromLatin1(relative.toEncoded()), "./a:b/c", "./a:b/c"},
        {relative.toString(), "./a:b/c", "./a:b/c"},
        {YString::fromLatin1(withScheme.toEncoded(YUrl::RemoveScheme)), "./b:c", "./b:c"},
        {withScheme.toString(YUrl::RemoveScheme), "./b:c", "./b:c"},
        {escaped.toString(), "./A:b", "./A:b"},
        {YString::fromLatin1(strict("x:1a:b").toEncoded(YUrl::RemoveScheme)), "1a:b", "1a:b"},
        {YString::fromLatin1(strict("x:/a:b").toEncoded(YUrl::RemoveScheme)), "/a:b", "/a:b"},
    };
    // What cannot be read as a scheme is written as it stands.
    EXPECT_EQ(escaped.toEncoded(), "%41:b");
    for (const auto &[written, expected, path] : cases) {
        EXPECT_EQ(written, expected);
        for (const YUrl &again : {YUrl(written), YUrl::fromEncoded(written.toLatin1())}) {
            EXPECT_TRUE(again.isValid() && again.isRelative()) << written;
            EXPECT_EQ(again.path(), path) << written;
        }
    }

    // Streamed and read back, the URL keeps having no scheme, and resolves as before.
    YByteArray bytes;
    // The writing stream is a temporary and is gone at the end of this statement, before the bytes
    // are read.
    YDataStream(&bytes, YIODevice::WriteOnly) << relative;
    YUrl read;
    YDataStream(bytes) >> read;
    EXPECT_TRUE(read.isRelative());
    const YUrl base = strict("s://h/d/e");
    // Resolving removes the "./" again, so the URL read back and the original lead to the same
    // place.
    EXPECT_EQ(base.resolved(read).toEncoded(), "s://h/d/a:b/c");
    EXPECT_EQ(base.resolved(read), base.resolved(relative));
}

TEST(Url, WhatIsValidEncodesToATextWithTheSameHost)
{
    // The hosts hold characters that preparation changes: a full-width slash that folds to "/",
    // and in the third sample a soft hyphen that leaves nothing behind.
    for (const char *sample :
         {"http://u:p@b%C3%BCcher%EF%BC%8F.xn--bcher-kva.de:80//a/../b?k=v#f",
          "x://[::ffff:1.2.3.4]:1/%2F", "x://%C2%AD//%D7%90a.%F0%9D%90%80%2E/"}) {
        forEachMutation(sample, 700, [](std::string_view text) {
            const YUrl url = YUrl::fromEncoded(bytesOf(text));
            // Many mutations break the URL. The return leaves only the lambda, so the next
            // mutation is still tried.
            if (!url.isValid())
                return;
            // The first parse is tolerant and the second strict: what the tolerant one accepts
            // must be written in a form that needs no more repair, with host and port unchanged.
            const YUrl again = strict(url.toEncoded());
            EXPECT_TRUE(again.isValid()) << text;
            EXPECT_EQ(again.encodedHost(), url.encodedHost()) << text;
            EXPECT_EQ(again.port(), url.port()) << text;
        });
    }
}

} // namespace
} // namespace Tovrane::test
