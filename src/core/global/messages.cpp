#include <tovrane/core/messages.h>

#include "core/global/default_handler.h"
#include "core/global/plain_arithmetic.h"

#include <tovrane/core/string.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace Tovrane {
namespace {

constinit std::atomic<YxMsgHandler> installedHandler = nullptr;
constinit std::atomic<YxMsgHandler> defaultHandler = nullptr;

void report(YxMsgType type, const char *format, va_list arguments)
{
    yx_message_output(type, YString().vsprintf(format, arguments).toLocal8Bit());
}

} // namespace

YxMsgHandler yInstallMsgHandler(YxMsgHandler handler)
{
    return installedHandler.exchange(handler ? handler : defaultHandler.load());
}

void setDefaultMsgHandler(YxMsgHandler handler)
{
    defaultHandler = handler;
}

void yx_message_output(YxMsgType type, const char *text)
{
    if (const YxMsgHandler handler = installedHandler) {
        handler(type, text);
    } else {
        std::fprintf(stderr, "%s\n", text);
        std::fflush(stderr);
    }
    if (type == YxFatalMsg || (type == YxWarningMsg && std::getenv("YX_FATAL_WARNINGS")))
        std::exit(EXIT_FAILURE);
}

void yDebug(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    report(YxDebugMsg, format, arguments);
    va_end(arguments);
}

void yWarning(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    report(YxWarningMsg, format, arguments);
    va_end(arguments);
}

void yCritical(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    report(YxCriticalMsg, format, arguments);
    va_end(arguments);
}

void yFatal(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    report(YxFatalMsg, format, arguments);
    va_end(arguments);
    __builtin_unreachable();
}

void yx_assert(const char *assertion, const char *file, int line)
{
    yFatal("ASSERT: \"%s\" in file %s, line %d", assertion, file, line);
}

void yx_assert_x(const char *where, const char *what, const char *file, int line)
{
    yFatal("ASSERT failure in %s: \"%s\", file %s, line %d", where, what, file, line);
}

void yx_check_pointer(const char *file, int line)
{
    yWarning("In file %s, line %d: Out of memory", file, line);
}

int yvsnprintf(char *buffer, std::size_t size, const char *format, va_list arguments)
{
    if (size == 0)
        return -1;
    // The C runtime's own formatter: std::vsnprintf is the compiler's, which writes numbers as C99
    // does. Told to leave room for the terminator, it cuts the text rather than report misuse.
    // When the padding of a %c runs past the end, though, it fills the whole buffer, writes no
    // terminator and returns the length before the character; where that character is a 0 the
    // buffer looks like a whole text. So a text counts as whole only when the runtime's count of
    // it agrees.
    // The runtime formats reals under whatever settings the floating-point units have.
    const PlainArithmetic arithmetic;
    va_list again;
    va_copy(again, arguments);
    const std::size_t last = size - 1;
    buffer[last] = '\0';
    const int length = _vsnprintf_s(buffer, size, last, format, arguments);
    const bool whole = length >= 0 && std::size_t(length) <= last && buffer[length] == '\0'
                       && buffer[last] == '\0' && _vscprintf(format, again) == length;
    va_end(again);
    if (whole)
        return length;
    buffer[last] = '\0';
    return -1;
}

int ysnprintf(char *buffer, std::size_t size, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int length = yvsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

} // namespace Tovrane
