// Files and text streams on the C runtime's streams and descriptors.

#include "support/messages.h"
#include "support/temporary_directory.h"

#include <tovrane/io/file.h>
#include <tovrane/io/fs_file_engine.h>
#include <tovrane/io/text_stream.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include <fcntl.h>
#include <io.h>

namespace Tovrane::test {
namespace {

using namespace std::string_view_literals;

class RuntimeFile : public testing::Test {
protected:
    // The file goes first because it may still have bytes to write through the stream.
    ~RuntimeFile() override
    {
        file.close();
        if (stream)
            std::fclose(stream);
    }

    FILE *openStream(std::string_view contents, const wchar_t *mode)
    {
        return stream = _wfopen(systemPath(dir.write("a", contents)).c_str(), mode);
    }

    // Declared first and so destroyed last, after the file and the stream that use the directory.
    const TemporaryDirectory dir;
    FILE *stream = nullptr;
    // Opening a stream or descriptor has to drop this name.
    YFile file{"ignored"};
};

TEST_F(RuntimeFile, StreamIsTakenOverWhereItStandsAndStaysOpen)
{
    // One byte is read in advance, so the file must start at position 1 even if the runtime has
    // buffered more. The "X" then replaces the "b", and the stream goes on with the "c".
    std::getc(openStream("abc", L"r+b"));
    ASSERT_TRUE(file.open(stream, YFile::ReadWrite));
    EXPECT_TRUE(file.fileName().isNull());
    EXPECT_EQ(file.handle(), _fileno(stream));
    EXPECT_EQ(file.pos(), 1);
    file.write("X");
    file.close();
    EXPECT_EQ(dir.read("a"), "aXc");
    EXPECT_EQ(std::getc(stream), 'c');

    ASSERT_TRUE(file.open(stream, YFile::Append));
    file.write("d");
    file.close();
    EXPECT_EQ(dir.read("a"), "aXcd");
}

TEST_F(RuntimeFile, StreamSeesWhatIsAppendedAfterItsEnd)
{
    ASSERT_TRUE(file.open(openStream("a", L"rb"), YFile::ReadOnly));
    EXPECT_EQ(file.read(9), "a");
    char byte = 0;
    // This read meets the end of the stream, a state the C runtime remembers. It has to be cleared
    // for the byte added next to be seen.
    EXPECT_EQ(file.read(&byte, 1), 0);
    dir.write("a", "ab");
    EXPECT_EQ(file.read(9), "b");
}

TEST_F(RuntimeFile, LinesOfATextModeStreamHoldWhatWasStored)
{
    ASSERT_TRUE(file.open(openStream("one\r\nt\0o\r\nend\r\n"sv, L"rt"), YFile::ReadOnly));
    EXPECT_EQ(file.readLine(), "one\n");
    // The zero byte belongs to the line, so its length cannot be found by looking for the first
    // zero.
    EXPECT_EQ(file.readLine(), bytesOf("t\0o\n"sv));
    EXPECT_EQ(file.readLine(), "end\n");
    EXPECT_TRUE(file.atEnd());
}

TEST_F(RuntimeFile, EngineFlushesAStreamWhenItCloses)
{
    YFSFileEngine engine;
    ASSERT_TRUE(engine.open(YFile::WriteOnly, openStream("", L"wb")));
    EXPECT_EQ(engine.write("abc", 3), 3);
    EXPECT_TRUE(engine.close());
    // The stream is still open here, so the bytes can only be there because close() flushed it.
    EXPECT_EQ(dir.read("a"), "abc");
}

TEST_F(RuntimeFile, DescriptorIsSequentialAndReportsTheRuntimesErrors)
{
    const int descriptor = _fileno(openStream("one\ntwo", L"rb"));
    // The descriptor can only be read, though ReadWrite is asked for. Without a buffer the failing
    // write is noticed at once and not at a later flush.
    ASSERT_TRUE(file.open(descriptor, YFile::ReadWrite | YFile::Unbuffered));
    EXPECT_TRUE(file.isSequential());
    EXPECT_EQ(file.size(), 7);
    EXPECT_TRUE(file.fileEngine()->fileTime(YAbstractFileEngine::WhenModified).isValid());
    EXPECT_EQ(file.readLine(), "one\n");
    EXPECT_EQ(file.readAll(), "two");

    EXPECT_EQ(file.write("x"), -1);
    EXPECT_EQ(file.error(), YFile::WriteFailure);
    MessageCatcher catcher;
    EXPECT_FALSE(file.seek(-1));
    EXPECT_EQ(catcher.take(), Messages{"YFile::at: Cannot set file position -1"});
    EXPECT_EQ(file.error(), YFile::PositionFailure);
    EXPECT_EQ(file.errorString(), std::strerror(EINVAL));
}

TEST_F(RuntimeFile, TextStreamFlushesThroughToTheFile)
{
    YTextStream text(openStream("", L"w+b"));
    // endl must push the text through the stream buffer into the file, as it is read back before
    // anything is closed.
    text << "answer " << 42 << endl;
    EXPECT_EQ(dir.read("a"), "answer 42\n");
    std::rewind(stream);
    EXPECT_EQ(YTextIStream(stream).readLine(), "answer 42");
}

TEST(Descriptor, PartlyFailedWriteReturnsItsCount)
{
    // The reader takes some of the bytes and then hangs up.
    constexpr int taken = 8192;
    int ends[2];
    ASSERT_EQ(_pipe(ends, 256, _O_BINARY), 0);
    // The pipe holds far less than is written, so the reader has to run beside the writer or both
    // would wait for ever.
    std::jthread reader([&] {
        char bytes[taken];
        for (int left = taken; left > 0;)
            left -= _read(ends[0], bytes, left);
        _close(ends[0]);
    });

    YFSFileEngine engine;
    ASSERT_TRUE(engine.open(YFile::WriteOnly, ends[1]));
    const YByteArray bytes(100 * taken, 'x');
    // At least the 8192 bytes read have left before the pipe breaks. The count of what was written
    // has to be returned then, not -1.
    const yint64 written = engine.write(bytes.constData(), bytes.size());
    EXPECT_GE(written, taken);
    EXPECT_LT(written, bytes.size());
    _close(ends[1]);
}

TEST(StandardInput, TextStreamWaitsForNoMoreThanALine)
{
    int ends[2];
    ASSERT_EQ(_pipe(ends, 256, _O_BINARY), 0);
    const int realInput = _dup(0);
    _dup2(ends[0], 0);
    // The last line has no newline, and the writing end stays open. Reading on after "first" would
    // block the test, since no more data comes until that end is closed.
    _write(ends[1], "first\nlast", 10);
    {
        YTextIStream input(stdin);
        EXPECT_EQ(input.readLine(), "first");
        EXPECT_FALSE(input.atEnd());
        _close(ends[1]);
        EXPECT_EQ(input.readLine(), "last");
        EXPECT_TRUE(input.atEnd());
    }
    // Standard input gets its own source back, and the end-of-file mark left on stdin is cleared
    // below, so that later readers are not affected.
    _dup2(realInput, 0);
    _close(realInput);
    _close(ends[0]);
    std::clearerr(stdin);
}

} // namespace
} // namespace Tovrane::test
