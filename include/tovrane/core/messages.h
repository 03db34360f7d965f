#pragma once

// Diagnostics. Every message ends in yx_message_output, which takes no lock: a handler must be
// ready to be called from several threads at once.

#include <tovrane/core/global.h>

#include <cstdarg>

namespace Tovrane {

enum YxMsgType { YxDebugMsg, YxWarningMsg, YxCriticalMsg, YxFatalMsg };

/// Receives each message as text in the local 8-bit encoding.
using YxMsgHandler = void (*)(YxMsgType type, const char *text);

/// Sends all messages to `handler` and returns the previous handler. Null means standard error, or
/// the debugger once `yWinMain` has run.
Y_CORE_EXPORT YxMsgHandler yInstallMsgHandler(YxMsgHandler handler);

/// Hands `text` to the handler. A fatal message then ends the process with exit code 1, and so
/// does a warning while the environment variable YX_FATAL_WARNINGS is set.
Y_CORE_EXPORT void yx_message_output(YxMsgType type, const char *text);

/// Format a message as `YString::sprintf` does and output it. A null format is an empty message.
Y_CORE_EXPORT void yDebug(const char *format, ...);
Y_CORE_EXPORT void yWarning(const char *format, ...);
Y_CORE_EXPORT void yCritical(const char *format, ...);
[[noreturn]] Y_CORE_EXPORT void yFatal(const char *format, ...);

/// Report for `Y_ASSERT`, `Y_ASSERT_X` and `Y_CHECK_PTR`.
[[noreturn]] Y_CORE_EXPORT void yx_assert(const char *assertion, const char *file, int line);
[[noreturn]] Y_CORE_EXPORT void yx_assert_x(const char *where, const char *what, const char *file,
                                            int line);
Y_CORE_EXPORT void yx_check_pointer(const char *file, int line);

/// Format with the C runtime's own printf into `buffer`, which holds `size` bytes (at least 1) and
/// is always terminated. Return the length of the text, or -1 when it was cut. That printf writes
/// three exponent digits and infinity as "1.#INF".
Y_CORE_EXPORT int ysnprintf(char *buffer, std::size_t size, const char *format, ...);
Y_CORE_EXPORT int yvsnprintf(char *buffer, std::size_t size, const char *format, va_list arguments);

} // namespace Tovrane

/// End the process with a fatal message unless `condition` holds. Under NDEBUG it is not evaluated.
#ifdef NDEBUG
#define Y_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#define Y_ASSERT_X(condition, where, what) Y_ASSERT(condition)
#else
#define Y_ASSERT(condition)                                                                        \
    ((condition) ? void() : ::Tovrane::yx_assert(#condition, __FILE__, __LINE__))
#define Y_ASSERT_X(condition, where, what)                                                         \
    ((condition) ? void() : ::Tovrane::yx_assert_x(where, what, __FILE__, __LINE__))
#endif

/// Warns when an allocation gave a null `pointer`.
#define Y_CHECK_PTR(pointer) ((pointer) ? void() : ::Tovrane::yx_check_pointer(__FILE__, __LINE__))
