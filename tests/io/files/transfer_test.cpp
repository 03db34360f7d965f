// Renaming and copying files, and temporary files.

#include "faulty_disk.h"

#include "support/temporary_directory.h"

#include <tovrane/io/temporary_file.h>
#include <tovrane/text/regexp.h>

#include <gtest/gtest.h>

namespace Tovrane::test {
namespace {

// Gives each test a fresh directory and a disk with limits that the test can set. The tests use
// names with "faulty" in them where a transfer is to run into those limits, and other names for
// ordinary files.
class Transfer : public testing::Test {
protected:
    // Lists what the directory holds, so that a test can show in one comparison both that a file
    // arrived and that no half-made one stayed behind. The filter has to show links without a
    // target too, since "broken.lnk" is expected in the list.
    YStringList entries() const { return YDir(dir.path()).entryList(YDir::Files | YDir::System); }

    const TemporaryDirectory dir;
    FaultyDisk disk;
    // 10003 bytes: a read limit of 5000 falls inside them, and a copy that was cut short would
    // lack the "end".
    const std::string contents = std::string(10000, 'x') + "end";
};

TEST_F(Transfer, ContentsAndPermissionsArriveByEitherWay)
{
    for (const YString name : {"native", "faulty"}) {
        YFile file(dir.write(name, contents));
        // The source is read-only, so the copy must take over the permission, and the rename must
        // cope with a file that cannot be written.
        ASSERT_TRUE(file.setPermissions(YFile::UserCanRead));
        ASSERT_TRUE(file.copy(dir.path(name + "-copy")));
        EXPECT_EQ(dir.read(name + "-copy"), bytesOf(contents));
        EXPECT_FALSE(YFile::permissions(dir.path(name + "-copy")) & YFile::UserCanWrite);

        ASSERT_TRUE(file.rename(dir.path(name + "-moved")));
        // After a rename the object stands for the file under its new name, so the permissions
        // read through it below are those of the moved file.
        EXPECT_EQ(file.fileName(), dir.path(name + "-moved"));
        EXPECT_EQ(dir.read(name + "-moved"), bytesOf(contents));
        EXPECT_FALSE(file.permissions() & YFile::UserCanWrite);
    }
    // The names "native" and "faulty" are absent because rename() took the sources away.
    EXPECT_EQ(entries(),
              YStringList({"faulty-copy", "faulty-moved", "native-copy", "native-moved"}));
}

TEST_F(Transfer, NothingIsOverwritten)
{
    YFile file(dir.write("a", "a"));
    // A link without a target does not "exist", but it holds its name.
    for (const char *name : {"b", "broken.lnk"}) {
        dir.write(name, "kept");
        EXPECT_FALSE(file.rename(dir.path(name)));
        EXPECT_EQ(file.error(), YFile::RenameFailure);
        EXPECT_EQ(file.errorString(), "Destination file exists");
        // Without this, a copy() that reported nothing would still show the error of the rename.
        file.unsetError();
        EXPECT_FALSE(file.copy(dir.path(name)));
        EXPECT_EQ(file.error(), YFile::CopyFailure);
        file.unsetError();
        EXPECT_EQ(dir.read(name), "kept");
    }
    EXPECT_EQ(entries(), YStringList({"a", "b", "broken.lnk"}));
}

TEST_F(Transfer, FailureLeavesTheSourceAndNothingElse)
{
    dir.write("faulty", contents);
    // Takes the method as a pointer, so that rename and copy undergo the same checks. A new YFile
    // for each call keeps an earlier error out. The limits on room and reading are lifted at the
    // end, but canRemove is not, so the case that clears it stands last.
    const auto expectFailure = [&](bool (YFile::*transfer)(const YString &), const YString &target,
                                   const YString &text) {
        YFile file(dir.path("faulty"));
        EXPECT_FALSE((file.*transfer)(dir.path(target)));
        EXPECT_EQ(file.errorString(), text);
        EXPECT_EQ(entries(), YStringList({"faulty"}));
        disk.room = disk.readable = FaultyDisk::Unlimited;
    };

    // The lack of room therefore shows when the buffer is written out, after the single writes
    // have seemed to succeed. A rename that missed it would remove the source and lose the data.
    disk.room = 100; // All of the copy fits into the write buffer.
    expectFailure(&YFile::rename, "faulty2", "Disk full");
    // The read fails after 5000 of the 10003 bytes, when part of the target may exist already;
    // that part has to go.
    disk.readable = 5000;
    expectFailure(&YFile::rename, "b", "Bad sector");
    disk.readable = 5000;
    expectFailure(&YFile::copy, "b", "Bad sector");
    expectFailure(&YFile::copy, "no/b", "Cannot create " + dir.path("no/b") + " for output");
    // Here the copy itself succeeds, and the rename must take the finished "b" away again.
    disk.canRemove = false;
    expectFailure(&YFile::rename, "b", "Cannot remove source file");

    YFile missing(dir.path("missing"));
    EXPECT_FALSE(missing.copy(dir.path("b")));
    EXPECT_EQ(missing.errorString(), "Cannot open " + dir.path("missing") + " for input");
    EXPECT_FALSE(YFile::rename(dir.path("missing"), dir.path("b")));
    EXPECT_FALSE(dir.contains("b"));
}

TEST_F(Transfer, TemporaryNamesFollowTheirTemplate)
{
    // The last run of X is filled in, whatever its length from six up, and a name without one gets
    // a dot and six characters. As X is itself a \w, the (?!XXX) refuses a name in which the run
    // was left as it was.
    const std::pair<const char *, const char *> cases[] = {
        {"dataXXXXXXXX.txt", R"(data(?!XXX)\w{8}\.txt)"},
        {"report", R"(report\.\w{6})"},
        {"XXXXXX-XXXXXX", R"(XXXXXX-\w{6})"},
    };
    for (const auto &[pattern, shape] : cases) {
        YTemporaryFile first(YDir::toNativeSeparators(dir.path(pattern)));
        YTemporaryFile second("unused");
        // The engine is asked for before the template changes, so the new template must still
        // count afterwards.
        second.fileEngine();
        second.setFileTemplate(dir.path(pattern));
        EXPECT_TRUE(first.fileName().isNull());
        ASSERT_TRUE(first.open() && second.open());
        EXPECT_EQ(YFileInfo(first.fileName()).path(), dir.path());
        // Two matches mean that both files exist at once under different names, though they share
        // a template.
        EXPECT_EQ(entries().filter(YRegExp(YString("^%1$").arg(shape))).size(), 2) << pattern;
    }
    // Both objects of each round have left their scope by now and removed their files.
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(YTemporaryFile().fileTemplate(), YDir::tempPath() + "/yx_temp.XXXXXX");

    YTemporaryFile nowhere(dir.path("missing/XXXXXX"));
    EXPECT_FALSE(nowhere.open());
    EXPECT_EQ(nowhere.error(), YFile::OpenFailure);
    // The same object can be opened once the directory exists; the failure before does not stick.
    dir.makeDirectory("missing");
    EXPECT_TRUE(nowhere.open());
}

TEST_F(Transfer, TemporaryFileOnlyRewindsWhenClosed)
{
    {
        YTemporaryFile file(dir.path("XXXXXX"));
        ASSERT_TRUE(file.open());
        file.write("data");
        file.close();
        // Opening again goes back to the start of the same file, with its data kept, instead of
        // making a new one.
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.readAll(), "data");
        EXPECT_TRUE(file.rename(dir.path("kept")));
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.readAll(), "data");
        // The destructor at the end of this block would otherwise remove "kept" before the list is
        // read.
        file.setAutoRemove(false);
    }
    EXPECT_EQ(entries(), YStringList({"kept"}));
}

TEST_F(Transfer, LocalCopyIsWholeOrNull)
{
    // A file that is local already needs no copy, so the result is null, just as for a missing
    // one.
    EXPECT_FALSE(YTemporaryFile::createLocalFile(dir.write("native")));
    EXPECT_FALSE(YTemporaryFile::createLocalFile(dir.path("missing")));

    YFile remote(dir.write("faulty", contents));
    // The copy must hold the bytes before position 7 too, and leave the position where it was.
    ASSERT_TRUE(remote.open(YFile::ReadOnly) && remote.seek(7));
    const std::unique_ptr<YTemporaryFile> local(YTemporaryFile::createLocalFile(remote));
    ASSERT_TRUE(local);
    EXPECT_EQ(local->readAll(), bytesOf(contents));
    EXPECT_EQ(remote.pos(), 7);

    // With the read failing halfway, the result must be null and not a file of 5000 bytes.
    disk.readable = 5000;
    EXPECT_FALSE(YTemporaryFile::createLocalFile(dir.path("faulty")));
}

} // namespace
} // namespace Tovrane::test
