/*
 * Checks what a child receives when it is launched: arguments, working directory, environment and
 * redirected files, and how failures to start are told. The helper program prints what it got and
 * itemsOf() reads it back. A batch file writes to a file beside itself instead, which
 * printedArguments() reads and removes before the next run. Log entries gather until take(), so a
 * comparison covers everything since the last call.
 */
#include "fixture.h"

#include "support/temporary_directory.h"

#include <tovrane/core/environment.h>
#include <tovrane/core/sys_info.h>
#include <tovrane/io/dir.h>

#include <functional>
#include <tuple>

#include <windows.h>

namespace Tovrane::test {
namespace {

using ProcessLaunch = ProcessFixture;

// One more than the 15 arguments that the NT family lets pass in one call, so that a surplus
// argument would show as well.
constexpr int BatchArguments = 16;

/// A batch file that writes its first arguments to "arguments.txt" beside itself, each in brackets
/// on a line of its own; empty brackets stand for those that it did not get.
std::string argumentPrinter()
{
    // The path %~dp0 is the script's own directory, whatever the working directory is. Each shift
    // moves the next argument into %1, which reaches beyond the nine that can be named directly.
    // The redirection stands in front, where a quote in the argument cannot swallow it.
    std::string script = "@echo off\r\n";
    for (int i = 0; i < BatchArguments; ++i)
        script += ">>\"%~dp0arguments.txt\" echo [%1]\r\nshift\r\n";
    return script;
}

/// Returns the arguments that the printer wrote into `file` and removes it. A batch file gets each
/// argument in quotes, with a quote inside doubled; on the DOS-based family as the line has it.
YStringList printedArguments(const TemporaryDirectory &directory, const YString &file)
{
    YStringList arguments;
    for (YString line : YString::fromLocal8Bit(directory.read(file).constData())
                            .split(u"\r\n"_y, YString::SkipEmptyParts)) {
        // An argument that was not given prints [], while an empty one arrives in quotes and
        // prints [""], so the two can be told apart.
        if (line == u"[]"_y)
            continue;
        line = line.mid(1, line.size() - 2);
        // For example, ["a ""b"] loses its brackets, then the outer quotes, and ends as a "b.
        if (line.startsWith(u'"') && line.endsWith(u'"'))
            line = line.mid(1, line.size() - 2).replace(u"\"\""_y, u"\""_y);
        arguments << line;
    }
    // The script appends, so without this the next run would find the old lines in front of its
    // own.
    DeleteFileW(systemPath(directory.path(file)).c_str());
    return arguments;
}

TEST_F(ProcessLaunch, ABatchFileGetsItsArgumentsAndRunsNoneOfThem)
{
    const bool isDosBased = YSysInfo::windowsVersion() & YSysInfo::DosFamily;
    struct Case {
        YString argument;
        bool isRefusedOnNt;
        bool isRefusedOnTheDosFamily;
    };
    // An argument that got out of its quotes would run the echo in it and leave "ran.txt". If the
    // quote in the first one ended the quoted part, the & behind it would begin a new command.
    // What quoting cannot protect is refused on both families: a percent sign is expanded even
    // inside quotes, and a line break ends the command. A length of 4000 still fits into the
    // interpreter's line; 8191 does not.
    const Case cases[] = {
        {u"\"&echo ran>ran.txt&\""_y, false, true},
        {u"\\\"&echo ran>ran.txt&\\\""_y, false, true},
        {u"x\"&echo ran>ran.txt&rem \""_y, false, true},
        {u"\\\\\" \\\"&echo ran>ran.txt&rem \\\\\""_y, false, true},
        {u"^\"^&echo ran>ran.txt"_y, false, true},
        {u"a&b|c<d>e^f"_y, false, true},
        {u"!OS!"_y, false, false},
        {u"a b"_y, false, false},
        {u""_y, false, false},
        {u"trailing\\"_y, false, false},
        {u"x,y;z=w (v)"_y, false, false},
        {u"x,y;z=w"_y, false, false},
        {u"@(echo ran>ran.txt)^"_y, false, true},
        {u"/c echo ran>ran.txt"_y, false, true},
        {YString(4000, u'x'), false, false},
        // The interpreter would run nothing, and the start would seem to have succeeded.
        {YString(8191, u'x'), true, true},
        {u"%OS%"_y, true, true},
        {u"100%"_y, true, true},
        {u"two\nlines&echo ran>ran.txt"_y, true, true},
        {u"one\r&echo ran>ran.txt"_y, true, true},
        {u"nul\0&echo ran>ran.txt"_y, true, true},
    };
    YStringList passed;
    YStringList refused;
    for (const auto &[argument, isRefusedOnNt, isRefusedOnTheDosFamily] : cases)
        ((isDosBased ? isRefusedOnTheDosFamily : isRefusedOnNt) ? refused : passed) << argument;

    const TemporaryDirectory directory;
    // The children run in this directory, so a stray "ran.txt" would appear here, apart from the
    // scripts and their output.
    directory.enter();
    const TemporaryDirectory scripts;
    using Run = std::function<bool(const YString &program, const YStringList &arguments)>;
    // Three ways to launch, brought to one form: true if the batch file was started and has ended,
    // false if the launch was refused.
    const std::pair<const char *, Run> runs[] = {
        {"start",
         [&](const YString &program, const YStringList &arguments) {
             process.start(program, arguments);
             if (process.waitForFinished())
                 return true;
             EXPECT_EQ(process.error(), YProcess::FailedToStart);
             // A refusal must name the batch file as its reason, and not read like that of a
             // program that was not found.
             EXPECT_TRUE(process.errorString().contains(u"batch file"_y));
             return false;
         }},
        {"execute",
         [](const YString &program, const YStringList &arguments) {
             // Exit codes of the script are zero or more; a negative result means that it did not
             // start.
             return YProcess::execute(program, arguments) >= 0;
         }},
        {"startDetached",
         [&](const YString &program, const YStringList &arguments) {
             yint64 id = 0;
             if (!YProcess::startDetached(program, arguments, directory.path(), &id))
                 return false;
             // A detached child has no object to wait on, so its handle is needed. The caller
             // reads "arguments.txt" right after this returns, and the script must be done by
             // then.
             if (const HANDLE child = OpenProcess(SYNCHRONIZE, FALSE, DWORD(id))) {
                 WaitForSingleObject(child, YProcess::DefaultTimeout);
                 CloseHandle(child);
             }
             return true;
         }},
    };
    // A name may be in quotes, and Windows drops the dots and blanks at its end.
    const std::tuple<const char *, const char *, const char *> names[] = {
        {"\"", "with blank/show.bat", "\""}, {"", "with blank/SHOW.cmd", ". ."}};
    // Names of which Windows reads only a part, as that of a batch file, and hands the rest of the
    // line to the interpreter as it stands.
    const std::tuple<const char *, const char *, const char *> partNames[] = {
        {"\"", "show.bat", "\" "},
        {"\"", "show.bat", "\"x"},
        {"", "show.bat", "\tx"},
        {"", "show.cmd", " x\""}};
    for (const auto &[before, name, after] : partNames) {
        const YString program = YString::fromLatin1(before)
                                + scripts.write(YString::fromLatin1(name), argumentPrinter())
                                + YString::fromLatin1(after);
        for (const auto &[runName, run] : runs) {
            SCOPED_TRACE(testing::Message() << runName << " " << name << after);
            // These arguments are acceptable by themselves, so the refusal can come from the name
            // alone.
            EXPECT_FALSE(run(program, passed));
            EXPECT_FALSE(scripts.contains(u"arguments.txt"_y));
        }
    }
    for (const auto &[before, name, after] : names) {
        // Gives, for instance, a quoted path that ends in show.bat, or an unquoted one that ends
        // in "SHOW.cmd. ."; both must still be recognized as batch files.
        const YString program = YString::fromLatin1(before)
                                + scripts.write(YString::fromLatin1(name), argumentPrinter())
                                + YString::fromLatin1(after);
        for (const auto &[runName, run] : runs) {
            SCOPED_TRACE(testing::Message() << runName << " " << name);
            EXPECT_TRUE(run(program, passed));
            EXPECT_EQ(printedArguments(scripts, u"with blank/arguments.txt"_y), passed);
            // Each refused argument goes alone behind a harmless "a". Passed together, one refusal
            // would hide that another was missed, and the "a" shows that later arguments are
            // looked at too.
            for (const YString &argument : refused) {
                EXPECT_FALSE(run(program, YStringList() << u"a"_y << argument))
                    << argument.toUtf8().constData();
            }
            // The run that passed had its output removed by printedArguments(), so a file here
            // would come from a launch that should have been refused.
            EXPECT_FALSE(scripts.contains(u"with blank/arguments.txt"_y));
        }
    }
    log.take();
    EXPECT_FALSE(directory.contains(u"ran.txt"_y));
}

TEST_F(ProcessLaunch, ArgumentsArriveUnchanged)
{
    // Every text of up to four of the characters that quoting is about.
    YStringList arguments;
    arguments << u""_y;
    // The list grows while it is read. Texts are added in order of length, so the first one with
    // four characters means that all shorter ones have been extended. With five characters this
    // makes 1 + 5 + 25 + 125 + 625 = 781 texts.
    for (int index = 0; arguments.at(index).size() < 4; ++index) {
        for (const YChar ch : u"a \t\"\\"_y)
            arguments << arguments.at(index) + ch;
    }
    // No interpreter stands between the two programs, so the & and %PATH% have no meaning and must
    // arrive as they are.
    arguments << u"x\\\\\\\" & del y"_y << u"%PATH%"_y << u"two\nlines"_y << u"caf\u00e9"_y;
    EXPECT_EQ(itemsOf("arguments", arguments), arguments);
}

TEST_F(ProcessLaunch, TrailingBackslashesStandBehindTheQuote)
{
    const YString line = itemsOf("line", YStringList() << u"a b\\"_y << u""_y).value(0);
    // A backslash right before the closing quote would escape it, and "a b\" would run on into the
    // next argument. Behind the quote it is an ordinary character of the same argument. The empty
    // argument appears as a pair of quotes.
    EXPECT_TRUE(line.endsWith(uR"( line "a b"\ "")"_y)) << line.toUtf8().constData();
    // childProgram() has forward slashes, so the program's name was converted for the line.
    EXPECT_FALSE(line.contains(u'/'));
}

TEST_F(ProcessLaunch, ABatchFileIsTheOneThatWindowsFinds)
{
    const TemporaryDirectory here;
    const TemporaryDirectory planted;
    here.write(u"show.bat"_y, argumentPrinter());
    planted.write(u"show.bat"_y, argumentPrinter());
    here.enter();
    // The child's working directory differs from the current one of this process. The script must
    // be looked up in the latter, or a file of the same name in the directory to work in would run
    // instead.
    process.setWorkingDirectory(planted.path());

    process.start(u"show.bat"_y, YStringList() << u"x"_y);
    EXPECT_TRUE(process.waitForFinished());
    EXPECT_EQ(printedArguments(here, u"arguments.txt"_y), YStringList() << u"x"_y);
    EXPECT_FALSE(planted.contains(u"arguments.txt"_y));

    // Only the command interpreter tries other endings than ".exe".
    process.start(u"show"_y, YStringList() << u"x"_y);
    // The first seven entries belong to the batch file that ran, the last three to "show", which
    // did not start.
    EXPECT_EQ(log.take(), "state1 state2 started state0 end code0 status0 state1 state0 error0");
    EXPECT_EQ(process.errorString(), u"Process failed to start"_y);
    // The failure must come from the start itself. If the interpreter were launched for a script
    // that does not exist, the start would seem to have worked.
    process.start(u"missing.bat"_y);
    EXPECT_EQ(process.errorString(), u"Process failed to start"_y);
    EXPECT_FALSE(here.contains(u"arguments.txt"_y) || planted.contains(u"arguments.txt"_y));
    log.take();
}

TEST_F(ProcessLaunch, ACommandIsSplitAtWhiteSpaceOutsideQuotes)
{
    // Three quotes in a row inside a word give one literal quote, so d"""e becomes d"e. A pair of
    // quotes alone gives no argument at all, and a pair within a word vanishes, so f""g becomes
    // fg. Several blanks or a tab separate as one blank does.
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
    // This list replaces the inherited environment, so ONLY_HERE is gone, but SystemRoot still
    // reaches the child without being listed. The other entries show that "path" answers to PATH,
    // that an empty entry does no harm, and that the name ends at the first equals sign.
    process.setEnvironment(YStringList() << u"path=C:\\mine"_y << u""_y << u"A=b=c"_y);
    const YStringList names = u"PATH A SystemRoot ONLY_HERE"_y.split(u' ');
    EXPECT_EQ(itemsOf("surroundings", names),
              YStringList() << YDir::toNativeSeparators(directory.path()) << u"C:\\mine"_y
                            << u"b=c"_y << root << u"unset"_y);

    // An empty list means the environment of this process again, not an environment without
    // variables.
    process.setEnvironment({});
    EXPECT_EQ(itemsOf("surroundings", names).last(), u"1"_y);
}

TEST_F(ProcessLaunch, FailuresToStartAreReported)
{
    // Nothing but blanks and empty quotes: the command is given up before the state changes, so
    // there is no "state1".
    process.start(u" \"\" "_y);
    EXPECT_EQ(log.take(), "error0");
    EXPECT_EQ(process.errorString(), u"No program defined"_y);

    for (const YString &program : {u"no-such-program"_y, YString()}) {
        // With an empty name, a line built carelessly would begin with the first argument and run
        // that as the program. It is a program that exists, so the mistake would show as a start
        // that succeeds.
        process.start(program, YStringList() << childProgram() << u"both"_y);
        EXPECT_EQ(log.take(), "state1 state0 error0");
        EXPECT_EQ(process.errorString(), u"Process failed to start"_y);
        EXPECT_FALSE(process.waitForStarted());
        EXPECT_EQ(process.pid(), nullptr);
    }

    process.setStandardErrorFile(u"no/such/file"_y);
    startChild(process, "both");
    // A redirection that fails reports the error before it goes back to state 0, the other way
    // round than for a program that is not found.
    EXPECT_EQ(log.take(), "state1 error0 state0");
    EXPECT_EQ(process.errorString(), u"Could not open output redirection for writing"_y);

    // The bad error file is still set, so this message also shows that the input is opened first.
    process.setStandardInputFile(u"no/such/file"_y);
    startChild(process, "both");
    EXPECT_EQ(process.errorString(), u"Could not open input redirection for reading"_y);
}

TEST_F(ProcessLaunch, ChannelsLeadToFiles)
{
    const TemporaryDirectory directory;
    // Append keeps what the file held, unless Truncate is given with it.
    const std::pair<YIODevice::OpenMode, const char *> cases[] = {
        {YIODevice::Append | YIODevice::Text, "old new"},
        {YIODevice::Append | YIODevice::Truncate, "new"},
    };
    process.setStandardInputFile(directory.write(u"in"_y, "new"));
    for (const auto &[mode, contents] : cases) {
        // Written anew in each round, so that the output of the round before does not count as old
        // contents.
        process.setStandardOutputFile(directory.write(u"out"_y, "old "), mode);
        startChild(process, "echo");
        // The input comes from a file, so the process cannot be written to.
        EXPECT_EQ(process.openMode(), YIODevice::ReadOnly);
        ASSERT_TRUE(process.waitForFinished());
        EXPECT_EQ(directory.read(u"out"_y), contents);
    }
}

TEST_F(ProcessLaunch, ExecuteReturnsTheExitCode)
{
    EXPECT_EQ(YProcess::execute(childProgram(), YStringList() << u"exit"_y << u"7"_y), 7);
    // A program that did not start gives a negative number, which keeps it apart from exit codes
    // such as the 7 above.
    EXPECT_LT(YProcess::execute(u"no-such-program"_y), 0);
    EXPECT_LT(YProcess::execute(YString()), 0);
}

TEST_F(ProcessLaunch, ADetachedChildRunsByItself)
{
    const TemporaryDirectory directory;
    yint64 id = 0;
    // The name "sign" is relative, so the file shows that the child ran in the directory it was
    // given.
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
