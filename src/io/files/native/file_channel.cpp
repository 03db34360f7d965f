// What all channels share, and the channel over a Windows handle.

#include "io/files/native/file_channel.h"

#include "io/files/error_text.h"

#include <tovrane/core/system_error.h>

#include <optional>

#include <fcntl.h>
#include <io.h>

namespace Tovrane::io {

// Implements what channels have in common, size and error recording, and the channel that owns a
// Windows handle. Reads and writes are cut into pieces by inPieces(), and each piece goes through
// transfer(); positions go through move(). Failures are recorded with the engine at the place
// where they happen. Once descriptor() has succeeded, the C runtime shares the handle, and this
// decides how close() has to end it.
yint64 FileChannel::size()
{
    BY_HANDLE_FILE_INFORMATION facts;
    if (GetFileInformationByHandle(systemHandle(), &facts))
        return joinHalves(facts.nFileSizeHigh, facts.nFileSizeLow);
    failInSystem(YFile::UnspecifiedFailure);
    return 0;
}

// Call it right after the failing function, before another call can change the last error. The
// constant false lets callers write `call() || failInSystem(code)`.
bool FileChannel::failInSystem(YFile::FileError code)
{
    m_engine.setError(code, yx_error_string());
    return false;
}

bool FileChannel::failInRuntime(YFile::FileError code)
{
    m_engine.setError(code, runtimeErrorText());
    return false;
}

namespace {

class HandleChannel final : public FileChannel {
public:
    HandleChannel(YAbstractFileEnginePrivate &engine, windows::Handle file, bool append)
        : FileChannel(engine, OwnHandle), m_file(std::move(file)), m_append(append)
    {}

    ~HandleChannel() override
    {
        // close() empties m_file, so a channel that was closed explicitly is not closed twice.
        // Leaving the work to m_file's own destructor would bypass a descriptor made for the
        // handle.
        if (m_file)
            close();
    }

    HANDLE systemHandle() const override { return m_file.get(); }

    int descriptor() override
    {
        // Made on first demand and then reused, as a second descriptor would claim the same
        // handle. After a failure the value stays -1 and the next call tries again.
        if (m_descriptor == -1)
            m_descriptor = _open_osfhandle(intptr_t(m_file.get()), m_append ? _O_APPEND : 0);
        return m_descriptor;
    }

    bool isSequential() const override
    {
        // Tests whether the answer is known, not whether it is yes; the system is asked once.
        if (!m_isPipe)
            m_isPipe = GetFileType(m_file.get()) == FILE_TYPE_PIPE;
        return *m_isPipe;
    }

    yint64 pos() override { return move(0, FILE_CURRENT).value_or(0); }
    bool seek(yint64 offset) override { return move(offset, FILE_BEGIN).has_value(); }

    yint64 read(char *data, yint64 maxSize) override
    {
        // A request for 70 MiB is made as 32, 32 and 6 MiB.
        return inPieces(maxSize, PieceSize, [&](yint64 done, int size) {
            return transfer(ReadFile, data + done, size, YFile::ReadFailure);
        });
    }

    yint64 write(const char *data, yint64 size) override
    {
        return inPieces(size, PieceSize, [&](yint64 done, int count) {
            return transfer(WriteFile, data + done, count, YFile::WriteFailure);
        });
    }

    bool close() override
    {
        // A descriptor owns the handle that it was made for.
        const HANDLE file = m_file.release();
        if (m_descriptor != -1)
            return _close(m_descriptor) == 0 || failInRuntime(YFile::UnspecifiedFailure);
        return CloseHandle(file) || failInSystem(YFile::UnspecifiedFailure);
    }

private:
    /// Windows refuses much larger transfers on some drives.
    static constexpr int PieceSize = 32 * 1024 * 1024;

    template <typename Call, typename Bytes>
    int transfer(Call call, Bytes data, int size, YFile::FileError code)
    {
        DWORD count = 0;
        if (call(m_file.get(), data, size, &count, nullptr))
            return int(count);
        // The error is recorded even if earlier pieces succeeded and inPieces() returns their byte
        // count.
        failInSystem(code);
        return -1;
    }

    /// Returns the new position. SetFilePointer, which every Windows has, takes all 64 bits.
    std::optional<yint64> move(yint64 distance, DWORD origin)
    {
        LARGE_INTEGER halves{.QuadPart = distance};
        // A low half of 0xFFFFFFFF is both the failure mark and a valid result, as at position
        // 4,294,967,295. Only the last error tells them apart, so an old one must be cleared
        // first.
        SetLastError(NO_ERROR);
        // The high half is passed by pointer and overwritten with that of the new position, so
        // `halves` then holds the full result.
        halves.LowPart = SetFilePointer(m_file.get(), halves.LowPart, &halves.HighPart, origin);
        if (halves.LowPart != INVALID_SET_FILE_POINTER || GetLastError() == NO_ERROR)
            return halves.QuadPart;
        failInSystem(YFile::UnspecifiedFailure);
        return std::nullopt;
    }

    windows::Handle m_file;
    const bool m_append;
    int m_descriptor = -1;
    mutable std::optional<bool> m_isPipe;
};

} // namespace

// The channel keeps a reference to the engine, which therefore has to outlive it.
std::unique_ptr<FileChannel> makeChannel(YAbstractFileEnginePrivate &engine, windows::Handle file,
                                         bool append)
{
    return std::make_unique<HandleChannel>(engine, std::move(file), append);
}

} // namespace Tovrane::io
