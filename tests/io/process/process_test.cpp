/*
 * Follows children from start to end and the bytes that pass between them and the parent. The
 * tests drive a process in two ways: through its wait functions, or with processUntil(), which
 * lets the event loop run until a condition holds. Where timing matters, a child prints something
 * once it is ready and the test waits for that first. Contents are compared at the end, so lost,
 * mixed or leftover bytes would show.
 */
#include "fixture.h"

#include "support/temporary_directory.h"
#include "support/threads.h"

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <windows.h>

namespace Tovrane::test {
namespace {

using ProcessLife = ProcessFixture;
using ProcessChannels = ProcessFixture;

constexpr int Megabyte = 1024 * 1024;
/// More than a pipe holds.
const YByteArray flood(3 * Megabyte, 'x');

TEST_F(ProcessLife, SignalsTellHowTheChildEnded)
{
    // The second child returns from its main function just like the first, but its code counts as
    // a crash. That adds "error1" in front and turns the status into 1.
    const std::pair<YString, const char *> cases[] = {
        {u"3"_y, "state0 end code3 status0"},
        {u"-1073741819"_y, "error1 state0 end code-1073741819 status1"},
    };
    for (const auto &[code, entries] : cases) {
        startChild(process, "exit", YStringList() << code);
        // These entries are there before the event loop has run, so start() reports them itself.
        EXPECT_EQ(log.take(), "state1 state2 started");
        ASSERT_TRUE(processUntil([&] { return process.state() == YProcess::NotRunning; }));
        EXPECT_EQ(log.take(), entries);
        EXPECT_EQ(process.exitCode(), code.toInt());
    }
    // With no child running there is nothing to wait for, and the answer is false at once.
    EXPECT_FALSE(process.waitForFinished());
}

TEST_F(ProcessLife, AChildMayHeedOrIgnoreACloseRequest)
{
    startChild(process, "polite");
    // The child prints "ready" once it has a message queue. A request sent earlier could get lost,
    // and the wait below would then fail.
    ASSERT_TRUE(process.waitForReadyRead());
    process.terminate();
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitStatus(), YProcess::NormalExit);

    startChild(process, "hang");
    log.take();
    // A second start must leave the running child alone; the warning is its sole effect.
    startChild(process, "both");
    EXPECT_EQ(catcher.take(), Messages{"YProcess::start: Process is already running"});
    // This child sleeps and never looks at messages, so the request changes nothing and the wait
    // has to run out.
    process.terminate();
    EXPECT_FALSE(process.waitForFinished(100));
    EXPECT_EQ(process.error(), YProcess::Timedout);
    EXPECT_EQ(process.errorString(), u"Process operation timed out"_y);

