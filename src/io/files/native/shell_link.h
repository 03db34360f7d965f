#pragma once

// Shell links, through COM. A thread that has not initialised COM has it initialised for the call.

#include <tovrane/core/string.h>

namespace Tovrane::io {

/// Returns the path, with "/" separators, that the link file points at; empty on failure.
YString shellLinkTarget(const YString &linkPath);

/// Writes a link file. On failure the thread's last Windows error tells why.
bool createShellLink(const YString &linkPath, const YString &target,
                     const YString &workingDirectory);

} // namespace Tovrane::io
