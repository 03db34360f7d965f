/*
 * Checks how YSettings objects load, share, cache, merge and write INI files while other objects,
 * threads, programs or a failing disk interfere. Most tests put text into the file, change it
 * through YSettings and compare the resulting bytes. Interference comes from direct writes to the
 * file, from handles and semaphores that block it, and from a helper program. Whoever receives a
 * handle from startWriter or occupy has to close it.
 */
#include "settings_fixture.h"

#include "io/files/faulty_disk.h"
#include "support/threads.h"

#include <tovrane/io/file.h>

#include <future>

#include <windows.h>

namespace Tovrane::test {
namespace {

using ConfFiles = IniFileTest;

/// Starts the helper program that writes `count` keys into `group`, and returns its process.
HANDLE startWriter(const YString &file, const char *group, int count)
{
    // The quotes keep a path with spaces together as one argument. The array is a named variable
    // because CreateProcessA takes a writable command line.
    YByteArray command = YString("settings_writer.exe \"%1\" %2 %3")
                             .arg(file, group, YString::number(count))
                             .toLocal8Bit();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    // Without a program path, Windows takes the name from the command line and looks for it in its
    // usual places, such as the directory of the running program.
    EXPECT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &child))
        << "error " << GetLastError();
    CloseHandle(child.hThread);
    return child.hProcess;
}

/// Opens a file so that others can use it only as `sharing` allows.
HANDLE occupy(const YString &file, DWORD sharing)
{
    // A sharing mode of 0 keeps everyone else out, while FILE_SHARE_READ still admits readers. The
    // file must already exist.
    return CreateFileW(systemPath(file).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0,
                       nullptr);
}

TEST_F(ConfFiles, ParseEverySectionThatCanHoldAKey)
{
    // A backslash in a key stands for a slash, so keys of one group can lie in several sections:
    // a/b/d is the line b\d in [a], and a/r stands before any section. Looking only into the
    // section named like the group would miss them.
    constexpr std::string_view file = "a\\r=0\n[a]\nc=1\nb\\d=2\n[a/b]\ne=3\n[a/b/x]\nf=4\n";
    for (const char *key : {"a/r", "a/c", "a/b/d", "a/b/e", "a/b/x/f"})
        EXPECT_TRUE(openWith(file).contains(key)) << key;
    EXPECT_EQ(joined(openWith(file).entryList("a/b")), "d|e");
    EXPECT_EQ(joined(openWith(file).subkeyList("a/b")), "x");
    openWith(file).remove("a/b");
    EXPECT_EQ(joined(open().allKeys()), "a/c|a/r");
}

TEST_F(ConfFiles, ParseNoOtherSection)
{
    const YSettings settings = openWith("[good]\na=1\n[bad]\nstray\n");
    EXPECT_TRUE(settings.contains("good/a"));
    // The status is still good because [bad] has not been parsed yet. The lookup below parses it
    // and finds the line without an equals sign.
    EXPECT_EQ(settings.status(), YSettings::Ok);
    EXPECT_FALSE(settings.contains("bad/a"));
    EXPECT_EQ(settings.status(), YSettings::FormatFailure);
}

TEST_F(ConfFiles, AreSharedAndThenCached)
{
    {
        YSettings first = open();
        const YSettings second(path, YSettings::IniFile);
        first.setValue("n", 1);
        // Nothing has been synced, so the key can only come from data that both objects share.
        EXPECT_TRUE(second.contains("n"));
    }
    // Only a value that has not been through the file is still an int.
    EXPECT_EQ(YSettings(path, YSettings::IniFile).value("n").type(), YVariant::Int);

    // The cache has room for ten small files.
    for (int i = 0; i < 10; ++i)
        YSettings(directory.write(YString::number(i), "a=1"), YSettings::IniFile).sync();
    // The ten files have pushed this one out of the cache, so the value is read from disk, where
    // it is just text.
    EXPECT_EQ(YSettings(path, YSettings::IniFile).value("n").type(), YVariant::String);
}

TEST_F(ConfFiles, MergeChangesMadeOutside)
{
    YSettings settings = openWith("a=1\ngone=1");
    settings.setValue("b", 2);
    settings.remove("gone");
    directory.write("settings.ini", "a=3\ngone=1");
    settings.sync();
    // The outside value of "a" wins because this object did not change it. Its own changes, the
    // new "b" and the removal of "gone", are applied on top.
    EXPECT_EQ(contents(), "[General]\r\na=3\r\nb=2\r\n");

    directory.write("settings.ini", "c=4");
    settings.sync();
    // The earlier changes were written by the last sync and are not applied again, so "b" does not
    // come back.
    EXPECT_EQ(joined(settings.allKeys()), "c");
    YFile::remove(path);
    settings.sync();
    EXPECT_EQ(joined(settings.allKeys()), "");
    EXPECT_EQ(settings.status(), YSettings::Ok);
}

TEST_F(ConfFiles, KeepTheirEncodingWhenANewObjectWritesThem)
{
    YSettings settings = openWith("[s]\na=\xc3\xa9\n");
    settings.setIniCodec("UTF-8");
    settings.setValue("t/b", 1);
    // Nothing calls sync here. Creating the second object writes the pending change, and has to do
    // so with the codec set on the first.
    const YSettings newcomer(path, YSettings::IniFile);
    EXPECT_EQ(contents(), "[s]\r\na=\xc3\xa9\r\n\r\n[t]\r\nb=1\r\n");
}

