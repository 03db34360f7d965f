// Moving bytes between the buffers of a process object and the pipes of its child.

#include "io/process/process_private.h"

#include <algorithm>

namespace Tovrane {
namespace {

using Progress = YProcessPrivate::Progress;

/// Copies `size` pending bytes of `channel` to the same standard channel of this process.
void forward(io::Channel &channel, int size, YProcess::ProcessChannel which)
{
    YByteArray bytes(size, '\0');
    const int count = channel.read(bytes.data(), bytes.size());
    const HANDLE destination =
        GetStdHandle(which == YProcess::StandardOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD written = 0;
    if (count > 0 && destination)
        WriteFile(destination, bytes.constData(), count, &written, nullptr);
}

} // namespace

// From the child

/// Takes what waits in one pipe, without blocking.
Progress YProcessPrivate::receive(YProcess::ProcessChannel which)
{
    auto &[channel, buffer] = outputOf(which);
    const int pending = channel.pendingBytes();
    if (pending == 0)
        return Progress::None;
    if (channelMode == YProcess::ForwardedChannels) {
        forward(channel, pending, which);
        return Progress::BytesMoved;
    }

    char *const space = buffer.reserve(pending);
    const int count = space ? channel.read(space, pending) : -1;
    if (space)
        buffer.chop(count < 0 || channel.isClosed ? pending : pending - count);
    if (count < 0) {
        reportError(YProcess::ReadError, "Error reading from process");
        return Progress::None;
    }
    if (channel.isClosed)
        return Progress::BytesMoved;

    const bool isReadyRead = count > 0 && which == readChannel;
    if (isReadyRead && !isEmittingReadyRead) {
        const YBoolBlocker guard(isEmittingReadyRead);
        y_func()->readyRead();
    }
    if (which == YProcess::StandardOutput)
        y_func()->readyReadStandardOutput();
    else
        y_func()->readyReadStandardError();
    return isReadyRead ? Progress::ReadyRead : Progress::BytesMoved;
}

Progress YProcessPrivate::receiveBoth()
{
    const Progress first = receive(YProcess::StandardOutput);
    return std::max(first, receive(YProcess::StandardError));
}

/// Takes an empty pipe as ended. Returns whether bytes arrived on the read channel.
bool YProcessPrivate::receiveOrClose(YProcess::ProcessChannel which)
{
    const Progress progress = receive(which);
    if (progress == Progress::None)
        outputOf(which).channel.closePipePair();
    return progress == Progress::ReadyRead;
}

bool YProcess::_y_canReadStandardOutput()
{
    return d_func()->receiveOrClose(StandardOutput);
}

bool YProcess::_y_canReadStandardError()
{
    return d_func()->receiveOrClose(StandardError);
}

// To the child

/// Hands the first block of the write buffer to the pipe writer, and returns whether it could.
bool YProcessPrivate::feedInputPipe()
{
    if (writeBuffer.isEmpty())
        return false;
    if (!pipeWriter && input.ownEnd) {
        pipeWriter = std::make_unique<YWindowsPipeWriter>(std::move(input.ownEnd), y_func());
        pipeWriter->start();
    }

    const int size = writeBuffer.nextDataBlockSize();
    if (!pipeWriter || pipeWriter->write(writeBuffer.readPointer(), size) < 0) {
        failInput();
        return false;
    }
    writeBuffer.free(size);
    if (!isEmittingBytesWritten) {
        const YBoolBlocker guard(isEmittingBytesWritten);
        y_func()->bytesWritten(size);
    }
    shutInputChannel();
    return true;
}

bool YProcess::_y_canWrite()
{
    return d_func()->feedInputPipe();
}

/// Hands on what is buffered now, but not what slots add meanwhile, which might never end.
void YProcessPrivate::feedBufferedInput()
{
    for (int left = writeBuffer.size(); left > 0 && child;) {
        left -= writeBuffer.nextDataBlockSize();
        if (!feedInputPipe())
            return;
    }
}

/// Returns false, after reporting it, when the pipe writer has failed.
bool YProcessPrivate::checkInputPipe()
{
    if (!pipeWriter || !pipeWriter->hasFailed())
        return true;
    failInput();
    return false;
}

/// Gives up the input, and with it the bytes that can no longer reach the child.
void YProcessPrivate::failInput()
{
    pipeWriter.reset();
    input.closePipePair();
    writeBuffer.clear();
    reportError(YProcess::WriteError, "Error writing to process");
}

/// Ends the child's input if the user has closed it and the write buffer is empty.
void YProcessPrivate::shutInputChannel()
{
    if (!input.isClosed || !writeBuffer.isEmpty())
        return;
    // Waiting for the writer here would deadlock with a child whose output nobody reads meanwhile.
    if (pipeWriter)
        pipeWriter->closeWhenWritten();
    input.ownEnd.reset();
}

} // namespace Tovrane
