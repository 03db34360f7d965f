// The settings of a process object, and the device that it is.

#include "io/process/process_private.h"

#include <tovrane/core/messages.h>

#include <algorithm>
#include <cstdlib>

namespace Tovrane {
namespace {

/// How long close() waits for a child to take any of the bytes that are still to be written.
constexpr int StalledInputTimeout = 30'000;

bool appends(YIODevice::OpenMode mode)
{
    return (mode & YIODevice::Append) && !(mode & YIODevice::Truncate);
}

YByteArray readAllOf(YProcess &process, YProcess::ProcessChannel channel)
{
    const YProcess::ProcessChannel previous = process.readChannel();
    process.setReadChannel(channel);
    YByteArray bytes = process.readAll();
    process.setReadChannel(previous);
    return bytes;
}

} // namespace

void YProcessPrivate::setError(YProcess::ProcessError newError, const char *text)
{
    error = newError;
    errorString = YProcess::tr(text);
}

void YProcessPrivate::reportError(YProcess::ProcessError newError, const char *text)
{
    setError(newError, text);
    y_func()->error(newError);
}

YProcess::YProcess(YObject *parent) : YIODevice(*new YProcessPrivate, parent) {}

YProcess::~YProcess()
{
    if (state() != NotRunning) {
        yWarning("YProcess: Destroyed while process is still running.");
        kill();
        waitForFinished();
    }
    d_func()->releaseChild();
}

// Settings

YProcess::ProcessChannelMode YProcess::processChannelMode() const
{
    return d_func()->channelMode;
}

void YProcess::setProcessChannelMode(ProcessChannelMode mode)
{
    d_func()->channelMode = mode;
}

YProcess::ProcessChannelMode YProcess::readChannelMode() const
{
    return processChannelMode();
}

void YProcess::setReadChannelMode(ProcessChannelMode mode)
{
    setProcessChannelMode(mode);
}

YString YProcess::workingDirectory() const
{
    return d_func()->workingDirectory;
}

void YProcess::setWorkingDirectory(const YString &directory)
{
    d_func()->workingDirectory = directory;
}

YStringList YProcess::environment() const
{
    return d_func()->environment;
}

void YProcess::setEnvironment(const YStringList &environment)
{
    d_func()->environment = environment;
}

YStringList YProcess::systemEnvironment()
{
    YStringList entries;
    for (char **entry = _environ; entry && *entry; ++entry)
        entries.append(YString::fromLocal8Bit(*entry));
    return entries;
}

void YProcess::setStandardInputFile(const YString &fileName)
{
    d_func()->input.redirect(fileName);
}

void YProcess::setStandardOutputFile(const YString &fileName, OpenMode mode)
{
    d_func()->output.channel.redirect(fileName, appends(mode));
}

void YProcess::setStandardErrorFile(const YString &fileName, OpenMode mode)
{
    d_func()->errorOutput.channel.redirect(fileName, appends(mode));
}

void YProcess::setStandardOutputProcess(YProcess *destination)
{
    d_func()->output.channel.link(destination->d_func()->input);
}

// The state

YProcess::ProcessState YProcess::state() const
{
    return d_func()->state;
}

void YProcess::setProcessState(ProcessState state)
{
    if (std::exchange(d_func()->state, state) != state)
        stateChanged(state);
}

PROCESS_INFORMATION *YProcess::pid() const
{
    return d_func()->child ? &d_func()->child->information() : nullptr;
}

YProcess::ProcessError YProcess::error() const
{
    return d_func()->error;
}

int YProcess::exitCode() const
{
    return d_func()->exitCode;
}

YProcess::ExitStatus YProcess::exitStatus() const
{
    return d_func()->exitStatus;
}

void YProcess::setupChildProcess() {}

// The device

YProcess::ProcessChannel YProcess::readChannel() const
{
    return d_func()->readChannel;
}

void YProcess::setReadChannel(ProcessChannel channel)
{
    YProcessPrivate *const d = d_func();
    if (channel == d->readChannel)
        return;
    const YByteArray readAhead = d->readBuffer.readAll();
    d->outputOf(d->readChannel).buffer.unget(readAhead.constData(), readAhead.size());
    d->readChannel = channel;
}

YByteArray YProcess::readAllStandardOutput()
{
    return readAllOf(*this, StandardOutput);
}

YByteArray YProcess::readAllStandardError()
{
    return readAllOf(*this, StandardError);
}

void YProcess::closeReadChannel(ProcessChannel channel)
{
    d_func()->outputOf(channel).channel.isClosed = true;
}

void YProcess::closeWriteChannel()
{
    d_func()->input.isClosed = true;
    d_func()->shutInputChannel();
}

void YProcess::close()
{
    aboutToClose();
    // A child that no longer reads would otherwise hold its bytes, and this call, for ever.
    while (waitForBytesWritten(StalledInputTimeout)) {
    }
    kill();
    waitForFinished(-1);
    YIODevice::close();
}

bool YProcess::isSequential() const
{
    return true;
}

bool YProcess::atEnd() const
{
    return YIODevice::atEnd() && (!isOpen() || d_func()->currentBuffer().isEmpty());
}

yint64 YProcess::bytesAvailable() const
{
    return d_func()->currentBuffer().size() + YIODevice::bytesAvailable();
}

yint64 YProcess::bytesToWrite() const
{
    return d_func()->writeBuffer.size() + d_func()->inputWriterBacklog();
}

bool YProcess::canReadLine() const
{
    return YIODevice::canReadLine() || d_func()->currentBuffer().canReadLine();
}

yint64 YProcess::readData(char *data, yint64 maxSize)
{
    YRingBuffer &buffer = d_func()->outputOf(readChannel()).buffer;
    const int count = buffer.read(data, int(std::min<yint64>(maxSize, buffer.size())));
    return count == 0 && state() == NotRunning ? -1 : count;
}

yint64 YProcess::writeData(const char *data, yint64 size)
{
    YProcessPrivate *const d = d_func();
    if (d->input.isClosed || size == 0)
        return 0;
    const std::optional<int> count = YxPrivate::checkedSize(size);
    char *const space = count ? d->writeBuffer.reserve(*count) : nullptr;
    if (!space)
        return -1;
    std::copy_n(data, *count, space);
    return size;
}

} // namespace Tovrane
