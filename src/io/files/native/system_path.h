#pragma once

// Path names on their way to the Windows calls. All functions take either kind of separator.

#include <tovrane/core/string.h>

namespace Tovrane::io {

/// Returns the name that `callWideOrAnsi` is to be given for a file. It is absolute and has
/// backslashes, and on the NT family it is in the long-path form, which MAX_PATH does not limit.
YString toSystemPath(const YString &path);

/// Returns the path as Windows completes it, with backslashes; empty on failure.
YString fullPathOf(const YString &path);

/// Returns the absolute path, with "/" separators and the drive in upper case. Only a relative
/// path is cleaned.
YString absolutePathOf(const YString &path);

} // namespace Tovrane::io
