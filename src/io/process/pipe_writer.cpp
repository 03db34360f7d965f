#include "io/process/pipe_writer.h"

#include "windows/duplicate_handle.h"
#include "windows/system_library.h"

#include <algorithm>

namespace Tovrane {
namespace {

/// How often stop() tries to cancel, and how many milliseconds it waits each time.
constexpr int CancelAttempts = 10;
constexpr ulong CancelInterval = 10;

} // namespace

YWindowsPipeWriter::YWindowsPipeWriter(windows::Handle pipe, YObject *parent)
    : YThread(parent), m_pipe(std::move(pipe))
{}

YWindowsPipeWriter::~YWindowsPipeWriter()
{
    stop();
}

yint64 YWindowsPipeWriter::write(const char *data, int size)
{
    if (!isRunning())
        return -1;
    const YMutexLocker locker(&m_mutex);
    char *const space = m_hasFailed ? nullptr : m_queue.reserve(size);
    if (!space)
        return -1;
    std::copy_n(data, size, space);
    m_changed.wakeAll();
    return size;
}

void YWindowsPipeWriter::closeWhenWritten()
{
    const YMutexLocker locker(&m_mutex);
    m_isClosing = true;
    m_changed.wakeAll();
}

void YWindowsPipeWriter::stop()
{
    {
        const YMutexLocker locker(&m_mutex);
        m_isStopping = true;
        m_changed.wakeAll();
    }
    // A cancellation that comes just before the write begins has no effect.
    for (int attempt = 0; attempt < CancelAttempts; ++attempt) {
        cancelWrite();
        if (wait(CancelInterval))
            return;
    }
    terminate();
    wait();
}

void YWindowsPipeWriter::cancelWrite()
{
    // Only newer members of the NT family have it.
    const auto cancel =
        windows::systemFunction<BOOL WINAPI(HANDLE)>("kernel32.dll", "CancelSynchronousIo");
    const YMutexLocker locker(&m_mutex);
    if (cancel && m_thread)
        cancel(m_thread.get());
}

bool YWindowsPipeWriter::waitForWrite(ulong msecs)
{
    const YMutexLocker locker(&m_mutex);
    if (msecs != 0 && !m_hasWritten && !m_hasFailed)
        m_changed.wait(&m_mutex, msecs);
    return std::exchange(m_hasWritten, false);
}

bool YWindowsPipeWriter::hadWritten() const
{
    const YMutexLocker locker(&m_mutex);
    return m_hasWritten;
}

yint64 YWindowsPipeWriter::bytesToWrite() const
{
    const YMutexLocker locker(&m_mutex);
    return m_queue.size();
}

bool YWindowsPipeWriter::hasFailed() const
{
    const YMutexLocker locker(&m_mutex);
    return m_hasFailed;
}

void YWindowsPipeWriter::run()
{
    setTerminationEnabled(false);
    {
        const YMutexLocker locker(&m_mutex);
        m_thread = windows::duplicateHandle(GetCurrentThread());
    }

    char chunk[ChunkSize];
    while (const int size = awaitChunk(chunk)) {
        if (!writeChunk(chunk, size))
            break;
        if (bytesToWrite() == 0)
            canWrite();
    }
    m_pipe.reset();
}

/// Copies the next bytes to write and returns their number; 0 when the thread is to end.
int YWindowsPipeWriter::awaitChunk(char (&chunk)[ChunkSize])
{
    const YMutexLocker locker(&m_mutex);
    while (m_queue.isEmpty() && !m_isClosing && !m_isStopping)
        m_changed.wait(&m_mutex);
    if (m_isStopping)
        return 0;
    const int size = std::min(m_queue.nextDataBlockSize(), ChunkSize);
    std::copy_n(m_queue.readPointer(), size, chunk);
    return size;
}

bool YWindowsPipeWriter::writeChunk(const char *chunk, int size)
{
    // The thread can be killed only here, where it holds no lock and owns nothing.
    DWORD written = 0;
    setTerminationEnabled(true);
    const bool succeeded = WriteFile(m_pipe.get(), chunk, size, &written, nullptr);
    setTerminationEnabled(false);

    const YMutexLocker locker(&m_mutex);
    if (succeeded) {
        m_queue.free(int(written));
        m_hasWritten = true;
    } else {
        m_hasFailed = true;
    }
    m_changed.wakeAll();
    return succeeded;
}

} // namespace Tovrane