TEST_F(ConfFiles, KeepTheirBytesAndChangesWhenTheDiskFails)
{
    const struct {
        void (*breakDisk)(FaultyDisk &);
        const char *value;
    } cases[] = {
        {[](FaultyDisk &disk) { disk.room = 3; }, "a value longer than the old file"},
        {[](FaultyDisk &disk) { disk.canResize = false; }, "1"},
        {[](FaultyDisk &disk) { disk.readable = 4; }, "2"},
    };
    // This text has 37 bytes. With the value "1" the new text has 11 + 8 + 7 = 26, so the file
    // must shrink; with the long value it has 57 and must grow.
    constexpr char old[] = "; a remark that makes it long\nkept=1\n";
    for (const auto &[breakDisk, value] : cases) {
        // Declared before the settings, so that it outlives them.
        FaultyDisk disk;
        YSettings settings(directory.write("faulty.ini", old), YSettings::IniFile);
        settings.setValue("new", value);
        // The disk breaks only now, when the old file is in place and the change is still pending.
        breakDisk(disk);
        settings.sync();
        EXPECT_EQ(settings.status(), YSettings::AccessFailure) << value;
        EXPECT_EQ(directory.read("faulty.ini"), old);

        disk.room = disk.readable = FaultyDisk::Unlimited;
        disk.canResize = true;
        // The failed sync must have kept the change pending, since nothing sets it again.
        settings.sync();
        EXPECT_EQ(directory.read("faulty.ini"),
                  "[General]\r\nkept=1\r\nnew=" + YByteArray(value) + "\r\n");
    }
}

TEST_F(ConfFiles, DoNotTakeALockedFileAsEmpty)
{
    YSettings settings = open();
    directory.write("settings.ini", "kept=1");
    const HANDLE exclusive = occupy(path, 0);
    settings.sync();
    CloseHandle(exclusive);
    EXPECT_EQ(settings.status(), YSettings::AccessFailure);

    // Had the locked file been taken as empty, this write would drop "kept".
    settings.setValue("new", 2);
    settings.sync();
    EXPECT_EQ(contents(), "[General]\r\nkept=1\r\nnew=2\r\n");
}

TEST_F(ConfFiles, ReportAFileThatCanOnlyBeRead)
{
    YSettings settings = openWith("a=1");
    const HANDLE reader = occupy(path, FILE_SHARE_READ);
    EXPECT_FALSE(settings.writeEntry("a", 2));
    settings.sync();
    CloseHandle(reader);
    EXPECT_EQ(settings.status(), YSettings::AccessFailure);
    // The change stays visible in memory although it cannot reach the file.
    EXPECT_EQ(settings.value("a").toInt(), 2);
    EXPECT_EQ(contents(), "a=1");
}

TEST_F(ConfFiles, WaitForTheLocksOfOtherPrograms)
{
    for (const auto &[kind, slots] : {std::pair{"Write", 1}, {"Read", 50}}) {
        const YString name = YString("YSettings%1Sem %2").arg(kind, openWith("").fileName());
        // One slot less than the maximum is free, as if another program held it. With 49 of 50
        // read slots free the write still has to wait, because a writer needs them all.
        const HANDLE held = CreateSemaphoreA(nullptr, slots - 1, slots, name.toLocal8Bit());
        auto writing = std::async(std::launch::async, [&] { open().setValue("a", 1); });
        EXPECT_EQ(writing.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
        ReleaseSemaphore(held, 1, nullptr);
        writing.get();
        EXPECT_EQ(contents(), "[General]\r\na=1\r\n");
        // A semaphore cannot be released beyond its maximum, so failure here means that all slots
        // are free again.
        EXPECT_FALSE(ReleaseSemaphore(held, 1, nullptr)) << "a slot was not given back";
        CloseHandle(held);
    }
}

TEST_F(ConfFiles, LoseNoKeyBetweenProcessesAndThreads)
{
    constexpr int KeysEach = 25;
    // The processes and threads write to four different groups, so no key replaces another and a
    // missing one was lost in a merge.
    const HANDLE writers[] = {startWriter(path, "p", KeysEach), startWriter(path, "q", KeysEach)};
    runOnThreads(2, [&](int thread) {
        for (int i = 0; i < KeysEach; ++i)
            YSettings(path, YSettings::IniFile).setValue(YString("%1/%2").arg(thread).arg(i), i);
    });
    for (const HANDLE writer : writers) {
        // Starts as a failure, so that a query that fails does not pass for success.
        DWORD exitCode = EXIT_FAILURE;
        WaitForSingleObject(writer, INFINITE);
        GetExitCodeProcess(writer, &exitCode);
        CloseHandle(writer);
        EXPECT_EQ(exitCode, DWORD(EXIT_SUCCESS));
    }
    // Two processes and two threads with 25 keys each make 100.
    EXPECT_EQ(open().allKeys().size(), 4 * KeysEach);
}

} // namespace
} // namespace Tovrane::test
