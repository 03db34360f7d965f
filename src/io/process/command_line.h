#pragma once

// The texts that a new process is given: its command line and its environment.

#include <tovrane/core/string_list.h>

namespace Tovrane::io {

/// Returns the words of `command`, none of them empty. Double quotes keep white space within a
/// word, and three in a row stand for one.
YStringList splitCommand(const YString &command);

/// Returns the line from which the child's C runtime gets `arguments` back unchanged.
YString buildCommandLine(const YString &program, const YStringList &arguments);

/// What `CreateProcess` is given to start a program.
struct CommandLine {
    /// The program to run; when empty, Windows finds it by the first word of `line`.
    YString application;
    /// Empty when the program cannot be started.
    YString line;
    /// Why the program cannot be started, when more can be said than that it is missing.
    const char *refusal = nullptr;
};

/// Returns how to start `program` with `arguments`. A batch file is run by the command interpreter,
/// whose rules the line then follows: each argument reaches the batch file as one, in double
/// quotes and with a double quote inside doubled, and none is run or expanded. One that cannot be
/// passed so is refused.
CommandLine commandLineFor(const YString &program, const YStringList &arguments);

/// Returns the block for `CreateProcess`, in the characters of this Windows, with the variables
/// added that a program needs to find its DLLs; empty for an empty list.
YByteArray buildEnvironmentBlock(YStringList environment);

} // namespace Tovrane::io
