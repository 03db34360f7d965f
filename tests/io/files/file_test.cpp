/*
 * Drives YFile through its life, from opening to closing or removal, and compares the result with
 * what is then found on the disk. Where a failure or the size of a single write matters, a
 * FaultyDisk serves the file, chosen by the "faulty" in its name. The disk is declared before the
 * file because the engine refers to it until the file is destroyed. Much here is about buffered
 * bytes: a write can succeed long before its bytes reach the engine, so errors appear in a later
 * seek or close.
 */
#include "faulty_disk.h"

#include "support/messages.h"
#include "support/temporary_directory.h"

#include <tovrane/core/system_error.h>
#include <tovrane/io/file.h>

#include <gtest/gtest.h>

#include <random>

#include <io.h>
#include <windows.h>
#include <winioctl.h>

namespace Tovrane::test {
namespace {

class File : public testing::Test {
protected:
    const TemporaryDirectory dir;
};

TEST_F(File, OpenModes)
{
    const struct {
        YIODevice::OpenMode mode;
        const char *contents;
    } cases[] = {
        {YFile::WriteOnly, "x\n"},
        {YFile::WriteOnly | YFile::Text, "x\r\n"},
        {YFile::Append, "0123x\n"},
        {YFile::ReadWrite, "x\n23"},
        {YFile::ReadWrite | YFile::Truncate | YFile::Unbuffered, "x\n"},
    };
    for (const auto &[mode, contents] : cases) {
        // The name goes in with native separators and must come back with slashes.
        YFile file(YDir::toNativeSeparators(dir.write("a", "0123")));
        ASSERT_TRUE(file.open(mode));
        EXPECT_EQ(file.fileName(), dir.path("a"));
        EXPECT_TRUE(file.putChar('x') && file.putChar('\n'));
        file.close();
        EXPECT_EQ(dir.read("a"), contents) << mode;
    }
}

TEST_F(File, FailedOpenLeavesItsErrorAndBlocksRemoval)
{
    YFile file(dir.path("a"));
    EXPECT_FALSE(file.open(YFile::ReadOnly));
    EXPECT_EQ(file.status(), YFile::OpenFailure);
    EXPECT_EQ(file.errorString(), "No such file or directory");

    // Now the file exists, so only the error left by the failed open can make remove() refuse.
    dir.write("a");
    EXPECT_FALSE(file.remove());
    file.resetStatus();
    EXPECT_TRUE(file.remove());
    EXPECT_FALSE(file.remove());
    EXPECT_EQ(file.error(), YFile::RemoveFailure);
}

TEST_F(File, MisuseWarns)
{
    MessageCatcher catcher;
    YFile file;
    // The chain goes on only while the calls return false, so all nine must fail to be reached.
    // Each leaves one message, in the order of the calls.
    EXPECT_FALSE(file.open(YFile::NotOpen) || file.open(stdin, YFile::Text)
                 || file.open(YFile::ReadOnly) || file.seek(0) || file.putChar('x') || file.remove()
                 || file.rename("b") || file.copy("b") || file.link("b"));
    EXPECT_EQ(catcher.take(), (Messages{
                                  "YIODevice::open: File access not specified",
                                  "YFile::open: File access not specified",
                                  "YFSFileEngine::open: No file name specified",
                                  "YFile::seek: IODevice is not open",
                                  "YIODevice::putChar: Closed device",
                                  "YFile::remove: Empty or null file name",
                                  "YFile::rename: Empty or null file name",
                                  "YFile::copy: Empty or null file name",
                                  "YFile::link: Empty or null file name",
                              }));

    dir.write("a");
    dir.enter();
    file.setFileName("a");
    ASSERT_TRUE(file.open(YFile::ReadOnly));
    EXPECT_FALSE(file.open(YFile::ReadOnly) || file.putChar('x'));
    // Renaming an open file object warns and closes the file.
    file.setFileName("b");
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(catcher.take(),
              (Messages{"YFile::open: File (a) already open", "YIODevice::putChar: ReadOnly device",
                        "YFile::setFileName: File (a) is already opened"}));
}

/// Reads, writes, seeks and resizes at random, beside a string that does the same.
void exercise(YFile &file, bool canResize)
{
    // The seed is fixed so that a failing step can be met again in the next run.
    std::mt19937 random(11);
    std::string model;
    std::size_t position = 0;
    for (int step = 0; step < 600; ++step) {
        // About one size in eight may reach 39999 and the others stay below 50, which mixes long
        // blocks with short ones.
        const std::size_t size = random() % (random() % 8 == 0 ? 40000 : 50);
        // What a read must return, shortened at the end of the model. substr() throws if position
        // lies past the end, so every case has to keep position at or below model.size().
        const std::string ahead = model.substr(position, size);
        switch (random() % 6) {
        case 0:
            ASSERT_EQ(file.write(YByteArray(int(size), char(step))), yint64(size));
            // Overwrites what is there and grows the model for the rest: 4 bytes at position 2 of
            // "abc" leave a model of 6 bytes.
            model.replace(position, size, size, char(step));
            position += size;
            break;
        case 1:
            ASSERT_TRUE(file.putChar('\n'));
            model.replace(position++, 1, "\n");
            break;
        case 2:
            ASSERT_TRUE(file.read(size) == bytesOf(ahead)) << step;
            position += ahead.size();
            break;
        case 3: {
            // One past the newline, or the end of the model if no newline follows. For an empty
            // model size() - 1 wraps to the largest value and the + 1 wraps it back, so end is 0
            // and the line is empty.
            const std::size_t end = std::min(model.find('\n', position), model.size() - 1) + 1;
            ASSERT_TRUE(file.readLine() == bytesOf(model.substr(position, end - position))) << step;
            position = end;
            break;
        }
        case 4:
            position = random() % (model.size() + 1);
            ASSERT_TRUE(file.seek(position));
            break;
        case 5:
            if (canResize) {
                // The new size may be up to 99 bytes beyond the old one, and both sides fill the
                // gap with zeros. After shrinking, the position has to be pulled back to the new
                // end.
                model.resize(random() % (model.size() + 100));
                position = std::min(position, model.size());
                ASSERT_TRUE(file.resize(model.size()));
            }
            ASSERT_EQ(file.atEnd(), position == model.size()) << step;
            ASSERT_EQ(file.size(), yint64(model.size())) << step;
        }
        ASSERT_EQ(file.pos(), yint64(position)) << step;
    }
    ASSERT_TRUE(file.reset());
    EXPECT_TRUE(file.readAll() == bytesOf(model));
}

TEST_F(File, MixedAccessMatchesAModel)
{
    // NotOpen adds no flag and stands for the buffered round.
    for (const auto buffering : {YFile::NotOpen, YFile::Unbuffered}) {
        YFile file(dir.write("a"));
        ASSERT_TRUE(file.open(YFile::ReadWrite | buffering));
        exercise(file, true);
        file.close();

        FILE *const stream = _wfopen(systemPath(dir.path("b")).c_str(), L"w+b");
        ASSERT_TRUE(file.open(stream, YFile::ReadWrite | buffering));
        exercise(file, false);
        file.close();
        // Closing the file leaves the caller's stream open. The stream may go only after that,
        // since the file's last bytes are written through it.
        std::fclose(stream);
    }
}

// The eleven blocks of 1000 bytes stay in the buffer. The block of 20000 first pushes out those
// 11000 and then goes to the engine whole, not in pieces. By the time size() answers 31001, the
// last single byte must have been written too.
TEST_F(File, SmallWritesAreGathered)
{
    FaultyDisk disk;
    YFile file(dir.path("faulty"));
    ASSERT_TRUE(file.open(YFile::WriteOnly));
    for (int i = 0; i < 11; ++i)
        file.write(YByteArray(1000, 'x'));
    EXPECT_TRUE(disk.writes.empty());
    file.write(YByteArray(20000, 'x'));
    file.putChar('x');
    EXPECT_EQ(file.size(), 31001);
    EXPECT_EQ(disk.writes, (std::vector<yint64>{11000, 20000, 1}));
}

TEST_F(File, CloseReportsLostBytesAndKeepsThemFromTheNextFile)
{
    FaultyDisk disk;
    disk.room = 2;
    YFile file(dir.path("faulty"));
    ASSERT_TRUE(file.open(YFile::WriteOnly));
    // All 6 bytes are accepted because they are only buffered. Closing finds room for 2, so this
    // is the first moment the loss can be reported.
    EXPECT_EQ(file.write("secret"), 6);
    file.close();
    EXPECT_EQ(file.error(), YFile::ResourceShortage);
    EXPECT_EQ(file.errorString(), "Disk full");

    file.setFileName(dir.path("next"));
    ASSERT_TRUE(file.open(YFile::WriteOnly));
    file.close();
    // The name "next" gets an ordinary engine, and the bytes refused before must not turn up in
    // it.
    EXPECT_EQ(dir.read("next"), "");
}

TEST_F(File, RefusedBytesKeepTheirPlace)
{
    FaultyDisk disk;
    YFile file(dir.write("faulty", "......"));
    ASSERT_TRUE(file.open(YFile::ReadWrite));
    file.write("abc");
    disk.room = 1;
    // The engine takes "a" and reports the shortage. At the second try there is no room at all,
    // and "bc" must still wait for positions 1 and 2. Once there is room they land there, with the
    // "a" neither lost nor repeated.
    EXPECT_FALSE(file.seek(4));
    EXPECT_FALSE(file.seek(4));
    disk.room = FaultyDisk::Unlimited;
    EXPECT_TRUE(file.seek(4));
    EXPECT_EQ(dir.read("faulty"), "abc...");

    disk.room = 0;
    file.write("x");
    // Bytes that cannot be written do not matter for a file that is going away, so they must not
    // stop its removal.
    EXPECT_TRUE(file.remove());
}

// WriteOnly empties the file through setSize(), which this disk refuses. If the open went on, the
// end of "old" could survive behind shorter new contents.
TEST_F(File, FailedTruncationFailsTheOpen)
{
    FaultyDisk disk;
    disk.canResize = false;
    YFile file(dir.write("faulty", "old"));
    EXPECT_FALSE(file.open(YFile::WriteOnly));
    EXPECT_EQ(file.error(), YFile::OpenFailure);
}

TEST_F(File, DevicesAndPipesOnNt)
{
    YFile null("NUL");
    EXPECT_TRUE(null.open(YFile::WriteOnly) && null.putChar('x') && null.flush());

    // The server end only reads. Its buffer of 64 bytes takes the whole "hello", so one thread can
    // write first and read later without blocking.
    const HANDLE server = CreateNamedPipeW(LR"(\\.\pipe\tovrane-file)", PIPE_ACCESS_INBOUND,
                                           PIPE_TYPE_BYTE, 1, 64, 64, 0, nullptr);
    YFile pipe("//./pipe/tovrane-file");
    // Before the pipe is open its name alone does not make it sequential.
    EXPECT_FALSE(pipe.fileEngine()->isSequential());
    ASSERT_TRUE(pipe.open(YFile::WriteOnly));
    EXPECT_TRUE(pipe.isSequential());
    pipe.write("hello");
    pipe.close();
    char received[16] = {};
    DWORD count = 0;
    EXPECT_TRUE(ReadFile(server, received, sizeof received, &count, nullptr));
    EXPECT_STREQ(received, "hello");
    CloseHandle(server);
}

TEST_F(File, UnicodeNamesAndLongPathsOnNt)
{
    // The folder name has 4 UTF-16 units, ten times over, and a slash: 41 units. Seven levels make
    // 287, more than MAX_PATH, while no single name is too long for the file system.
    const YString folder = YString(u"\u0434\u65e5\U0001F600"_y).repeated(10) + u'/';
    const YString name = folder.repeated(7) + u"\u00fc.txt"_y;
    ASSERT_TRUE(YDir(dir.path()).mkpath(folder.repeated(7)));
    YFile file(dir.path(name));
    ASSERT_GT(file.fileName().size(), MAX_PATH);
    ASSERT_TRUE(file.open(YFile::WriteOnly));
    file.write("text");
    // The copy leaves the object on its old name, and the rename moves it to the new one, which
    // the checks below rely on. Both happen while "text" may still be buffered.
    EXPECT_TRUE(file.copy(dir.path(name + "2")) && file.rename(dir.path(name + "3")));
    EXPECT_EQ(dir.read(name + "3"), "text");
    EXPECT_EQ(YFileInfo(file).dir().entryList(YDir::Files),
              YStringList({u"\u00fc.txt2"_y, u"\u00fc.txt3"_y}));
    EXPECT_TRUE(file.setPermissions(YFile::UserCanWrite) && file.remove());
}

TEST_F(File, PositionsAbove4GiBOnNt)
{
    constexpr yint64 offset = 0x1'ffff'ffff; // Its low half is what SetFilePointer fails with.
    YFile file(dir.path("sparse"));
    ASSERT_TRUE(file.open(YFile::ReadWrite));
    DWORD unused = 0;
    // A sparse file takes no room for the nearly 8 GiB in front of the text.
    DeviceIoControl(HANDLE(_get_osfhandle(file.handle())), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0,
                    &unused, nullptr);
    ASSERT_TRUE(file.seek(offset));
    file.write("tail");
    EXPECT_EQ(file.size(), offset + 4);
    // offset + 1 is exactly 8 GiB, and the byte there is the second one of "tail".
    const uchar *const mapped = file.map(offset + 1, 3);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(*mapped, 'a');
    file.close();
    EXPECT_EQ(file.size(), offset + 4);

    FILE *const stream = _wfopen(systemPath(dir.path("sparse")).c_str(), L"rb");
    // The file must start where the stream stands, not at the beginning.
    _fseeki64(stream, offset, SEEK_SET);
    ASSERT_TRUE(file.open(stream, YFile::ReadOnly));
    EXPECT_EQ(file.pos(), offset);
    EXPECT_EQ(file.readAll(), "tail");
    file.close();
    std::fclose(stream);
}

TEST_F(File, ResizeKeepsThePositionAndReportsItsOwnError)
{
    YFile file(dir.write("a", "0123456789"));
    ASSERT_TRUE(file.open(YFile::ReadWrite));
    EXPECT_EQ(file.read(2), "01");
    EXPECT_TRUE(file.resize(5));
    // The first read may have buffered all ten bytes. Those beyond the new size have to be
    // dropped, or "23456789" would come back.
    EXPECT_EQ(file.readAll(), "234");
    file.close();
    EXPECT_TRUE(YFile::resize(dir.path("a"), 6));
    // The length is given because the added byte is a zero, at which the text would otherwise end.
    EXPECT_EQ(dir.read("a"), YByteArray("01234\0", 6));

    file.setFileName(dir.path("missing/a"));
    EXPECT_FALSE(file.resize(1));
    EXPECT_EQ(file.error(), YFile::ResizeFailure);
    EXPECT_EQ(file.errorString(), yx_error_string(ERROR_PATH_NOT_FOUND));
}

TEST_F(File, Mapping)
{
    YFile file(dir.write("a", std::string(70000, '.')));
    // Turns a granted mapping into NoFileError, so that one comparison tells both outcomes apart.
    const auto refusal = [&](yint64 offset, yint64 size) {
        return file.map(offset, size) ? YFile::NoFileError : file.error();
    };
    EXPECT_EQ(refusal(0, 1), YFile::PermissionsFailure);
    ASSERT_TRUE(file.open(YFile::ReadWrite));
    EXPECT_EQ(refusal(0, 0), YFile::UnspecifiedFailure);
    // From offset 2, a size of 70000 ends 2 bytes past the file. With the largest size the sum of
    // offset and size would overflow, so the range check must not rely on that sum.
    for (const yint64 size :
         {yint64(-1), yint64(70000), yint64(0xffff'ffff), FaultyDisk::Unlimited})
        EXPECT_NE(refusal(2, size), YFile::NoFileError) << size;
    EXPECT_NE(refusal(-1, 2), YFile::NoFileError);

    file.seek(65540);
    file.write("ab");
    // Views start at multiples of 64 KiB, so this one begins at 65536 and the address returned
    // lies 4 bytes into it. The "ab" just written must be visible, whether or not it was still
    // buffered.
    uchar *const address = file.map(65540, 2);
    ASSERT_TRUE(address);
    file.close();
    // The mapping outlives close(), and writing through it changes the file. Only the very address
    // that map() returned can be unmapped.
    address[1] = address[0];
    EXPECT_FALSE(file.unmap(address + 1));
    EXPECT_EQ(file.error(), YFile::PermissionsFailure);
    EXPECT_TRUE(file.unmap(address));
    EXPECT_EQ(dir.read("a").mid(65539, 4), ".aa.");
}

TEST_F(File, DescriptorOfAFileEndsWithIt)
{
    YFile file(dir.write("a", "abc"));
    EXPECT_EQ(file.handle(), -1);
    ASSERT_TRUE(file.open(YFile::ReadOnly));
    const int descriptor = file.handle();
    EXPECT_EQ(_filelength(descriptor), 3);
    EXPECT_EQ(file.handle(), descriptor);
    file.close();
    // The C runtime hands out the lowest free descriptor.
    ASSERT_TRUE(file.open(YFile::ReadOnly));
    // If close() had left the first descriptor open, the number would be a different one.
    EXPECT_EQ(file.handle(), descriptor);
}

TEST(FileNames, EncodingFunctionsCanBeReplaced)
{
    YFile::setEncodingFunction([](const YString &name) { return name.toUpper().toLatin1(); });
    YFile::setDecodingFunction([](const YByteArray &name) { return YString(name).toLower(); });
    EXPECT_EQ(YFile::encodeName("Ab"), "AB");
    EXPECT_EQ(YFile::decodeName("Ab"), "ab");
    // The functions are shared by the whole process, and a null pointer brings the standard ones
    // back for the tests that follow.
    YFile::setEncodingFunction(nullptr);
    YFile::setDecodingFunction(nullptr);
    EXPECT_EQ(YFile::decodeName(YFile::encodeName("Ab")), "Ab");
}

} // namespace
} // namespace Tovrane::test