    process.kill();
    ASSERT_TRUE(process.waitForFinished());
    // The log was emptied after the start, so neither the refused second start nor the timeout
    // gave a signal.
    EXPECT_EQ(log.take(), "error1 state0 end code62097 status1");
    EXPECT_EQ(process.errorString(), u"Process crashed"_y);
}

TEST_F(ProcessLife, ClosingAndDestroyingKillTheChild)
{
    startChild(process, "hang");
    // So few bytes fit into the pipe although the child does not read them, unlike the 4 megabytes
    // of the next test.
    process.write("unread");
    process.close();
    EXPECT_EQ(process.exitStatus(), YProcess::CrashExit);
    EXPECT_FALSE(process.isOpen());

    auto doomed = std::make_unique<YProcess>();
    startChild(*doomed, "hang");
    // Opened while the child lives, because the pid is gone with the object. The handle also keeps
    // the ended process available for the check.
    const HANDLE child = OpenProcess(SYNCHRONIZE, FALSE, doomed->pid()->dwProcessId);
    doomed.reset();
    EXPECT_EQ(catcher.take(), Messages{"YProcess: Destroyed while process is still running."});
    // A timeout of 0 asks whether the child has ended already: the destructor must not return
    // before that.
    EXPECT_EQ(WaitForSingleObject(child, 0), WAIT_OBJECT_0);
    CloseHandle(child);
}

TEST_F(ProcessLife, ClosingGivesUpOnAChildThatStopsReading)
{
    startChild(process, "hang");
    // More than the pipe takes, so the rest stays unwritten for as long as the child sleeps.
    process.write(YByteArray(4 * Megabyte, 'x'));
    const ULONGLONG start = GetTickCount64();
    process.close();
    // It waits until the child has taken nothing for 30 s.
    EXPECT_GE(GetTickCount64() - start, 29'000u);
    EXPECT_EQ(process.state(), YProcess::NotRunning);
    EXPECT_EQ(process.exitStatus(), YProcess::CrashExit);
    EXPECT_FALSE(process.isOpen());
}

TEST_F(ProcessLife, SlotsMayWaitAndStartTheNextChild)
{
    // Waits inside a slot, while the signal that called it is still being delivered.
    Slot waiter([&] { process.waitForFinished(); });
    waiter.listenTo(&process, SIGNAL(readyRead()));
    int restarts = 0;
    Slot restarter([&] {
        // Counts the times that the process came to rest, and starts a second child at the first
        // of them. At the second the count becomes 2 and nothing is started, which ends the loop
        // below.
        if (process.state() == YProcess::NotRunning && restarts++ == 0)
            startChild(process, "exit", YStringList() << u"5"_y);
    });
    restarter.listenTo(&process, SIGNAL(stateChanged(YProcess::ProcessState)));

    startChild(process, "both");
    ASSERT_TRUE(processUntil([&] { return restarts == 2; }));
    // The second child starts inside the first one's change to state 0. That is why its "state1
    // state2 started" stands before the "end code0 status0" of the first, which must keep its own
    // code although another child is already running.
    EXPECT_EQ(log.take(), "state1 state2 started state0 state1 state2 started end code0 status0 "
                          "state0 end code5 status0");
}

TEST_F(ProcessLife, MoreChildrenThanAThreadCanWatchEndAndReport)
{
    // The thread's dispatcher watches 61 of them; it has a wake-up event of its own.
    constexpr int watched = 61;
    // Four children more than can be watched. Each of them draws one warning at its start, and
    // must nevertheless end and deliver its output.
    constexpr int count = watched + 4;
    std::vector<std::unique_ptr<YProcess>> children;
    for (int index = 0; index < count; ++index) {
        children.push_back(std::make_unique<YProcess>());
        startChild(*children.back(), "echo");
        // The bytes reach a child from the event loop, so all of them run together until then.
        children.back()->write(YByteArray::number(index));
        children.back()->closeWriteChannel();
    }
    EXPECT_EQ(catcher.take(),
              Messages(count - watched,
                       "YWinEventNotifier: Cannot have more than 62 enabled at one time"));

    ASSERT_TRUE(processUntil([&] {
        return std::ranges::all_of(
            children, [](const auto &child) { return child->state() == YProcess::NotRunning; });
    }));
    for (int index = 0; index < count; ++index) {
        // Each child was sent its own number, so output that went to the wrong object would be
        // noticed.
        EXPECT_EQ(children[index]->readAll(), YByteArray::number(index));
        EXPECT_EQ(children[index]->exitStatus(), YProcess::NormalExit);
    }
}

TEST_F(ProcessLife, ThreadsThatLaunchAtOnceKeepToTheirOwnChildren)
{
    // A child that got the input pipe of another would keep it from ever ending.
    runOnThreads(4, [](int thread) {
        for (int round = 0; round < 3; ++round) {
            // Names the thread and the round, so bytes that crossed over from another child cannot
            // pass for the right ones.
            const YByteArray text =
                "thread " + YByteArray::number(thread) + " round " + YByteArray::number(round);
            YProcess child;
            startChild(child, "echo");
            child.write(text);
            child.closeWriteChannel();
            EXPECT_TRUE(child.waitForFinished());
            EXPECT_EQ(child.readAll(), text);
        }
    });
}

TEST_F(ProcessChannels, TenMegabytesPassThroughAndBack)
{
    YByteArray bytes(10 * Megabyte, '\0');
    // The generator has a fixed seed, so the bytes are the same in every run. They take all kinds
    // of values, so a zero or a line end that was treated specially would show.
    std::generate_n(bytes.data(), bytes.size(), std::minstd_rand());

    startChild(process, "echo");
    // The first megabyte goes in 1024 small pieces and the other nine in a single one, so that
    // many buffers and one large buffer are both sent.
    for (int offset = 0; offset < Megabyte; offset += 1024)
        process.write(bytes.mid(offset, 1024));
    process.write(bytes.mid(Megabyte));
    process.closeWriteChannel();
    // The channel is closed to new data, but what was written before still has to go out. Nothing
    // has been sent yet, as neither a wait nor the event loop has run.
    EXPECT_EQ(process.write("late"), 0);
    EXPECT_EQ(process.bytesToWrite(), bytes.size());

    // The wait must read while it writes. The child stops reading when its output pipe is full, so
    // sending everything first would block both sides.
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_TRUE(process.readAll() == bytes);
    // UnknownError is the value that stands while no error has occurred.
    EXPECT_EQ(process.error(), YProcess::UnknownError);
}

TEST_F(ProcessChannels, ADialogueGoesOnThroughWaitsAndTheEventLoop)
{
    startChild(process, "echo");
    char byte = 0;
    // A read that finds nothing gives 0 while the child runs, and -1 once it has ended, as checked
    // at the end.
    EXPECT_EQ(process.read(&byte, 1), 0);
    EXPECT_FALSE(process.waitForBytesWritten());

    process.write("one\n");
    ASSERT_TRUE(process.waitForBytesWritten());
    // The echo may have arrived during the wait before. Then no more data would follow, and
    // waiting for it without looking first would fail.
    ASSERT_TRUE(process.canReadLine() || process.waitForReadyRead());
    EXPECT_EQ(process.readLine(), "one\n");

    process.write("two\n");
    ASSERT_TRUE(processUntil([&] { return process.canReadLine(); }));
    EXPECT_EQ(process.readLine(), "two\n");

    process.closeWriteChannel();
    // Closing the input ends the child, so the wait returns false because of the end and not
    // because of a timeout.
    EXPECT_FALSE(process.waitForReadyRead());
    EXPECT_EQ(process.state(), YProcess::NotRunning);
    EXPECT_EQ(process.read(&byte, 1), -1);
    EXPECT_TRUE(process.atEnd());
}

TEST_F(ProcessChannels, TheTwoOutputsStayApart)
{
    Slot readyRead;
    Slot readyOutput;
    readyRead.listenTo(&process, SIGNAL(readyRead()));
    readyOutput.listenTo(&process, SIGNAL(readyReadStandardOutput()));
    process.setReadChannel(YProcess::StandardError);
    startChild(process, "both");
    ASSERT_TRUE(process.waitForFinished());
    // readyRead() tells of the current read channel, here the error output, and stays silent about
    // the other one.
    EXPECT_EQ(int(readyRead.calls), 1);
    EXPECT_EQ(int(readyOutput.calls), 1);

    EXPECT_EQ(process.read(1), "e");
    // Reading the other output in between must not disturb the rest of the current one.
    EXPECT_EQ(process.readAllStandardOutput(), "out\n");
    EXPECT_EQ(process.readAll(), "rr\n");

    startChild(process, "both");
    process.closeReadChannel(YProcess::StandardError);
    // The closed channel is still the current one, so the data on the standard output does not
    // count here. It is kept, though, and read below.
    EXPECT_FALSE(process.waitForReadyRead());
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.readAllStandardError(), "");
    EXPECT_EQ(process.readAllStandardOutput(), "out\n");
}

TEST_F(ProcessChannels, OutputsAreMergedOrForwarded)
{
    process.setProcessChannelMode(YProcess::MergedChannels);
    startChild(process, "both");
    ASSERT_TRUE(process.waitForFinished());
    // Both outputs lead into one pipe, so the order is that in which the child wrote.
    EXPECT_EQ(process.readAll(), "out\nerr\n");

    const TemporaryDirectory directory;
    const HANDLE file = CreateFileW(systemPath(directory.path(u"log"_y)).c_str(), GENERIC_WRITE, 0,
                                    nullptr, CREATE_NEW, 0, nullptr);
    const HANDLE previous = GetStdHandle(STD_ERROR_HANDLE);
    // A forwarded output goes to the handle of this process, so that handle is swapped for a file
    // while the child starts. It is put back before the checks, so that their messages do not land
    // in the file.
    SetStdHandle(STD_ERROR_HANDLE, file);
    process.setProcessChannelMode(YProcess::ForwardedChannels);
    process.setStandardOutputFile(directory.path(u"out"_y));
    startChild(process, "both");
    process.waitForFinished();
    SetStdHandle(STD_ERROR_HANDLE, previous);
    // The file was opened without sharing, so it has to be closed before it can be read.
    CloseHandle(file);
    EXPECT_EQ(directory.read(u"log"_y), "err\n");
    EXPECT_EQ(process.readAllStandardError(), "");
}

TEST_F(ProcessChannels, OneChildFeedsAnotherWhicheverStartsFirst)
{
    auto source = std::make_unique<YProcess>();
    source->setStandardOutputProcess(&process);
    for (const bool sourceFirst : {true, false}) {
        // Whichever of the two starts first, the other must find the same pipe. The echo ends once
        // the source has ended, so a forgotten open end of the pipe would keep it running.
        if (sourceFirst)
            startChild(*source, "both");
        startChild(process, "echo");
        if (!sourceFirst)
            startChild(*source, "both");
        EXPECT_FALSE(process.isWritable());
        ASSERT_TRUE(source->waitForFinished() && process.waitForFinished());
        // The error output of the source is not part of the link, so "err" does not arrive.
        EXPECT_EQ(process.readAll(), "out\n");
    }

    // Destroying the source undoes the link, and the next child gets an input that can be written
    // to again.
    source.reset();
    startChild(process, "both");
    EXPECT_TRUE(process.isWritable());
    EXPECT_TRUE(process.waitForFinished());
}

TEST_F(ProcessChannels, AClosedInputIsAWriteError)
{
    startChild(process, "deaf");
    ASSERT_TRUE(process.waitForReadyRead());
    log.take();
    // A failed write must not block the channel: the second attempt fails in the same way and
    // reports again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        process.write("anybody?");
        // -1 means no time limit, so it is the error alone that makes this return.
        EXPECT_FALSE(process.waitForBytesWritten(-1));
        EXPECT_EQ(log.take(), "error4");
        EXPECT_EQ(process.errorString(), u"Error writing to process"_y);
    }
    // The child sleeps on after closing its input; closing kills it, as the destructor would do
    // with a warning.
    process.close();
}

