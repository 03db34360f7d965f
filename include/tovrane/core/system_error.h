#pragma once

// The texts of error codes, and the diagnostics that quote them.

#include <tovrane/core/string.h>

namespace Tovrane {

/// Returns the text of a Windows error code, or of the calling thread's last error for -1. The
/// codes 2, 13, 24 and 28 have the texts of the C runtime's errors, whatever their origin. The text
/// is empty for 0 and for a code that Windows does not know.
Y_CORE_EXPORT YString yx_error_string(int code = -1);

/// Outputs the critical message "`message` (text of `code`)".
Y_CORE_EXPORT void ySystemWarning(const char *message, int code = -1);

/// The same with a printf-style message, for the calling thread's last Windows error or for `code`.
Y_CORE_EXPORT void yErrnoWarning(const char *format, ...);
Y_CORE_EXPORT void yErrnoWarning(int code, const char *format, ...);

} // namespace Tovrane
