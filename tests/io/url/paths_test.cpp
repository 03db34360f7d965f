/*
 * Checks the work YUrl does on paths: resolving a relative URL against a base, telling whether one
 * URL lies beneath another, converting local file names, and editing a path by its file name.
 * Results are mostly compared as encoded text, so a delimiter that is lost or added shows up. The
 * tables give the inputs first and the expected text behind them.
 */
#include "support/bytes.h"
#include "support/strings.h"

#include <tovrane/io/url.h>

namespace Tovrane::test {
namespace {

TEST(UrlPaths, ResolvesTheExamplesOfRfc3986)
{
    // The last segment "d;p" gives way to a relative path, so "g" lands in "/b/c/". Surplus ".."
    // segments stop at the root, and dots within a query or fragment are left alone. "http:g" is
    // taken as "g" because its scheme equals that of the base.
    const YUrl base("http://a/b/c/d;p?q");
    const std::pair<const char *, const char *> cases[] = {
        {"g:h", "g:h"},
        {"//g", "http://g"},
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"g#s", "http://a/b/c/g#s"},
        {"g?y#s", "http://a/b/c/g?y#s"},
        {";x", "http://a/b/c/;x"},
        {"g;x", "http://a/b/c/g;x"},
        {"g;x?y#s", "http://a/b/c/g;x?y#s"},
        {"", "http://a/b/c/d;p?q"},
        {".", "http://a/b/c/"},
        {"./", "http://a/b/c/"},
        {"..", "http://a/b/"},
        {"../", "http://a/b/"},
        {"../g", "http://a/b/g"},
        {"../..", "http://a/"},
        {"../../", "http://a/"},
        {"../../g", "http://a/g"},
        {"../../../g", "http://a/g"},
        {"../../../../g", "http://a/g"},
        {"/./g", "http://a/g"},
        {"/../g", "http://a/g"},
        {"g.", "http://a/b/c/g."},
        {".g", "http://a/b/c/.g"},
        {"g..", "http://a/b/c/g.."},
        {"..g", "http://a/b/c/..g"},
        {"./../g", "http://a/b/g"},
        {"./g/.", "http://a/b/c/g/"},
        {"g/./h", "http://a/b/c/g/h"},
        {"g/../h", "http://a/b/c/h"},
        {"g;x=1/./y", "http://a/b/c/g;x=1/y"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"g?y/./x", "http://a/b/c/g?y/./x"},
        {"g?y/../x", "http://a/b/c/g?y/../x"},
        {"g#s/./x", "http://a/b/c/g#s/./x"},
        {"g#s/../x", "http://a/b/c/g#s/../x"},
        {"http:g", "http://a/b/c/g"},
        // The two walks through remove_dot_segments.
        {"/a/b/c/./../../g", "http://a/a/g"},
        {"mid/content=5/../6", "http://a/b/c/mid/6"},
    };
    for (const auto &[relative, expected] : cases)
        EXPECT_EQ(base.resolved(YUrl(relative)).toEncoded(), expected) << relative;
}

TEST(UrlPaths, ResolvesAgainstOtherKindsOfBase)
{
    // A base with a host but no path lends a "/" to the result. An empty query or fragment still
    // replaces that of the base and keeps its delimiter. In the last row, removing the dot leaves
    // the path "//evil", which is written behind an empty authority so that "evil" is not read as
    // a host.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"x://u:p@h:1#f", "g", "x://u:p@h:1/g"},
        {"x://h/a?q", "?#", "x://h/a?#"},
        {"x:a/b", "../c", "x:c"},
        {"x:a/b", "..", "x:"},
        {"x:a/b/c", "..", "x:a/"},
        {"x:a", "../../.", "x:"},
        {"x:a", "y:/a/../..", "y:/"},
        {"x:/a", "/.//evil", "x:////evil"},
    };
    for (const auto &[base, relative, expected] : cases)
        EXPECT_EQ(YUrl(base).resolved(YUrl(relative)).toEncoded(), expected) << relative;
}

