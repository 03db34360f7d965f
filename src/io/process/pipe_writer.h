#pragma once

#include "windows/handle.h"

#include <tovrane/core/mutex.h>
#include <tovrane/core/wait_condition.h>
#include <tovrane/io/private/ring_buffer.h>
#include <tovrane/object/thread.h>

namespace Tovrane {

/// The thread that feeds a pipe, so that its owner never blocks on a reader that is slow.
/// It runs once, and all members are called by the owner's thread.
class YWindowsPipeWriter : public YThread {
    Y_META_OBJECT

public:
    YWindowsPipeWriter(windows::Handle pipe, YObject *parent);
    /// Calls stop().
    ~YWindowsPipeWriter() override;

    /// Queues the bytes and returns their number; -1 when the thread has ended or memory runs out.
    yint64 write(const char *data, int size);
    /// Has the thread close the pipe and end as soon as the queue is empty.
    void closeWhenWritten();
    /// Ends the thread now, even in the middle of a write. What was not written stays queued.
    void stop();

    /// Returns whether bytes have been written since the last call, waiting up to `msecs` for that.
    bool waitForWrite(ulong msecs);
    /// The same without waiting, and without forgetting it.
    bool hadWritten() const;
    yint64 bytesToWrite() const;
    /// Whether the pipe has refused bytes, usually because its reader has closed it.
    bool hasFailed() const;

protected:
    /// Emitted in the thread whenever the queue has run empty.
    Y_SIGNAL void canWrite();

    void run() override;

private:
    /// Small, so that progress shows often.
    static constexpr int ChunkSize = 2048;

    int awaitChunk(char (&chunk)[ChunkSize]);
    bool writeChunk(const char *chunk, int size);
    void cancelWrite();

    /// Belongs to the thread while that runs.
    windows::Handle m_pipe;

    /// Guards all that follows.
    mutable YMutex m_mutex;
    YWaitCondition m_changed;
    YRingBuffer m_queue;
    windows::Handle m_thread;
    bool m_isClosing = false;
    bool m_isStopping = false;
    bool m_hasWritten = false;
    bool m_hasFailed = false;
};

} // namespace Tovrane
