/*
 * Checks the query of a YUrl as a list of keys and values: reading it, adding items under changed
 * delimiters, and removing them. Null and empty are kept apart throughout, for values and for the
 * query itself.
 */
#include "support/bytes.h"
#include "support/strings.h"

#include <tovrane/io/url.h>

namespace Tovrane::test {
namespace {

TEST(UrlQuery, ReadsItems)
{
    // A key without "=" has a null value, one with "=" an empty value.
    const YUrl url = YUrl::fromEncoded("?a=1&flag&%C3%A9=x=%20&a=&");
    const YUrl::QueryItems expected{{"a", "1"}, {"flag", {}}, {u"\u00e9"_y, "x= "}, {"a", ""}};
    EXPECT_TRUE(url.queryItems() == expected);
    EXPECT_EQ(url.encodedQueryItems().at(2).second, "x=%20");
    EXPECT_EQ(url.queryItemValue(u"\u00e9"_y), "x= ");
    EXPECT_TRUE(url.hasQueryItem("flag"));
    EXPECT_TRUE(url.queryItemValue("flag").isNull());
    // Encoded keys are compared as text, so the case of the hex digits counts.
    EXPECT_FALSE(url.hasEncodedQueryItem("%c3%a9"));
    const YStringList values = url.allQueryItemValues("a");
    ASSERT_EQ(values.join("|"), "1|");
    EXPECT_FALSE(values.at(1).isNull());
}

TEST(UrlQuery, AKeyWithADelimiterIsFoundAgain)
{
    YUrl url;
    url.addQueryItem("a=b&", "c;");
    EXPECT_EQ(url.toEncoded(), "?a%3Db%26=c;");
    EXPECT_EQ(url.queryItemValue("a=b&"), "c;");

    url.setQueryDelimiters(':', ';');
    url.setQueryItems({{"k:", "=;"}, {"n", {}}});
    EXPECT_EQ(url.encodedQuery(), "k%3A:=%3B;n:");
    url.removeQueryItem("k:");
    EXPECT_EQ(url.encodedQuery(), "n:");
    url.setEncodedQueryItems({});
    EXPECT_FALSE(url.hasQuery());
    url.clear();
    EXPECT_EQ(url.queryPairDelimiter(), '&');
}

TEST(UrlQuery, RemovesItemsWithTheDelimiterBehindThem)
{
    const YUrl original("?a=1&a&b=2&a=3");
    YUrl url = original;
    EXPECT_TRUE(url == original);
    url.removeQueryItem("a");
    EXPECT_EQ(url.query(), "a&b=2&a=3");
    EXPECT_TRUE(url != original);
    url.removeAllQueryItems("a");
    // The last item has no delimiter behind it, so the one before it remains.
    EXPECT_EQ(url.query(), "b=2&");
    url.removeAllQueryItems("b");
    EXPECT_EQ(url.toEncoded(), "?");
}

} // namespace
} // namespace Tovrane::test