TEST_F(ProcessChannels, UnwrittenBytesAreReportedAndDoNotReachTheNextChild)
{
    startChild(process, "both");
    // The child never reads its input, so it ends with part of the flood unsent. That is an error,
    // but the output stays readable.
    process.write(flood);
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.error(), YProcess::WriteError);
    EXPECT_EQ(process.readAll(), "out\n");

    // Written while no child runs. The next start must drop it, or it would arrive in front of
    // "fresh".
    process.write("stale");
    startChild(process, "echo");
    process.write("fresh");
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.readAll(), "fresh");
}

TEST_F(ProcessChannels, AWriteThatNeverEndsIsCancelled)
{
    startChild(process, "heir");
    // The id is printed after the heir has been started, so by now the heir holds the read end of
    // the pipe.
    ASSERT_TRUE(process.waitForReadyRead());
    const HANDLE heir = OpenProcess(PROCESS_TERMINATE, FALSE, atoi(process.readAll().constData()));
    process.write(flood);
    // Goes on as long as some bytes are taken within 300 ms. The heir does not read, so the pipe
    // fills up and the wait ends with the timeout.
    while (process.waitForBytesWritten(300)) {
    }
    EXPECT_EQ(process.error(), YProcess::Timedout);
    EXPECT_GT(process.bytesToWrite(), 0);

    Slot terminated;
    // Listens to the thread that belongs to the process, to learn whether it gets ended by force.
    terminated.listenTo(process.findChild<YThread *>(), SIGNAL(terminated()));
    // Killing the child does not break the pipe, as the heir still holds it. The pending write
    // will not end by itself and has to be cancelled before the process can count as finished.
    process.kill();
    EXPECT_TRUE(process.waitForFinished());
    EXPECT_EQ(int(terminated.calls), 0);
    // The heir is not a child of this process and would sleep on, so it is ended here by its own
    // handle.
    EXPECT_TRUE(TerminateProcess(heir, 0));
    CloseHandle(heir);
}

} // namespace
} // namespace Tovrane::test