TEST(UrlPaths, TheFragmentOfTheRelativeUrlIsCopiedAsItIsEncoded)
{
    // "%e9" is not valid UTF-8 and "%41" need not be escaped, so decoding and encoding again would
    // change both. A bare "#" gives an empty fragment, while no "#" drops that of the base.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        // base, relative, resolved
        {"y://b/", "x://h/p#a%e9b", "x://h/p#a%e9b"},
        {"x://h/p", "#a%e9b", "x://h/p#a%e9b"},
        {"x://h/p", "q#%C3%A9%41", "x://h/q#%C3%A9%41"},
        {"x://h/p#f", "q#", "x://h/q#"},
        {"x://h/p#f", "q", "x://h/q"},
    };
    for (const auto &[base, relative, expected] : cases) {
        const YUrl resolved = YUrl::fromEncoded(base).resolved(YUrl::fromEncoded(relative));
        EXPECT_EQ(resolved.toEncoded(), expected) << relative;
        EXPECT_EQ(resolved.fragment(), YUrl::fromEncoded(relative).fragment()) << relative;
    }
}

TEST(UrlPaths, AResolvedUrlOutlivesItsBase)
{
    YUrl resolved;
    {
        // The base is destroyed at the end of this block, before the user name and password taken
        // from it are read.
        const YUrl base(YByteArray("x://user:secret@h/a/b"));
        resolved = base.resolved(YUrl("c"));
    }
    EXPECT_EQ(resolved.encodedUserName(), "user");
    EXPECT_EQ(resolved.password(), "secret");
}

TEST(UrlPaths, AParentEndsAtASegment)
{
    const YUrl parent("x://h/a");
    // A child may lack the scheme, or the scheme and the host, and the case of the host does not
    // count.
    for (const char *child : {"x://h/a/b", "/a/b", "//H/a/"})
        EXPECT_TRUE(parent.isParentOf(YUrl(child))) << child;
    // A URL is not its own parent, "/ab" shares only characters with "/a" and no whole segment,
    // and paths differ by case.
    for (const char *child : {"x://h/a", "x://h/ab", "y://h/a/b", "x://h:1/a/b", "/A/b"})
        EXPECT_FALSE(parent.isParentOf(YUrl(child))) << child;
    EXPECT_TRUE(YUrl("x://h/a/").isParentOf(YUrl("x://h/a/b")));
}

TEST(UrlPaths, ConvertsLocalFiles)
{
    // The columns are the file name, its URL and the name read back, which has forward slashes. A
    // drive gets a "/" before it in the URL and loses it again, a server becomes the host, and "%"
    // in a file name is plain text, hence "%25".
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {R"(c:\dir\f #%41.txt)", "file:///c:/dir/f%20%23%2541.txt", "c:/dir/f #%41.txt"},
        {R"(\\server\share\f)", "file://server/share/f", "//server/share/f"},
        {"//server", "file://server", "//server"},
        {"/a", "file:///a", "/a"},
        {"a/b", "file:a/b", "a/b"},
    };
    for (const auto &[name, encoded, back] : cases) {
        EXPECT_EQ(YUrl::fromLocalFile(name).toEncoded(), encoded);
        EXPECT_EQ(YUrl::fromEncoded(encoded).toLocalFile(), back);
    }
    EXPECT_EQ(YUrl("FILE:/a").toLocalFile(), "/a");
    // Null tells that the URL is not a local file at all.
    EXPECT_TRUE(YUrl("http://h/a").toLocalFile().isNull());
}

TEST(UrlPaths, EditsThePathAsAFileName)
{
    YUrl url("x://h/a/b/");
    EXPECT_TRUE(url.cdUp());
    EXPECT_EQ(url.path(), "/a/");
    // The name takes the place of the whole "/a/", and addPath then puts in the missing slash.
    url.setFileName("/d");
    url.addPath("f.txt");
    EXPECT_EQ(url.toEncoded(), "x://h/d/f.txt");
    EXPECT_EQ(url.fileName(), "f.txt");
    EXPECT_EQ(url.dirPath(), "/d");
    EXPECT_EQ(YUrl("a/b").dirPath(), "a");
}

} // namespace
} // namespace Tovrane::test
