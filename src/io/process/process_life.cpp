// The start of a child, the watch over it, and its end.

#include "io/process/command_line.h"
#include "io/process/process_private.h"

#include <tovrane/core/messages.h>
#include <tovrane/io/dir.h>
#include <tovrane/object/abstract_event_dispatcher.h>

namespace Tovrane {
namespace {

/// Milliseconds between two looks at the pipes, and that a child gets before started() is emitted.
constexpr int PollInterval = 100;
constexpr int StartupPause = 20;

/// Returns as much of `mode` as the channels that lead to the object allow.
YIODevice::OpenMode usableMode(const YProcessPrivate &d, YIODevice::OpenMode mode)
{
    const bool hasErrorOutput =
        d.errorOutput.channel.leadsHere() && d.channelMode != YProcess::MergedChannels;
    if (!d.input.leadsHere())
        mode &= ~YIODevice::WriteOnly;
    if (!d.output.channel.leadsHere() && !hasErrorOutput)
        mode &= ~YIODevice::ReadOnly;
    return mode ? mode : YIODevice::OpenMode(YIODevice::Unbuffered);
}

/// Waits for the child of `process` and returns its exit code; negative when there is none.
int runToEnd(YProcess &process)
{
    return process.waitForFinished(-1) ? process.exitCode() : -1;
}

} // namespace

// Starting

void YProcess::start(const YString &program, const YStringList &arguments, OpenMode mode)
{
    YProcessPrivate *const d = d_func();
    if (d->state != NotRunning)
        return yWarning("YProcess::start: Process is already running");

    d->output.buffer.clear();
    d->errorOutput.buffer.clear();
    d->writeBuffer.clear();
    YIODevice::open(usableMode(*d, mode));

    d->input.isClosed = d->output.channel.isClosed = d->errorOutput.channel.isClosed = false;
    d->exitCode = 0;
    d->exitStatus = NormalExit;
    d->error = UnknownError;
    d->errorString.clear();
    d->launchChild(program, arguments);
}

void YProcess::start(const YString &command, OpenMode mode)
{
    YStringList words = io::splitCommand(command);
    if (words.isEmpty())
        return d_func()->reportError(FailedToStart, "No program defined");
    const YString program = words.takeFirst();
    start(program, words, mode);
}

void YProcessPrivate::launchChild(const YString &program, const YStringList &arguments)
{
    child = std::make_unique<io::Child>();
    y_func()->setProcessState(YProcess::Starting);
    if (!prepareChannels())
        return;

    const io::Channel &errors =
        channelMode == YProcess::MergedChannels ? output.channel : errorOutput.channel;
    const bool launched =
        child->launch({program, arguments, YDir::toNativeSeparators(workingDirectory), environment},
                      input.childEnd.get(), output.channel.childEnd.get(), errors.childEnd.get());
    for (io::Channel *channel : {&input, &output.channel, &errorOutput.channel})
        channel->childEnd.reset();
    if (!launched)
        return failToStart(child->refusal());

    // A slot may have closed the input before there was a pipe.
    shutInputChannel();
    watchChild();
    y_func()->setProcessState(YProcess::Running);
    if (!child)
        return;
    Sleep(StartupPause);
    y_func()->_y_startupNotification();
}

bool YProcessPrivate::prepareChannels()
{
    constexpr char OutputFileError[] = "Could not open output redirection for writing";
    return prepareChannel(input, "Could not open input redirection for reading")
           && prepareChannel(output.channel, OutputFileError)
           && (channelMode == YProcess::MergedChannels
               || prepareChannel(errorOutput.channel, OutputFileError));
}

/// Ends the start when the channel cannot be made.
bool YProcessPrivate::prepareChannel(io::Channel &channel, const char *fileErrorText)
{
    if (channel.prepareChannel())
        return true;
    if (channel.leadsToFile()) {
        reportError(YProcess::FailedToStart, fileErrorText);
        releaseChild();
    } else {
        failToStart();
    }
    return false;
}

void YProcessPrivate::failToStart(const char *reason)
{
    releaseChild();
    reportError(YProcess::FailedToStart, reason ? reason : "Process failed to start");
}

bool YProcess::_y_startupNotification()
{
    if (state() != Running) {
        d_func()->failToStart();
        return false;
    }
    started();
    return true;
}

// Running

void YProcessPrivate::watchChild()
{
    YProcess *const process = y_func();
    if (!YAbstractEventDispatcher::instance(process->thread()))
        return;
    finishedNotifier = std::make_unique<YWinEventNotifier>(child->information().hProcess, process);
    YObject::connect(finishedNotifier.get(), SIGNAL(activated(HANDLE)), process,
                                                    SLOT(_y_processDied()));
    pollTimer = std::make_unique<YTimer>(process);
    YObject::connect(pollTimer.get(), SIGNAL(timeout()), process, SLOT(_y_notified()));
    pollTimer->start(PollInterval);
}

void YProcess::_y_notified()
{
    YProcessPrivate *const d = d_func();
    if (!d->pollTimer)
        return;
    d->pollTimer->stop();

    d->checkInputPipe();
    if (d->inputWriterBacklog() == 0 || d->pipeWriter->waitForWrite(0))
        d->feedBufferedInput();
    d->receiveBoth();

    // A thread has room for only so many notifiers.
    if (d->finishedNotifier && !d->finishedNotifier->isEnabled() && d->child->waitForEnd(0))
        _y_processDied();
    if (d->pollTimer)
        d->pollTimer->start(PollInterval);
}

void YProcess::terminate()
{
    if (d_func()->child)
        d_func()->child->askToClose();
}

void YProcess::kill()
{
    if (d_func()->child)
        d_func()->child->forceEnd();
}

// The end

bool YProcess::_y_processDied()
{
    YProcessPrivate *const d = d_func();
    if (d->finishedNotifier)
        d->finishedNotifier->setEnabled(false);
    if (d->state == Starting && !_y_startupNotification())
        return true;
    if (!d->child || std::exchange(d->isDying, true))
        return true;

    _y_canReadStandardOutput();
    _y_canReadStandardError();
    // Only a writer that has stopped knows for certain whether it has bytes left.
    if (d->pipeWriter)
        d->pipeWriter->stop();
    if (d->inputWriterBacklog() > 0)
        d->failInput();
    d->collectExitCode();

    // From here on a slot may start the next child.
    const bool wasRunning = d->state == Running;
    const int code = d->exitCode;
    const ExitStatus status = d->exitStatus;
    d->releaseChild();
    if (wasRunning) {
        readChannelFinished();
        finished(code);
        finished(code, status);
    }
    return true;
}

void YProcessPrivate::collectExitCode()
{
    exitCode = child->exitCode().value_or(exitCode);
    if (exitCode != io::Child::KilledExitCode && exitCode >= 0)
        return;
    exitStatus = YProcess::CrashExit;
    reportError(YProcess::Crashed, "Process crashed");
}

void YProcessPrivate::releaseChild()
{
    yDeleteInEventHandler(finishedNotifier.release());
    yDeleteInEventHandler(pollTimer.release());
    child.reset();
    pipeWriter.reset();
    for (io::Channel *channel : {&output.channel, &errorOutput.channel, &input})
        channel->closePipePair();
    isDying = false;
    // Last, because a slot may start the next child.
    y_func()->setProcessState(YProcess::NotRunning);
}

// Children without an object

int YProcess::execute(const YString &program, const YStringList &arguments)
{
    YProcess process;
    process.setProcessChannelMode(ForwardedChannels);
    process.start(program, arguments);
    return runToEnd(process);
}

int YProcess::execute(const YString &command)
{
    YProcess process;
    process.setProcessChannelMode(ForwardedChannels);
    process.start(command);
    return runToEnd(process);
}

bool YProcess::startDetached(const YString &program, const YStringList &arguments,
                             const YString &workingDirectory, yint64 *pid)
{
    io::Child child;
    if (!child.launchDetached({program, arguments, workingDirectory, {}}))
        return false;
    if (pid)
        *pid = child.information().dwProcessId;
    return true;
}

bool YProcess::startDetached(const YString &program, const YStringList &arguments)
{
    return startDetached(program, arguments, YString());
}

bool YProcess::startDetached(const YString &command)
{
    YStringList words = io::splitCommand(command);
    if (words.isEmpty())
        return false;
    const YString program = words.takeFirst();
    return startDetached(program, words);
}

} // namespace Tovrane
