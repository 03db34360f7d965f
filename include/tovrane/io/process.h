#pragma once

#include <tovrane/core/string_list.h>
#include <tovrane/io/io_device.h>

struct _PROCESS_INFORMATION;

namespace Tovrane {

class YProcessPrivate;

/// Runs a program as a child process, and is a sequential device over its standard channels:
/// writing feeds the child's input, reading returns its output or its error output.
///
/// Bytes move, and signals are emitted, only while the object's thread runs an event loop or is in
/// one of the waits. The object is used in its own thread. Slots of its signals may wait, or start
/// the next child once the state is `NotRunning`; to delete the object they use deleteLater().
class Y_CORE_EXPORT YProcess : public YIODevice {
    Y_META_OBJECT
    Y_PRIVATE_PART(YProcessPrivate)

public:
    enum ProcessError {
        FailedToStart,
        Crashed,
        Timedout,
        ReadError,
        WriteError,
        UnknownError, ///< Nothing has failed since the last start.
    };
    enum ProcessState { NotRunning, Starting, Running };
    enum ProcessChannel { StandardOutput, StandardError };
    enum ProcessChannelMode {
        SeparateChannels,
        MergedChannels,    ///< The child's error output goes into its standard output.
        ForwardedChannels, ///< Both go to those of this process, and cannot be read.
    };
    /// A child has crashed when it was killed or its exit code is negative.
    enum ExitStatus { NormalExit, CrashExit };

    /// How many milliseconds a wait lasts unless it is told otherwise.
    static constexpr int DefaultTimeout = 30000;

    explicit YProcess(YObject *parent = nullptr);
    /// Warns about a child that is still running, and kills it.
    ~YProcess() override;

    // Settings for the next start.

    /// Return or set how the child's output reaches this object.
    ProcessChannelMode processChannelMode() const;
    void setProcessChannelMode(ProcessChannelMode mode);
    /// Other names of the two above.
    ProcessChannelMode readChannelMode() const;
    void setReadChannelMode(ProcessChannelMode mode);

    /// The directory in which the child starts; empty for the current one.
    YString workingDirectory() const;
    void setWorkingDirectory(const YString &directory);

    /// The child's variables as "name=value"; empty for those of this process. `PATH` and
    /// `SystemRoot` are passed on unless the list has them.
    YStringList environment() const;
    void setEnvironment(const YStringList &environment);

    /// Connect a channel to a file or, for an empty name, to this object again. An output file is
    /// emptied unless `mode` has `Append` without `Truncate`.
    void setStandardInputFile(const YString &fileName);
    void setStandardOutputFile(const YString &fileName, OpenMode mode = Truncate);
    void setStandardErrorFile(const YString &fileName, OpenMode mode = Truncate);
    /// Connects the output to the input of `destination`, which must not be null. Either of the two
    /// may be started first.
    void setStandardOutputProcess(YProcess *destination);

    // The life of the child.

    /// Starts `program` and opens the device with as much of `mode` as is not redirected. Emits
    /// started() or error() before it returns; only warns while a child is running.
    ///
    /// A program whose name ends in ".bat" or ".cmd" is the file that Windows finds for that name,
    /// run by the command interpreter. Each argument reaches it as one, in double quotes and with a
    /// double quote inside doubled (`%~1` drops the outer quotes); none is run or expanded. An
    /// argument that the interpreter would expand or cut, with "%" or a line break, fails to start,
    /// and so does a command longer than the interpreter's 8191 characters, and a program whose
    /// name goes on after that of a batch file, behind a quote or white space.
    void start(const YString &program, const YStringList &arguments, OpenMode mode = ReadWrite);
    /// The same for the words of `command`. Double quotes keep white space within a word, and three
    /// in a row stand for one.
    void start(const YString &command, OpenMode mode = ReadWrite);

    /// Asks the child to close, with a message to its windows and its main thread.
    Y_SLOT void terminate();
    /// Ends the child by force.
    Y_SLOT void kill();

    /// Returns whether no child is running, one is starting, or one runs.
    ProcessState state() const;
    /// The handles and ids of the child, which stay this object's; null when there is none.
    _PROCESS_INFORMATION *pid() const;
    /// The last failure.
    ProcessError error() const;
    /// How the last child ended.
    int exitCode() const;
    ExitStatus exitStatus() const;

    /// Block for up to `msecs` (-1: no limit) and return whether the awaited thing happened. They
    /// return false at once when no child is running.
    bool waitForStarted(int msecs = DefaultTimeout);
    bool waitForReadyRead(int msecs = DefaultTimeout) override;
    bool waitForBytesWritten(int msecs = DefaultTimeout) override;
    bool waitForFinished(int msecs = DefaultTimeout);

    // The device. What a child has written stays readable after its end.

    /// The channel that reading serves. Changing it loses no bytes.
    ProcessChannel readChannel() const;
    void setReadChannel(ProcessChannel channel);
    /// Read all that has arrived on one channel, whichever is the read channel.
    YByteArray readAllStandardOutput();
    YByteArray readAllStandardError();

    /// Drops what the child writes to `channel` from now on.
    void closeReadChannel(ProcessChannel channel);
    /// Refuses further writes, and ends the child's input behind the bytes written so far.
    void closeWriteChannel();
    /// Waits until all bytes are written, or until the child has taken none for 30 s; then kills
    /// the child and closes the device.
    void close() override;

    bool isSequential() const override;
    bool atEnd() const override;
    yint64 bytesAvailable() const override;
    yint64 bytesToWrite() const override;
    bool canReadLine() const override;

    /// Run a program to its end with forwarded channels. Return its exit code, or a negative value
    /// when it could not be started.
    static int execute(const YString &program, const YStringList &arguments);
    static int execute(const YString &command);

    /// Start a program that has a console of its own and outlives this process, and return whether
    /// it started. Its process id is stored in `pid` unless that is null.
    static bool startDetached(const YString &program, const YStringList &arguments,
                              const YString &workingDirectory, yint64 *pid = nullptr);
    static bool startDetached(const YString &program, const YStringList &arguments);
    static bool startDetached(const YString &command);

    /// The variables of this process as "name=value".
    static YStringList systemEnvironment();

protected:
    Y_SIGNAL void started();
    /// Emitted in this order when a child has ended and its last output has arrived.
    Y_SIGNAL void finished(int exitCode);
    Y_SIGNAL void finished(int exitCode, YProcess::ExitStatus exitStatus);
    /// Emitted for every failure but a wait that runs out of time.
    Y_SIGNAL void error(YProcess::ProcessError error);
    Y_SIGNAL void stateChanged(YProcess::ProcessState state);
    /// Emitted when bytes have arrived on that channel, whether or not it is the read channel.
    Y_SIGNAL void readyReadStandardOutput();
    Y_SIGNAL void readyReadStandardError();

    /// Sets the state, and emits stateChanged() if it was another.
    void setProcessState(ProcessState state);
    /// For systems that run code in the child before its program; Windows never calls it.
    virtual void setupChildProcess();

    yint64 readData(char *data, yint64 maxSize) override;
    yint64 writeData(const char *data, yint64 size) override;

private:
    Y_SLOT bool _y_canReadStandardOutput();
    Y_SLOT bool _y_canReadStandardError();
    Y_SLOT bool _y_canWrite();
    Y_SLOT bool _y_startupNotification();
    Y_SLOT bool _y_processDied();
    Y_SLOT void _y_notified();
};

} // namespace Tovrane
