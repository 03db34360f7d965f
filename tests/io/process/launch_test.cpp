#include "fixture.h"

#include "support/temporary_directory.h"

#include <tovrane/core/environment.h>
#include <tovrane/io/dir.h>

#include <windows.h>

namespace Tovrane::test {
namespace {

using ProcessLaunch = ProcessFixture;

TEST_F(ProcessLaunch, ArgumentsArriveUnchanged)
{
    // Every text of up to four of the characters that quoting is about.
    YStringList arguments;
    arguments << u""_y;
    for (int index = 0; arguments.at(index).size() < 4; ++index) {
        for (const YChar ch : u"a \t\"\\"_y)
            arguments << arguments.at(index) + ch;
    }
    arguments << u"x\\\\\\\" & del y"_y << u"%PATH%"_y << u"two\nlines"_y << u"caf\u00e9"_y;
    EXPECT_EQ(itemsOf("arguments", arguments), arguments);
}

TEST_F(ProcessLaunch, TrailingBackslashesStandBehindTheQuote)
{
    const YString line = itemsOf("line", YStringList() << u"a b\\"_y << u""_y).value(0);
    EXPECT_TRUE(line.endsWith(uR"( line "a b"\ "")"_y)) << line.toUtf8().constData();
    EXPECT_FALSE(line.contains(u'/'));
}

TEST_F(ProcessLaunch, ACommandIsSplitAtWhiteSpaceOutsideQuotes)
{
    process.start(u'"' + childProgram() + uR"(" arguments  "b c"	d"""e "" f""g)"_y);
    EXPECT_EQ(finishAndReadItems(), YStringList() << u"b c"_y << u"d\"e"_y << u"fg"_y);
}

TEST_F(ProcessLaunch, TheChildGetsItsDirectoryAndEnvironment)
{
    const TemporaryDirectory directory;
    const YString root = YString::fromLocal8Bit(ygetenv("SystemRoot").constData());
    ASSERT_TRUE(yputenv("ONLY_HERE", "1"));
    EXPECT_TRUE(YProcess::systemEnvironment().contains(u"ONLY_HERE=1"_y));

    process.setWorkingDirectory(directory.path());
    process.setEnvironment(YStringList() << u"path=C:\\mine"_y << u""_y << u"A=b=c"_y);
    const YStringList names = u"PATH A SystemRoot ONLY_HERE"_y.split(u' ');
    EXPECT_EQ(itemsOf("surroundings", names),
              YStringList() << YDir::toNativeSeparators(directory.path()) << u"C:\\mine"_y
                            << u"b=c"_y << root << u"unset"_y);

    process.setEnvironment({});
    EXPECT_EQ(itemsOf("surroundings", names).last(), u"1"_y);
}

TEST_F(ProcessLaunch, FailuresToStartAreReported)
{
    process.start(u" \"\" "_y);
    EXPECT_EQ(log.take(), "error0");
    EXPECT_EQ(process.errorString(), u"No program defined"_y);

    for (const YString &program : {u"no-such-program"_y, YString()}) {
        process.start(program, YStringList() << childProgram() << u"both"_y);
        EXPECT_EQ(log.take(), "state1 state0 error0");
        EXPECT_EQ(process.errorString(), u"Process failed to start"_y);
        EXPECT_FALSE(process.waitForStarted());
        EXPECT_EQ(process.pid(), nullptr);
    }

    process.setStandardErrorFile(u"no/such/file"_y);
    startChild(process, "both");
    EXPECT_EQ(log.take(), "state1 error0 state0");
    EXPECT_EQ(process.errorString(), u"Could not open output redirection for writing"_y);

    process.setStandardInputFile(u"no/such/file"_y);
    startChild(process, "both");
    EXPECT_EQ(process.errorString(), u"Could not open input redirection for reading"_y);
}

TEST_F(ProcessLaunch, ChannelsLeadToFiles)
{
    const TemporaryDirectory directory;
    const std::pair<YIODevice::OpenMode, const char *> cases[] = {
        {YIODevice::Append | YIODevice::Text, "old new"},
        {YIODevice::Append | YIODevice::Truncate, "new"},
    };
    process.setStandardInputFile(directory.write(u"in"_y, "new"));
    for (const auto &[mode, contents] : cases) {
        process.setStandardOutputFile(directory.write(u"out"_y, "old "), mode);
        startChild(process, "echo");
        EXPECT_EQ(process.openMode(), YIODevice::ReadOnly);
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(directory.read(u"out"_y), contents);
    }
}

TEST_F(ProcessLaunch, ExecuteReturnsTheExitCode)
{
    EXPECT_EQ(YProcess::execute(childProgram(), YStringList() << u"exit"_y << u"7"_y), 7);
    EXPECT_LT(YProcess::execute(u"no-such-program"_y), 0);
    EXPECT_LT(YProcess::execute(YString()), 0);
}

TEST_F(ProcessLaunch, ADetachedChildRunsByItself)
{
    const TemporaryDirectory directory;
    yint64 id = 0;
    ASSERT_TRUE(YProcess::startDetached(childProgram(), YStringList() << u"touch"_y << u"sign"_y,
                                        directory.path(), &id));
    EXPECT_GT(id, 0);
    // A child that cannot be opened has ended already.
    if (const HANDLE child = OpenProcess(SYNCHRONIZE, FALSE, DWORD(id))) {
        WaitForSingleObject(child, YProcess::DefaultTimeout);
        CloseHandle(child);
    }
    EXPECT_TRUE(directory.contains(u"sign"_y));
    EXPECT_FALSE(YProcess::startDetached(u"no-such-program"_y));
    EXPECT_FALSE(YProcess::startDetached(u" "_y));
}

} // namespace
} // namespace Tovrane::test
