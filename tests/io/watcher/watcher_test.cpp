/*
 * Checks that a file system watcher reports changes to files and directories, with either of two
 * engines, and how it answers paths it cannot take. Both change signals end in one list of paths;
 * a test changes something on disk and waits for the path to turn up there. Warnings are collected
 * apart from that, and taking them after a step keeps the next check to its own messages.
 */
#include "support/events.h"
#include "support/messages.h"
#include "support/temporary_directory.h"

#include <tovrane/io/file.h>
#include <tovrane/io/file_system_watcher.h>

namespace Tovrane::test {
namespace {

class Watcher : public YFileSystemWatcher {
    Y_META_OBJECT

public:
    Watcher()
    {
        connect(this, SIGNAL(fileChanged(YString)), SLOT(note(YString)));
        connect(this, SIGNAL(directoryChanged(YString)), SLOT(note(YString)));
    }

    /// Waits for a report about `path`, and takes it.
    bool reports(const YString &path)
    {
        // Takes out all entries for the path, so a change signalled several times counts once and
        // a later call needs a fresh report.
        return processUntil([&] { return bool(reported.contains(path)); })
               && reported.removeAll(path) > 0;
    }

    YStringList reported;

private:
    Y_SLOT void note(const YString &path) { reported.append(path); }
};

// Members are destroyed in reverse order, so the watcher goes first, while the catcher, the
// directory and the application still exist.
struct WatcherFixture {
    Application application;
    TemporaryDirectory directory;
    MessageCatcher catcher;
    Watcher watcher;
};

struct EachEngine : WatcherFixture, testing::TestWithParam<std::string> {
    EachEngine() { watcher.setObjectName(("_yx_autotest_force_engine_" + GetParam()).c_str()); }

    void add(const YStringList &paths)
    {
        watcher.addPaths(paths);
        EXPECT_EQ(catcher.take().size(), 1u) << "Only the line that names the engine";
    }
};

INSTANTIATE_TEST_SUITE_P(Watcher, EachEngine, testing::Values("native", "poller"),
                         [](const auto &info) { return info.param; });

TEST_P(EachEngine, WatchesADirectoryAndFilesInItSideBySide)
{
    const YString changed = directory.write("Changed");
    const YString untouched = directory.write("untouched");
    add({changed, directory.path(), untouched});
    EXPECT_EQ(watcher.files(), (YStringList{changed, untouched}));

    ASSERT_TRUE(YFile::setPermissions(changed, YFile::OwnerCanRead));
    EXPECT_TRUE(watcher.reports(changed));
    directory.write("new");
    EXPECT_TRUE(watcher.reports(directory.path()));
    EXPECT_FALSE(watcher.reported.contains(untouched));

    watcher.removePath(directory.path());
    EXPECT_EQ(watcher.directories(), YStringList());
    ASSERT_TRUE(YFile::remove(untouched));
    EXPECT_TRUE(watcher.reports(untouched));
    EXPECT_EQ(watcher.files(), YStringList(changed));
}

TEST_P(EachEngine, StartsAgainAfterItsLastPathHasGone)
{
    for (int round = 0; round < 20; ++round) {
        add({directory.path()});
        watcher.removePath(directory.path());
        // There is nothing left to remove here. A message about it would be counted by the next
        // add, which allows one line.
        watcher.removePath(directory.path());
    }
    add({directory.path()});
    directory.write("new");
    EXPECT_TRUE(watcher.reports(directory.path()));
}

struct FileSystemWatcher : WatcherFixture, testing::Test {
    static Messages failure(const YString &paths)
    {
        return {"YFileSystemWatcher: failed to add paths: "
                + std::string(paths.toLocal8Bit().constData())};
    }
};

TEST_F(FileSystemWatcher, WarnsAboutWhatItCannotTake)
{
    watcher.addPaths({directory.path("missing"), directory.path(), directory.path()});
    EXPECT_EQ(catcher.take(), failure(directory.path("missing") + ", " + directory.path()));
    // Another spelling of a watched path, in capitals and with a trailing backslash, adds no
    // entry. It gives no warning either, as the next take holds just the two lines about empty
    // input.
    watcher.addPath(directory.path().toUpper() + "\\");
    EXPECT_EQ(watcher.directories(), YStringList(directory.path()));

    watcher.addPath("");
    watcher.removePaths({});
    EXPECT_EQ(catcher.take(), (Messages{"YFileSystemWatcher::addPath: path is empty",
                                        "YFileSystemWatcher::removePaths: list is empty"}));
}

TEST_F(FileSystemWatcher, KeepsWorkingAtItsLimit)
{
    YStringList paths;
    for (int i = 0; i < 64; ++i)
        paths.append(directory.makeDirectory(YString::number(i)));
    // Of the 64 directories, 0 to 62 are taken and 63 is refused. The change in 62 shows that the
    // last one taken still works.
    watcher.addPaths(paths);
    EXPECT_EQ(catcher.take(), failure(paths.last()));
    directory.write("62/new");
    EXPECT_TRUE(watcher.reports(paths.at(62)));
}

} // namespace
} // namespace Tovrane::test

#include "watcher_test.meta.inc"
