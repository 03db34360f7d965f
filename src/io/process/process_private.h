#pragma once

#include "io/process/channel.h"
#include "io/process/child.h"
#include "io/process/pipe_writer.h"

#include <tovrane/io/private/io_device_private.h>
#include <tovrane/io/process.h>
#include <tovrane/object/timer.h>
#include <tovrane/object/win_event_notifier.h>

#include <memory>

namespace Tovrane {

/// Every signal may run a slot that waits, and so ends the child or even starts the next one. After
/// an emission, `child`, `pipeWriter` and `pollTimer` are therefore checked again.
class YProcessPrivate : public YIODevicePrivate {
public:
    Y_PUBLIC_PART(YProcess)

    /// The standard output or the error output of the child.
    struct Output {
        io::Channel channel{io::Channel::FromChild};
        /// What has arrived and the user has not read.
        YRingBuffer buffer;
    };

    /// What one round of moving bytes achieved, from least to most.
    enum class Progress { None, BytesMoved, ReadyRead };

    Output &outputOf(YProcess::ProcessChannel which)
    {
        return which == YProcess::StandardOutput ? output : errorOutput;
    }
    const YRingBuffer &currentBuffer() const
    {
        return (readChannel == YProcess::StandardOutput ? output : errorOutput).buffer;
    }

    /// Record the error with the translation of `text`; the second also emits it.
    void setError(YProcess::ProcessError newError, const char *text);
    void reportError(YProcess::ProcessError newError, const char *text);

    // The start and the end of the child: process_life.cpp.
    void launchChild(const YString &program, const YStringList &arguments);
    bool prepareChannel(io::Channel &channel, const char *fileErrorText);
    bool prepareChannels();
    /// Ends the start, with the text of `reason` when it is not null.
    void failToStart(const char *reason = nullptr);
    void watchChild();
    void collectExitCode();
    void releaseChild();

    // The bytes in between: process_transfer.cpp.
    Progress receive(YProcess::ProcessChannel which);
    Progress receiveBoth();
    bool receiveOrClose(YProcess::ProcessChannel which);
    bool feedInputPipe();
    void feedBufferedInput();
    bool checkInputPipe();
    void failInput();
    void shutInputChannel();
    yint64 inputWriterBacklog() const { return pipeWriter ? pipeWriter->bytesToWrite() : 0; }

    // The waits: process_waits.cpp.
    Progress exchangeBytes();
    bool timeOut();

    YProcess::ProcessChannel readChannel = YProcess::StandardOutput;
    YProcess::ProcessChannelMode channelMode = YProcess::SeparateChannels;
    YProcess::ProcessError error = YProcess::UnknownError;
    YProcess::ProcessState state = YProcess::NotRunning;
    YString workingDirectory;
    YStringList environment;

    /// Null while the state is `NotRunning`.
    std::unique_ptr<io::Child> child;
    int exitCode = 0;
    YProcess::ExitStatus exitStatus = YProcess::NormalExit;

    /// Keep a slot that waits from causing its own signal again.
    bool isDying = false;
    bool isEmittingReadyRead = false;
    bool isEmittingBytesWritten = false;

    io::Channel input{io::Channel::ToChild};
    Output output;
    Output errorOutput;
    /// What the user has written and the pipe writer has not been given.
    YRingBuffer writeBuffer;
    /// Made for the first bytes, when it takes over this process's end of the input pipe.
    std::unique_ptr<YWindowsPipeWriter> pipeWriter;

    /// Both exist while a child runs, if the thread has an event dispatcher.
    std::unique_ptr<YTimer> pollTimer;
    std::unique_ptr<YWinEventNotifier> finishedNotifier;
};

} // namespace Tovrane
