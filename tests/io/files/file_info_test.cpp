/*
 * Checks what YFileInfo reports about names, permissions, times and links, mostly against real
 * files that a test first makes in its own temporary directory. Expected paths are built from that
 * directory, so the tests run wherever it lies. Several tests build a new YFileInfo for each
 * question, because an object keeps the answers it has once given. Others change state of the
 * whole process, such as the permission lookup counter, and put it back before they end.
 */
#include "support/application.h"
#include "support/messages.h"
#include "support/temporary_directory.h"

#include <tovrane/io/fs_file_engine.h>

#include <gtest/gtest.h>

#include <sys/utime.h>
#include <windows.h>

namespace Tovrane::test {
namespace {

class FileInfo : public testing::Test {
protected:
    const TemporaryDirectory dir;
};

// A default object and one whose path was moved away must answer alike. The braced list copies
// both, so copying a moved-from object has to work too. Here ownerId() is 0, unlike the uint(-2)
// of a named file whose access list is not read.
TEST_F(FileInfo, WithoutAPathTheAnswersAreNeutral)
{
    YFileInfo movedFrom(dir.path());
    const YFileInfo taker = std::move(movedFrom);
    for (const YFileInfo &info : {YFileInfo(), movedFrom}) {
        EXPECT_FALSE(info.exists() || info.isReadable() || info.size() || info.ownerId());
        EXPECT_TRUE(info.isRelative() && info.isRoot() && info.created().isNull());
        // Empty but not null, a difference callers can see through isNull().
        EXPECT_TRUE(info.fileName().isEmpty() && !info.fileName().isNull());
        EXPECT_EQ(info.dir().path(), ".");
    }
}

TEST_F(FileInfo, NameForms)
{
    // Relative names resolve against the current directory, so it has to be entered before any row
    // is checked.
    dir.enter();
    const YString here = dir.path();
    const YString drive = here.left(2);
    // path() only turns the separators round, while making a relative name absolute also resolves
    // its "..": "a\..\b/x" has the path "a/../b" but the absolute path here + "/b". A name that is
    // already absolute keeps its ".." and only gets a capital drive letter, as "d:/a/../b" shows.
    // A drive without a slash counts as relative to the current directory.
    const struct {
        YString given, fileName, path, absolute, absolutePath;
    } cases[] = {
        {"x", "x", ".", here + "/x", here},
        {"a\\..\\b/x", "x", "a/../b", here + "/b/x", here + "/b"},
        {"c:/x", "x", "c:/", "C:/x", "C:/"},
        {"d:/a/../b", "b", "d:/a/..", "D:/a/../b", "D:/a/.."},
        {drive + "x", "x", drive, here + "/x", here},
        {"/x", "x", "/", drive + "/x", drive + "/"},
        {"//server/share", "share", "//server", "//server/share", "//server"},
    };
    for (const auto &row : cases) {
        const YFileInfo info(row.given);
        EXPECT_EQ(YStringList(
                      {info.fileName(), info.path(), info.absoluteFilePath(), info.absolutePath()}),
                  YStringList({row.fileName, row.path, row.absolute, row.absolutePath}));
    }

    YFileInfo info("x");
    EXPECT_TRUE(info.makeAbsolute());
    // The result tells whether the path was changed, so the second call returns false without
    // being a failure.
    EXPECT_FALSE(info.makeAbsolute());
    EXPECT_EQ(info.filePath(), here + "/x");
}

// Dots in the folder "a.b" do not count. The base name ends at the first dot of the file name and
// the complete one at the last; the two suffixes are what follows the last and the first dot. The
// leading dot of ".profile" counts like any other, which leaves both base names empty.
TEST_F(FileInfo, PartsOfAName)
{
    const auto partsOf = [](const YFileInfo &info) {
        return YStringList(
                   {info.baseName(), info.completeBaseName(), info.suffix(), info.completeSuffix()})
            .join("|");
    };
    EXPECT_EQ(partsOf(YString("a.b/archive.tar.gz")), "archive|archive.tar|gz|tar.gz");
    EXPECT_EQ(partsOf(YString("a.b/README")), "README|README||");
    EXPECT_EQ(partsOf(YString(".profile")), "||profile|profile");
}

TEST_F(FileInfo, FlagsAndPermissions)
{
    using Engine = YAbstractFileEngine;
    // Both files must have their attributes before the table below names them.
    SetFileAttributesW(systemPath(dir.write("locked")).c_str(), FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(systemPath(dir.write(".hidden")).c_str(), FILE_ATTRIBUTE_HIDDEN);
    const int present = Engine::DoesExist | Engine::IsOnLocalDisk;
    // In the permission digits the read-only file lacks the 2 and a program has the 1 as well. The
    // suffix counts in either case, hence "a.EXE". A missing file still reports 0x2222, but
    // neither DoesExist nor IsOnLocalDisk.
    const std::pair<YString, int> cases[] = {
        {dir.write("plain"), present | 0x6666 | Engine::IsFile},
        {dir.path("locked"), present | 0x4444 | Engine::IsFile},
        {dir.write("a.EXE"), present | 0x7777 | Engine::IsFile},
        {dir.path(".hidden"), present | 0x6666 | Engine::IsFile | Engine::IsHidden},
        {dir.path(), present | 0x7777 | Engine::IsDirectory},
        {"c:/", present | 0x7777 | Engine::IsDirectory | Engine::IsRoot},
        {dir.path("missing"), 0x2222},
    };
    for (const auto &[path, flags] : cases)
        EXPECT_EQ(int(YFSFileEngine(path).fileFlags(YFlag(-1))), flags) << path.ascii();

    const YFileInfo locked(dir.path("locked"));
    EXPECT_TRUE(locked.isReadable() && !locked.isWritable() && !locked.isExecutable());
    // permission() is true only if all the bits asked for are set; here reading is allowed and
    // writing is not.
    EXPECT_FALSE(locked.permission(YFile::UserCanRead | YFile::UserCanWrite));
    EXPECT_FALSE(YFileInfo(dir.path("missing")).isReadable());

    YFile file(dir.path("plain"));
    // Execution cannot be granted by itself, and the refused call leaves the permissions as they
    // were. Any one read bit without a write bit makes the file read-only for everybody, so
    // OthersCanRead gives 0x4444.
    EXPECT_FALSE(file.setPermissions(YFile::UserCanExecute));
    EXPECT_EQ(file.error(), YFile::PermissionsFailure);
    EXPECT_EQ(int(file.permissions()), 0x6666);
    EXPECT_TRUE(file.setPermissions(YFile::OthersCanRead));
    EXPECT_EQ(int(file.permissions()), 0x4444);
}

// Owner and group are looked up only while the counter is above zero. The checks in between are
// non-fatal, so the decrement is reached even if one fails; without it later tests would run with
// the lookup on.
TEST_F(FileInfo, AccessListsAreReadOnRequestOnNt)
{
    const YString path = dir.write("a");
    EXPECT_EQ(YFileInfo(path).owner(), "");
    EXPECT_EQ(YFileInfo(path).ownerId(), uint(-2));
    ++yx_ntfs_permission_lookup;
    EXPECT_NE(YFileInfo(path).owner(), "");
    EXPECT_NE(YFileInfo(path).group(), "");
    EXPECT_EQ(int(YFileInfo(dir.path("missing")).permissions()), 0);
    --yx_ntfs_permission_lookup;
}

TEST_F(FileInfo, Times)
{
    // The two times differ, so an answer taken from the wrong one is noticed. The creation time
    // cannot be set this way and is only checked for being valid.
    _utimbuf times{.actime = 1'100'000'000, .modtime = 1'000'000'000};
    ASSERT_EQ(_wutime(systemPath(dir.write("a")).c_str(), &times), 0);
    const YFileInfo info(dir.path("a"));
    EXPECT_EQ(info.lastModified().toTime_t(), 1'000'000'000u);
    EXPECT_EQ(info.lastRead().toTime_t(), 1'100'000'000u);
    EXPECT_TRUE(info.created().isValid());
    EXPECT_TRUE(YFileInfo(dir.path("missing")).lastModified().isNull());
}

TEST_F(FileInfo, AnswersAreKeptUntilRefreshed)
{
    YFileInfo info(dir.write("a", "123"));
    const YFileInfo copy = info;
    YFileInfo uncached = info;
    uncached.setCaching(false);
    // These calls fetch the answers that info must still give after the file is gone. The copy is
    // not asked here: at the end it has to know what was learnt before the removal, even though
    // info has been refreshed since.
    EXPECT_TRUE(info.exists() && info.size() == 3 && uncached.exists());

    ASSERT_TRUE(YFile::remove(dir.path("a")));
    EXPECT_TRUE(info.exists());
    EXPECT_FALSE(uncached.exists());
    info.refresh();
    EXPECT_FALSE(info.exists() || info.size());
    EXPECT_TRUE(copy.exists() && copy.size() == 3);
}

// Existing files are equal if they are the same file, whatever the case or detours of their names.
// Missing ones are compared by name, also without regard to case.
TEST_F(FileInfo, Equality)
{
    const auto info = [&](const char *name) { return YFileInfo(dir.path(name)); };
    dir.write("sub/a");
    dir.write("sub/b");
    EXPECT_TRUE(info("sub/a") == info("SUB/../sub/A"));
    EXPECT_FALSE(info("sub/a") == info("sub/b"));
    EXPECT_TRUE(info("missing") == info("./MISSING"));
    EXPECT_FALSE(info("missing") == info("absent"));
    EXPECT_FALSE(info("missing") == YFileInfo());

    // Each form of the operators, called by its name as older callers' code calls it.
    YFileInfo a = info("sub/a");
    // A constant view of the same object, so that the constant overloads are called as well.
    const YFileInfo &constantA = a;
    const YFileInfo b = info("sub/b");
    EXPECT_TRUE(a.operator==(info("SUB/A")) && constantA.operator==(info("SUB/A")));
    EXPECT_TRUE(a.operator!=(b) && constantA.operator!=(b));
    EXPECT_FALSE(a.operator!=(constantA) || constantA.operator!=(a) || a.operator==(b));
}

TEST_F(FileInfo, CanonicalForms)
{
    // A folder whose name ends in ".lnk" is no link, and the path through it must stay as it is.
    dir.write("plain.lnk/a");
    EXPECT_EQ(YFileInfo(dir.path("plain.lnk/./a")).canonicalFilePath(), dir.path("plain.lnk/a"));
    EXPECT_TRUE(YFileInfo(dir.path("missing")).canonicalFilePath().isNull());
    EXPECT_EQ(YFileInfo("c:/windows").canonicalPath(), "C:/");
}

TEST_F(FileInfo, ShellLinks)
{
    // The target need not exist, which is what lets the loops below be built one link at a time.
    const auto link = [&](const YString &target, const YString &name) {
        EXPECT_TRUE(YFile::link(dir.path(target), dir.path(name)));
        return YFileInfo(dir.path(name));
    };
    dir.write("folder/a");
    const YFileInfo toFile = link("folder/a", "a.lnk");
    EXPECT_TRUE(toFile.isSymLink() && toFile.isFile() && toFile.exists());
    EXPECT_EQ(toFile.readLink(), dir.path("folder/a"));
    EXPECT_TRUE(link("folder", "folder.lnk").isDir());
    EXPECT_EQ(link("a.lnk", "chain.lnk").canonicalFilePath(), dir.path("folder/a"));

    const YFileInfo dangling = link("missing", "dangling.lnk");
    // The link file itself is there, but exists() speaks of the target.
    EXPECT_TRUE(dangling.isSymLink() && !dangling.exists());
    link("ping.lnk", "pong.lnk");
    EXPECT_TRUE(link("pong.lnk", "ping.lnk").canonicalFilePath().isNull());
    // Each round makes the path longer.
    link("grow.lnk/x", "grow.lnk");
    // The target goes from grow.lnk/x to grow.lnk/x/x and so on. No path comes twice, so looking
    // for a repeated one would not end this search as it could end the one between ping and pong.
    EXPECT_TRUE(link("grow.lnk", "start.lnk").canonicalFilePath().isNull());

    YFile file(dir.path("folder/a"));
    EXPECT_FALSE(file.link(dir.path("missing/a.lnk")));
    EXPECT_EQ(file.error(), YFile::RenameFailure);
    // The system's reason must come through, not just the general text.
    EXPECT_NE(file.errorString(), "Unknown error");
}

TEST(ApplicationPaths, NameTheExecutable)
{
    MessageCatcher catcher;
    // This has to be asked before the application object below exists, as only then is the warning
    // given.
    EXPECT_EQ(YCoreApplication::applicationDirPath(), "");
    EXPECT_EQ(catcher.take(), Messages{"YCoreApplication::applicationDirPath: Please instantiate "
                                       "the YApplication object first"});

    const Application application;
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    const YString path = YDir::fromNativeSeparators(YString::fromWCharArray(module));
    EXPECT_EQ(YCoreApplication::applicationFilePath(), path);
    // Sections 0 to -2 are all but the last one: "C:/t/x.exe" becomes "C:/t".
    EXPECT_EQ(YCoreApplication::applicationDirPath(), path.section(u'/', 0, -2));
}

} // namespace
} // namespace Tovrane::test
