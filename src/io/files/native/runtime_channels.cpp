// The channels over a caller's C stream and descriptor.

#include "io/files/native/file_channel.h"

#include <tovrane/core/messages.h>

#include <cerrno>

#include <io.h>

namespace Tovrane::io {
namespace {

// Reads and writes through a C stream or descriptor that belongs to the caller, so neither channel
// closes it. Transfers run in small pieces through inPieces(), and failures are recorded from
// errno. The descriptor channel passes requests straight to the runtime. The stream channel also
// tracks whether it last read or wrote, because C demands a step between the two, and remembers a
// failed flush until the end of its life.
class RuntimeChannel : public FileChannel {
protected:
    using FileChannel::FileChannel;

    /// Consoles refuse large transfers.
    static constexpr int PieceSize = 4096;

    static HANDLE handleOf(int descriptor) { return HANDLE(_get_osfhandle(descriptor)); }

    // Relies on errno as the failed call left it, so nothing may come between the two. A full disk
    // gets a code of its own.
    bool failToWrite()
    {
        return failInRuntime(errno == ENOSPC ? YFile::ResourceShortage : YFile::WriteFailure);
    }
};

class DescriptorChannel final : public RuntimeChannel {
public:
    DescriptorChannel(YAbstractFileEnginePrivate &engine, int descriptor)
        : RuntimeChannel(engine, Descriptor), m_descriptor(descriptor)
    {}

    HANDLE systemHandle() const override { return handleOf(m_descriptor); }
    int descriptor() override { return m_descriptor; }
    bool isSequential() const override { return true; }
    yint64 pos() override { return _lseeki64(m_descriptor, 0, SEEK_CUR); }
    bool seekToEnd() override { return _lseeki64(m_descriptor, 0, SEEK_END) != -1; }

    bool seek(yint64 offset) override
    {
        if (_lseeki64(m_descriptor, offset, SEEK_SET) != -1)
            return true;
        // Recorded before the warning is printed, since printing may change errno.
        failInRuntime(YFile::PositionFailure);
        yWarning("YFile::at: Cannot set file position %lld", offset);
        return false;
    }

    yint64 read(char *data, yint64 maxSize) override
    {
        // A request for 10,000 bytes is made as 4096, 4096 and 1808. A short piece does not end
        // the loop here; 0 at the end or -1 does.
        return inPieces(maxSize, PieceSize, [&](yint64 done, int size) {
            const int count = _read(m_descriptor, data + done, size);
            if (count < 0)
                failInRuntime(YFile::ReadFailure);
            return count;
        });
    }

    yint64 write(const char *data, yint64 size) override
    {
        return inPieces(size, PieceSize, [&](yint64 done, int wanted) {
            const int count = _write(m_descriptor, data + done, wanted);
            // Writing nothing is recorded as a failure too, though inPieces() then returns 0 and
            // not -1 if no bytes were written before.
            if (count <= 0)
                failToWrite();
            return count;
        });
    }

private:
    const int m_descriptor;
};

class StreamChannel final : public RuntimeChannel {
public:
    StreamChannel(YAbstractFileEnginePrivate &engine, FILE *stream)
        : RuntimeChannel(engine, Stream), m_stream(stream)
    {}

    HANDLE systemHandle() const override { return handleOf(_fileno(m_stream)); }
    int descriptor() override { return _fileno(m_stream); }

    // Goes by the identity of the stream, not by what is behind it: stdout counts as sequential
    // even when redirected to a file.
    bool isSequential() const override
    {
        return m_stream == stdin || m_stream == stdout || m_stream == stderr;
    }

    bool hasEnded() const override { return isSequential() && std::feof(m_stream); }
    yint64 pos() override { return _ftelli64(m_stream); }
    bool seekToEnd() override { return _fseeki64(m_stream, 0, SEEK_END) == 0; }

    yint64 size() override
    {
        // Seeking would drop what has been read ahead from a pipe.
        if (isSequential())
            return FileChannel::size();
        // Measures by going to the end and back, so the position has to be saved first and
        // restored below.
        const yint64 position = pos();
        seekToEnd();
        const yint64 end = pos();
        _fseeki64(m_stream, position, SEEK_SET);
        return end;
    }

    bool seek(yint64 offset) override
    {
        // Flushing here, rather than leaving it to the seek, records a failed write as such and
        // keeps the position from moving after it.
        if (m_direction == Writing && !flush())
            return false;
        m_direction = Idle;
        return _fseeki64(m_stream, offset, SEEK_SET) == 0 || failInRuntime(YFile::ReadFailure);
    }

