/*
 * Checks how YDir cleans path names, splits and matches name filters, and finds files by a search
 * prefix. Cleaning is tested twice: with a table of exact results, and with a large set of
 * generated paths that must lead to the same place before and after. Search paths belong to the
 * whole process, so a test that sets them empties them again at its end.
 */
#include "support/messages.h"
#include "support/temporary_directory.h"

#include <tovrane/io/dir.h>

#include <gtest/gtest.h>

namespace Tovrane::test {
namespace {

TEST(PathNames, CleanPath)
{
    // A prefix is never cancelled with the step it is attached to: "docs:a/../b" stays, since "b"
    // alone would have lost "docs:".
    const std::pair<const char *, const char *> cases[] = {
        {"a//b", "a/b"},
        {"a/./b", "a/b"},
        {"./a", "a"},
        {"./", ""},
        {".", "."},
        {"a/b/", "a/b"},
        {"/a/b/../c", "/a/c"},
        {"/a/b/..", "/a"},
        {"/a/..", "/"},
        {"a/../b", "b"},
        {"C:/", "C:/"},
        {"C:\\a\\..\\b", "C:/b"},
        {"C:/a/..", "C:/"},
        {"../../a", "../../a"},
        {"//server/share/../x", "//server/x"},
        {"///x", "//x"},
        {":/images/../a.png", ":/a.png"},
        {"/a/.hidden/..b/...", "/a/.hidden/..b/..."},
        // Harmless leftovers
        {"a/..", "a/.."},
        {"a/b/../../c", "a/../c"},
        {"/../a", "/../a"},
        // No root and no leading ".." comes or goes.
        {"C:/../a", "C:/../a"},
        {":/../x", ":/../x"},
        {"a/..//a", "a"},
        {"..//../a", "../../a"},
        {".//", ""},
        {"C:/.", "C:/"},
        {"/.", "/"},
        {"/a/../.", "/"},
        {"//server/..", "//server/.."},
        {"//./pipe/x", "//./pipe/x"},
        {"docs:a/../b", "docs:a/../b"},
        {"./:x", "./:x"},
    };
    for (const auto &[path, clean] : cases)
        EXPECT_EQ(YDir::cleanPath(path), YString(clean)) << path;
    // A null path stays null and does not become an empty one.
    EXPECT_TRUE(YDir::cleanPath({}).isNull());
}

/// Returns where a path leads: its root, if it has one, and then the steps from there.
YStringList destinationOf(const YString &path)
{
    YStringList steps;
    if (path.startsWith("C:/") || path.startsWith(u'/'))
        steps << path.left(path.indexOf(u'/') + 1);
    // A ".." may take back a named step but not the root, so at the root it is kept as a step,
    // just as cleanPath() keeps it in "/../a". "C:/a/../b" gives "C:/" and "b".
    const int rootSteps = steps.size();
    // At this point steps holds at most the root, and its length is what has to be skipped.
    for (const YString &name : path.mid(steps.join("").size()).split(u'/')) {
        if (name == ".." && steps.size() > rootSteps && steps.last() != "..")
            steps.removeLast();
        else if (!name.isEmpty() && name != ".")
            steps << name;
    }
    return steps;
}

TEST(PathNames, CleaningNeverChangesTheDestination)
{
    YStringList paths = {"a", ".", "..", "/a", "/.", "/..", "C:/"};
    // The list grows while it is walked, hence the index, and the copy of the path on the next
    // line, which appending cannot invalidate.
    for (int i = 0; i < paths.size(); ++i) {
        const YString path = paths.at(i);
        ASSERT_EQ(destinationOf(YDir::cleanPath(path)), destinationOf(path)) << path.ascii();
        // Every extension adds one slash, so the paths stop growing at five and the loop ends.
        if (path.count(u'/') < 5)
            paths << path + "/" << path + "/b" << path + "/." << path + "/..";
    }
}

TEST(PathNames, NameFilters)
{
    // With a semicolon present the text is split there, parts are trimmed and empty ones stay.
    // Otherwise spaces separate the filters.
    EXPECT_EQ(YDir::nameFiltersFromString("*.cpp;; *.h "), YStringList({"*.cpp", "", "*.h"}));
    EXPECT_EQ(YDir::nameFiltersFromString("*.cpp *.h"), YStringList({"*.cpp", "*.h"}));
    EXPECT_TRUE(YDir::match(YString("*.h *.TXT"), "a.txt"));
    // A filter has to cover the whole name: "?.tx" leaves the last "t" of "a.txt" over.
    EXPECT_FALSE(YDir::match(YString("*.h ?.tx"), "a.txt"));
}

TEST(PathNames, SearchPathsAreValidated)
{
    MessageCatcher catcher;
    YDir::setSearchPaths("x", {"a"});
    YDir::setSearchPaths("a-b", {"a"});
    EXPECT_EQ(catcher.take(),
              (Messages{"YDir::setSearchPaths: Prefix must be longer than 1 character",
                        "YDir::setSearchPaths: Prefix can only contain letters or numbers"}));
    EXPECT_TRUE(YDir::searchPaths("x").isEmpty());

    YDir::addSearchPath("docs", "a");
    // An empty path is passed over without a warning.
    YDir::addSearchPath("docs", "");
    YDir::addSearchPath("docs", "b");
    EXPECT_EQ(YDir::searchPaths("docs"), YStringList({"a", "b"}));
    YDir::setSearchPaths("docs", {});
    EXPECT_TRUE(YDir::searchPaths("docs").isEmpty());
}

TEST(PathNames, PrefixedNameFindsTheFirstExistingFile)
{
    const TemporaryDirectory dir;
    dir.write("a/both");
    dir.write("b/both");
    dir.write("b/second");
    dir.write("b/sub/nested");
    // Two of the paths lead back to their own prefix.
    YDir::setSearchPaths("docs", {"docs:other", dir.path("a"), dir.path("b"), "docs:sub"});

    EXPECT_EQ(YFileInfo("docs:both").filePath(), dir.path("a/both"));
    EXPECT_EQ(YFileInfo("docs:second").filePath(), dir.path("b/second"));
    EXPECT_EQ(YFileInfo("docs:nested").filePath(), dir.path("b/sub/nested"));
    EXPECT_EQ(YFileInfo("docs:missing").filePath(), "docs:missing");
    // The prefix counts only at the very start of a name.
    EXPECT_EQ(YFileInfo("/docs:both").filePath(), "/docs:both");
    EXPECT_TRUE(YFileInfo("docs:both").isReadable());
    YDir::setSearchPaths("docs", {});
}

} // namespace
} // namespace Tovrane::test
