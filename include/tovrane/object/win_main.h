#pragma once

// The start of a Windows program, and what it leaves behind for the framework's other libraries.

#include <tovrane/core/messages.h>
#include <tovrane/core/string.h>
#include <tovrane/core/vector.h>
#include <tovrane/object/private/windows_types.h>

namespace Tovrane {

class YDebug;

/// Called once with the arguments of WinMain. Sends messages to the debugger from now on, and
/// splits `commandLine` in place into `argc` pieces; `argv` receives them and a null pointer.
Y_CORE_EXPORT void yWinMain(HINSTANCE instance, HINSTANCE previousInstance, char *commandLine,
                            int showCommand, int &argc, YVector<char *> &argv);

/// The instances given to yWinMain(); null before it.
Y_CORE_EXPORT HINSTANCE yWinAppInst();
Y_CORE_EXPORT HINSTANCE yWinAppPrevInst();

/// The executable's path, read as Latin-1; empty before yWinMain() or the application object.
Y_CORE_EXPORT YString yAppFileName();

/// The message handler that yWinMain() installs: writes `text` as one line to the debugger.
Y_CORE_EXPORT void yWinMsgHandler(YxMsgType type, const char *text);

/// Describes a Windows message for a developer. Reads the records that its parameters point to.
Y_CORE_EXPORT YString decodeMSG(const MSG &message);
/// Writes that description between quotes.
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const MSG &message);

/// The arguments of yWinMain().
extern Y_CORE_EXPORT HINSTANCE appInst;
extern Y_CORE_EXPORT HINSTANCE appPrevInst;
extern Y_CORE_EXPORT int appCmdShow;

/// As much as fits of the executable's path, and of its name without directory and ".exe".
extern Y_CORE_EXPORT char appFileName[261];
extern Y_CORE_EXPORT char theAppName[256];

} // namespace Tovrane
