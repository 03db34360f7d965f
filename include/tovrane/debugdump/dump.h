#pragma once

#include <tovrane/core/global.h>

/// For a debugger that holds the process stopped: describes the value of type `outerType` at
/// `address` through OutputDebugStringA, in lines "@@RXK#token#length,text" of at most 900
/// characters of text, followed by "@@RXK/token/done".
///
/// `iname` and `exp` are the debugger's name and expression for the value. `innerTypes` holds the
/// template arguments between "@", and is split in place. Null texts count as empty. An unknown
/// type or unreadable memory gives a record whose value is "<internal error>". Protocol version 2
/// is answered, 1 is ignored, and any other gives a debug message.
extern "C" Y_CORE_EXPORT void yDumpObjectData(int protocolVersion, int token, const char *outerType,
                                              const char *iname, const char *exp, char *innerTypes,
                                              const void *address, bool dumpChildren);