    yint64 read(char *data, yint64 maxSize) override
    {
        turnTo(Reading);
        // fread() need not set errno at the end of the data, and an old value would give a
        // misleading text.
        errno = 0;
        // On a standard stream the end is final, so reading on is an error and not an empty
        // result.
        if (hasEnded()) {
            failInRuntime(YFile::ReadFailure);
            return -1;
        }
        // A file may have grown since its end was met, which only a seek makes the runtime forget.
        if (std::feof(m_stream))
            _fseeki64(m_stream, 0, SEEK_CUR);

        // After a short piece the stream is not asked again, as a console would wait for more
        // input. If 100 bytes come for a request of 10,000, the next step gives 0 and the result
        // is 100.
        bool isShort = false;
        return inPieces(maxSize, PieceSize, [&](yint64 done, int size) {
            if (isShort)
                return 0;
            const int count = int(std::fread(data + done, 1, size, m_stream));
            isShort = count < size;
            // An empty piece gives 0 at the end of the file and -1 after a failure, which
            // checkEnd() records.
            return count > 0 || checkEnd() ? count : -1;
        });
    }

    // The buffer needs room for maxSize + 1 bytes because of the closing zero. From "ab\n" a
    // maxSize of 10 gives 3 bytes with the newline; a maxSize of 2 gives "ab" and leaves the
    // newline for the next call.
    yint64 readLine(char *data, yint64 maxSize) override
    {
        turnTo(Reading);
        // Byte by byte, since fgets() does not tell how many it has stored.
        yint64 count = 0;
        for (int byte = 0; count < maxSize && byte != '\n';) {
            // Kept as an int, so that the byte 0xFF is not taken for EOF.
            byte = std::getc(m_stream);
            if (byte == EOF) {
                // Called for its record of a failure; bytes read before it are still returned.
                checkEnd();
                break;
            }
            data[count++] = char(byte);
        }
        if (count == 0)
            return maxSize > 0 ? -1 : 0;
        data[count] = '\0';
        return count;
    }

    yint64 write(const char *data, yint64 size) override
    {
        turnTo(Writing);
        return inPieces(size, PieceSize, [&](yint64 done, int wanted) {
            const int count = int(std::fwrite(data + done, 1, wanted, m_stream));
            // failToWrite() returns false, so an empty piece is recorded and becomes -1.
            return count > 0 || failToWrite() ? count : -1;
        });
    }

    /// After one failure all fail: the C runtime has dropped the bytes.
    bool flush() override
    {
        if (m_hasFlushFailed)
            return false;
        // On a stream that is reading, fflush() would skip the bytes read ahead.
        if (m_direction == Reading)
            return true;
        // Once flushed, the stream may be read or written without a further step.
        m_direction = Idle;
        m_hasFlushFailed = std::fflush(m_stream) != 0;
        return !m_hasFlushFailed || failToWrite();
    }

    // Neither flushes nor closes the stream, but reports whether a flush has failed before.
    bool close() override { return !m_hasFlushFailed; }

private:
    // Idle means that no step is owed before the next read or write.
    enum Direction { Idle, Reading, Writing };

    /// C demands a flush between writing and reading, and a seek between reading and writing.
    void turnTo(Direction direction)
    {
        // flush() does its work only while m_direction is not Reading, so the new direction is set
        // last.
        if (m_direction == Writing && direction == Reading)
            flush();
        else if (m_direction == Reading && direction == Writing)
            _fseeki64(m_stream, 0, SEEK_CUR);
        m_direction = direction;
    }

    /// Returns whether a read that gave nothing has met the end, and records a failure if not.
    bool checkEnd() { return std::feof(m_stream) || failInRuntime(YFile::ReadFailure); }

    FILE *const m_stream;
    Direction m_direction = Idle;
    // Never reset, so that close() can still report the loss.
    bool m_hasFlushFailed = false;
};

} // namespace

std::unique_ptr<FileChannel> makeChannel(YAbstractFileEnginePrivate &engine, FILE *stream)
{
    return std::make_unique<StreamChannel>(engine, stream);
}

std::unique_ptr<FileChannel> makeChannel(YAbstractFileEnginePrivate &engine, int descriptor)
{
    return std::make_unique<DescriptorChannel>(engine, descriptor);
}

} // namespace Tovrane::io
