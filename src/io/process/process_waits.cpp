// The blocking waits. Anonymous pipes cannot be waited for, so these poll.

#include "io/process/process_private.h"
#include "windows/stopwatch.h"

#include <algorithm>

namespace Tovrane {
namespace {

using Progress = YProcessPrivate::Progress;

/// Times one wait and its pauses, which grow while nothing happens.
class PollPacer {
public:
    /// A negative `timeout` is no limit.
    explicit PollPacer(int timeout) : m_deadline(windows::waitTime(timeout)) {}

    /// Returns the milliseconds to pause after a round that achieved `progress`.
    int nextPause(Progress progress)
    {
        if (progress != Progress::None)
            m_pause = ShortestPause;
        return std::min(std::exchange(m_pause, std::min(2 * m_pause, LongestPause)), timeLeft());
    }

    bool hasTimedOut() const { return timeLeft() == 0; }

private:
    static constexpr int ShortestPause = 10;
    static constexpr int LongestPause = 500;

    int timeLeft() const { return int(std::min<DWORD>(m_deadline.remaining(), LongestPause)); }

    const windows::Deadline m_deadline;
    int m_pause = ShortestPause;
};

} // namespace

/// Moves what can be moved now, in both directions.
Progress YProcessPrivate::exchangeBytes()
{
    checkInputPipe();
    feedBufferedInput();
    const bool hasWritten = pipeWriter && pipeWriter->waitForWrite(0);
    return std::max(receiveBoth(), hasWritten ? Progress::BytesMoved : Progress::None);
}

/// Records that a wait has run out of time, and returns false.
bool YProcessPrivate::timeOut()
{
    setError(YProcess::Timedout, "Process operation timed out");
    return false;
}

bool YProcess::waitForStarted(int)
{
    // Only a slot that start() has called sees this state, and nothing changes while it waits.
    if (state() == Starting && error() != FailedToStart)
        return d_func()->timeOut();
    return state() == Running;
}

bool YProcess::waitForReadyRead(int msecs)
{
    YProcessPrivate *const d = d_func();
    if (d->outputOf(d->readChannel).channel.isClosed || !waitForStarted(msecs))
        return false;

    PollPacer pacer(msecs);
    for (int pause = 0; d->child;) {
        // Asked before the pipes are read, so that the last output of a child counts as arriving.
        const bool hasEnded = d->child->waitForEnd(pause);
        const Progress progress = d->exchangeBytes();
        if (progress == Progress::ReadyRead)
            return true;
        if (hasEnded && d->child && d->child->waitForEnd(0)) {
            _y_processDied();
            return false;
        }
        if (pacer.hasTimedOut())
            return d->timeOut();
        pause = pacer.nextPause(progress);
    }
    return false;
}

bool YProcess::waitForBytesWritten(int msecs)
{
    YProcessPrivate *const d = d_func();
    if (!waitForStarted(msecs))
        return false;

    PollPacer pacer(msecs);
    for (int pause = 0; d->checkInputPipe();) {
        const bool isWriting =
            d->inputWriterBacklog() > 0 || (d->pipeWriter && d->pipeWriter->hadWritten());
        if (!isWriting && !d->feedInputPipe())
            return false;
        if (!d->pipeWriter || d->pipeWriter->waitForWrite(pause))
            return true;

        // The child may not read on before its output has been taken.
        const Progress progress = d->receiveBoth();
        if (!d->child)
            return false;
        if (d->child->waitForEnd(0)) {
            _y_processDied();
            return false;
        }
        if (pacer.hasTimedOut())
            return d->timeOut();
        pause = pacer.nextPause(progress);
    }
    return false;
}

bool YProcess::waitForFinished(int msecs)
{
    YProcessPrivate *const d = d_func();
    if (!waitForStarted(msecs))
        return false;

    PollPacer pacer(msecs);
    do {
        const Progress progress = d->exchangeBytes();
        if (!d->child)
            return true;
        if (d->child->waitForEnd(pacer.nextPause(progress)))
            return _y_processDied();
    } while (!pacer.hasTimedOut());
    return d->timeOut();
}

} // namespace Tovrane
