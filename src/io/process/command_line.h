#pragma once

// The texts that a new process is given: its command line and its environment.

#include <tovrane/core/string_list.h>

namespace Tovrane::io {

/// Returns the words of `command`, none of them empty. Double quotes keep white space within a
/// word, and three in a row stand for one.
YStringList splitCommand(const YString &command);

/// Returns the line from which the child's C runtime gets `arguments` back unchanged.
YString buildCommandLine(const YString &program, const YStringList &arguments);

/// Returns the block for `CreateProcess`, in the characters of this Windows, with the variables
/// added that a program needs to find its DLLs; empty for an empty list.
YByteArray buildEnvironmentBlock(YStringList environment);

} // namespace Tovrane::io
