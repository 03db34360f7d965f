/*
 * Tests YDir and YDirIterator on real files in a temporary directory. The fixture supplies that
 * directory and a YDir on it; each test creates the entries it needs and compares paths or
 * listings, mostly joined into one string. Some tests change the current directory, file
 * attributes or the environment, because the results depend on them. The last two walk through
 * trees, also across links that lead back to where they began.
 */
#include "support/messages.h"
#include "support/temporary_directory.h"

#include <tovrane/io/debug.h>
#include <tovrane/io/dir_iterator.h>
#include <tovrane/io/fs_file_engine.h>

#include <gtest/gtest.h>

#include <sys/utime.h>
#include <windows.h>

namespace Tovrane::test {
namespace {

class Dir : public testing::Test {
protected:
    /// Returns the paths that the iterator yields, relative and sorted.
    YString walk(YDirIterator &&iterator) const
    {
        YStringList paths;
        // Asking twice shows that hasNext() does not move on; an iterator that did so would lose
        // entries.
        while (iterator.hasNext() && iterator.hasNext())
            paths << iterator.next().mid(dir.path().size() + 1);
        EXPECT_TRUE(iterator.next().isNull());
        paths.sort();
        return paths.join(" ");
    }

    // Has to be declared before the YDir below, which is initialized with its path.
    const TemporaryDirectory dir;
    YDir subject{dir.path()};
};

TEST_F(Dir, Paths)
{
    EXPECT_EQ(YDir("").path(), ".");
    EXPECT_EQ(YDir("C:\\data\\").path(), "C:/data");
    EXPECT_EQ(YDir("C:/data").dirName(), "data");
    EXPECT_EQ(YDir("C:/").filePath("b"), "C:/b");
    EXPECT_EQ(YDir("a/").filePath("b"), "a/b");
    EXPECT_EQ(YDir("a").filePath("D:/b"), "D:/b");

    dir.makeDirectory("a");
    dir.enter();
    EXPECT_EQ(YDir().absoluteFilePath("b"), dir.path("b"));
    // Making a path absolute keeps "a/..", while the canonical path resolves it.
    EXPECT_EQ(YDir("a/..").absoluteFilePath("b"), dir.path("a/../b"));
    EXPECT_EQ(YDir("a/..").canonicalPath(), dir.path());
    // Equality looks at the place and ignores case, but different name filters make two objects
    // unequal.
    EXPECT_TRUE(YDir("A") == YDir(dir.path("a")));
    EXPECT_FALSE(YDir("a") == YDir("a", "*.txt"));
    // Calling the operator by name makes sure that this member runs, not a negated ==.
    EXPECT_TRUE(YDir("a").operator!=(YDir("a", "*.txt")));
    EXPECT_FALSE(YDir("A").operator!=(YDir(dir.path("a"))));
    YDir relative("a");
    // The order matters, as makeAbsolute() changes the object that isRelative() has looked at.
    EXPECT_TRUE(relative.isRelative() && relative.isReadable() && relative.makeAbsolute());
    EXPECT_EQ(relative.path(), dir.path("a"));
}

TEST_F(Dir, RelativeFilePath)
{
    // Drive and names are compared without case. A path on another drive or a server cannot be
    // relative and comes back whole, though cleaned. "/a" has no drive and is taken to be on that
    // of the directory, and as the parent of "C:/a/b" it gives "../".
    const char *const cases[][3] = {
        {"C:/a/b", "C:/a/c/d", "../c/d"}, {"C:/a", "c:/A/x", "x"},
        {"C:/a", "D:/x/../y", "D:/y"},    {"C:/a/b", "/a", "../"},
        {"C:/a", "x/./y", "x/y"},         {"C:/a", "//server/x", "//server/x"},
    };
    for (const auto &[directory, name, expected] : cases)
        EXPECT_EQ(YDir(directory).relativeFilePath(name), expected);
}

TEST_F(Dir, ChangingDirectory)
{
    dir.write("a/b/file");
    const YDir copy = subject;
    // Both attempts run, as || goes on after a false result. Neither may move the object, since
    // the next line starts from the same place.
    EXPECT_FALSE(subject.cd("missing") || subject.cd("a/b/file"));
    EXPECT_TRUE(subject.cd("a/./b") && subject.cdUp());
    EXPECT_EQ(subject.path(), dir.path("a"));
    EXPECT_EQ(copy.path(), dir.path());

    dir.enter();
    YDir climber(".");
    // A path such as "C:/x/y" has two slashes and is two levels deep. The bound stops the loop if
    // cdUp() should keep succeeding at the root.
    for (int level = 0; climber.cdUp(); ++level)
        ASSERT_LT(level, dir.path().count(u'/'));
    EXPECT_TRUE(climber.isRoot());
    EXPECT_EQ(climber.path(), dir.path().left(3));
}

TEST_F(Dir, CreatingAndRemovingEntries)
{
    EXPECT_FALSE(subject.mkdir("a/b"));
    EXPECT_TRUE(subject.mkpath("a/b/c") && subject.mkpath("a/b/c") && subject.mkdir("a/d"));
    // Unlike mkpath(), mkdir() fails for a directory that exists. Directories with entries are not
    // removed.
    EXPECT_FALSE(subject.mkdir("a/d") || subject.rmdir("a") || subject.rmpath("a"));
    EXPECT_TRUE(subject.rename("a/d", "a/e") && subject.exists("a/e"));
    EXPECT_FALSE(subject.rename("a/d", "a/f"));
    // Removes "c" and then "b", and stops without failing at "a", which still holds "e".
    EXPECT_TRUE(subject.rmpath("a/b/c"));
    EXPECT_TRUE(!dir.contains("a/b") && dir.contains("a/e"));

    dir.write("file");
    EXPECT_FALSE(subject.mkpath("file") || subject.mkpath("file/a") || subject.rmpath("file"));
    EXPECT_TRUE(subject.remove("file"));

    MessageCatcher catcher;
    // Empty names are refused with a warning each.
    EXPECT_FALSE(subject.mkpath("") || subject.rename("a", "") || subject.remove(""));
    EXPECT_EQ(catcher.take(), (Messages{"YDir::mkpath: Empty or null file name(s)",
                                        "YDir::rename: Empty or null file name(s)",
                                        "YDir::remove: Empty or null file name"}));
}

TEST_F(Dir, Filters)
{
    dir.write("a.txt");
    dir.write("b.exe");
    dir.makeDirectory("sub");
    SetFileAttributesW(systemPath(dir.write("locked.txt")).c_str(), FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(systemPath(dir.write(".hidden")).c_str(), FILE_ATTRIBUTE_HIDDEN);
    ASSERT_TRUE(YFile::link(dir.path("a.txt"), dir.path("link.lnk")));
    ASSERT_TRUE(YFile::link(dir.path("missing"), dir.path("dangling.lnk")));

    // Hidden entries and dangling links appear only if Hidden or System asks for them. Readable
    // alone selects no kind of entry, so nothing matches. Giving all three permissions is the same
    // as giving none, which is why "a.txt" is listed though it is not executable. AllDirs exempts
    // directories from the name patterns.
    const struct {
        YString names;
        YDir::Filters filters;
        const char *expected;
    } cases[] = {
        {"*", YDir::NoFilter, ". .. a.txt b.exe link.lnk locked.txt sub"},
        {"*", YDir::Dirs | YDir::NoDotAndDotDot, "sub"},
        {"*", YDir::Files | YDir::NoSymLinks | YDir::Hidden, ".hidden a.txt b.exe locked.txt"},
        {"*", YDir::Hidden, ".hidden"},
        {"*", YDir::System, "dangling.lnk"},
        {"*", YDir::Readable, ""},
        {"*.txt", YDir::Files | YDir::Writable, "a.txt"},
        {"*", YDir::Files | YDir::Executable, "b.exe"},
        {"*.txt", YDir::Files | YDir::Readable | YDir::Writable | YDir::Executable,
         "a.txt locked.txt"},
        {"?.TXT *.exe", YDir::AllEntries, "a.txt b.exe"},
        {"?.TXT *.exe", YDir::AllEntries | YDir::CaseSensitive, "b.exe"},
        {"*.exe", YDir::Files | YDir::AllDirs, ". .. b.exe sub"},
    };
    for (const auto &[names, filters, expected] : cases)
        EXPECT_EQ(subject.entryList(names, filters).join(" "), expected) << filters;
}

TEST_F(Dir, Sorting)
{
    const auto write = [&](const char *name, const char *contents, int age) {
        // A greater age means an earlier time, so "a.z" is the oldest file. The directory is
        // created last, with the present time, and is newer than all of them.
        _utimbuf times{.actime = 0, .modtime = 1'000'000'000 - age};
        _wutime(systemPath(dir.write(name, contents)).c_str(), &times);
    };
    write("a.z", "1", 30);
    write("B.y", "333", 20);
    write("d.x", "1", 10);
    dir.makeDirectory("c");

    // Name puts capitals first. Time begins with the newest entry and Size with the largest, and
    // the files of 1 byte follow by name. Type goes by suffix, so "c" without one leads.
    // ReverseOrder turns the names round but leaves DirsFirst in force.
    const std::pair<YDir::SortFlags, const char *> cases[] = {
        {YDir::NoSort, "a.z B.y c d.x"},
        {YDir::Name, "B.y a.z c d.x"},
        {YDir::LocaleAware, "a.z B.y c d.x"},
        {YDir::Time, "c d.x B.y a.z"},
        {YDir::Size | YDir::DirsLast, "B.y a.z d.x c"},
        {YDir::Type, "c d.x B.y a.z"},
        {YDir::IgnoreCase | YDir::ReverseOrder | YDir::DirsFirst, "c d.x B.y a.z"},
    };
    subject.setFilter(YDir::AllEntries | YDir::NoDotAndDotDot);
    // NoFilter stands for the filter set on the object, so "." and ".." stay out.
    for (const auto &[sort, expected] : cases)
        EXPECT_EQ(subject.entryList(YDir::NoFilter, sort).join(" "), expected) << sort;
    EXPECT_EQ(subject.entryInfoList().last().filePath(), dir.path("d.x"));
}

TEST_F(Dir, CountedListingIsKeptUntilRefreshed)
{
    dir.write("b");
    // A name filter that holds just a separator contains no pattern and excludes nothing.
    const YDir files(dir.path(), ";", YDir::Name, YDir::Files);
    const YDir copy = files;
    EXPECT_EQ(files.count(), 1u);
    dir.write("a");
    // count() has stored the listing that the index uses, so the new file is not seen here, while
    // entryList() on the next line finds both.
    EXPECT_EQ(files[0], "b");
    EXPECT_EQ(files.entryList().size(), 2);
    // Copies share the stored listing: refreshing one makes the other list again.
    copy.refresh();
    EXPECT_EQ(files[0], "a");
}

TEST_F(Dir, EarlierFilterSettingsAreNotCopied)
{
    dir.makeDirectory("sub");
    subject.setNameFilter("*.cpp *.h");
    subject.setMatchAllDirs(true);
    EXPECT_EQ(subject.nameFilter(), "*.cpp *.h");
    EXPECT_EQ(subject.entryList().join(" "), ". .. sub");
    // The listing that count() makes does not heed setMatchAllDirs(), so the directory is left
    // out.
    EXPECT_EQ(subject.count(), 0u);

    const YDir copy = subject;
    // The copy has its patterns joined by a zero character instead of a space, and has lost the
    // setting to match all directories.
    EXPECT_EQ(copy.nameFilter(), u"*.cpp\0*.h"_y);
    EXPECT_TRUE(copy.entryList().isEmpty());
}

TEST_F(Dir, DebugForm)
{
    YString text;
    YDebug(&text) << YDir("a", "*.h;*.c", YDir::Size | YDir::DirsFirst | YDir::Type);
    // The spaces are part of the format. The order to sort by comes first and the modifiers follow
    // it; for the filters, each name whose bits are all set is printed, so AllEntries appears
    // along with its parts.
    EXPECT_EQ(text, " YDir( \"a\" , nameFilters = { *.h,*.c },  YDir::SortFlags( Size | "
                    "DirsFirst|Type ) , YDir::Filters( Dirs|Files|Drives|AllEntries ) )  ");
}

TEST_F(Dir, WellKnownDirectories)
{
    EXPECT_FALSE(YDir::setCurrent(dir.path("missing")));
    EXPECT_TRUE(YDir::setCurrent(dir.path()));
    EXPECT_EQ(YDir::currentPath(), dir.path());
    // A bare drive such as "c:" stands for the current directory on that drive.
    EXPECT_EQ(YFSFileEngine::currentPath(dir.path().left(2).toLower()), dir.path());
    EXPECT_TRUE(YDir::home().exists() && !YDir::home().isRoot());
    EXPECT_TRUE(YDir::root().isRoot());
    EXPECT_TRUE(YDir::drives().contains(YFileInfo(YDir::rootPath())));

    EXPECT_EQ(YDir::tempPath(), YFileInfo(dir.path()).path());
    // The environment belongs to the whole process, so the old value is put back. EXPECT_EQ does
    // not leave the function, so this happens after a failure too.
    wchar_t saved[MAX_PATH] = {};
    GetEnvironmentVariableW(L"TMP", saved, MAX_PATH);
    SetEnvironmentVariableW(L"TMP", L"C:\\");
    EXPECT_EQ(YDir::tempPath(), "C:/");
    SetEnvironmentVariableW(L"TMP", saved);
}

TEST_F(Dir, Walking)
{
    EXPECT_EQ(walk(YDirIterator(dir.path())), ". ..");
    EXPECT_EQ(walk(YDirIterator(dir.path("missing"))), "");
    dir.write("a/b/x.txt");
    dir.write("a/y.dat");
    const auto recursive = YDirIterator::Recursive;
    // The slash at the end must not be doubled in the results, or walk() would cut the paths at
    // the wrong place.
    EXPECT_EQ(walk({dir.path() + "/", YDir::Files, recursive}), "a/b/x.txt a/y.dat");
    // The pattern does not keep the walk out of "a" and "b", whose names do not match it.
    EXPECT_EQ(walk({dir.path(), {"*.txt"}, YDir::NoFilter, recursive}), "a/b/x.txt");

    YDirIterator it(dir.path(), {"*.txt"}, YDir::Files | YDir::AllDirs | YDir::NoDotAndDotDot,
                    recursive);
    // A directory comes before its contents. "y.dat" does not match the pattern and is passed
    // over.
    for (const char *name : {"a", "b", "x.txt"}) {
        it.next();
        EXPECT_EQ(it.fileName(), name);
    }
    EXPECT_FALSE(it.hasNext());
    // The iterator still describes its last entry after hasNext() has become false.
    EXPECT_TRUE(it.fileInfo().isFile());
}

TEST_F(Dir, WalkingThroughLinks)
{
    dir.write("start/a");
    dir.write("other/b");
    // The two links form a circle from "start" to "other" and back.
    ASSERT_TRUE(YFile::link(dir.path("other"), dir.path("start/out.lnk")));
    ASSERT_TRUE(YFile::link(dir.path("start"), dir.path("other/back.lnk")));
    const YString start = dir.path("start");
    EXPECT_EQ(walk({start, YDir::Files, YDirIterator::Recursive}), "start/a");
    // Following links, the walk reports files under the target's path, not the link's, and has to
    // end with each file listed once in spite of the circle.
    EXPECT_EQ(walk({start, YDir::Files, YDirIterator::Recursive | YDirIterator::FollowLinks}),
              "other/b start/a");
    EXPECT_EQ(walk({dir.path("start/out.lnk"), YDir::Files}), "other/b");
    EXPECT_EQ(walk({dir.path("missing.lnk"), YDir::AllEntries | YDir::System}), "");
}

} // namespace
} // namespace Tovrane::test
