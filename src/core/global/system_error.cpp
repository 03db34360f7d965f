/*
 * Turns error codes into text and reports them as critical messages. The reporting functions
 * format the caller's message, then append the text for the code in parentheses; a code of -1
 * stands for the thread's last error.
 */
#include <tovrane/core/system_error.h>

#include "windows/system_message.h"

#include <tovrane/core/messages.h>

#include <cerrno>

#include <windows.h>

namespace Tovrane {
namespace {

constexpr int LastError = -1;

/// Call this before anything that may overwrite the thread's last error, allocation included.
int resolve(int code)
{
    return code == LastError ? int(GetLastError()) : code;
}

const char *fixedText(int code)
{
    switch (code) {
    case 0:
        return "";
    case ENOENT:
        return "No such file or directory";
    case EACCES:
        return "Permission denied";
    case EMFILE:
        return "Too many open files";
    case ENOSPC:
        return "No space left on device";
    // Null sends the caller on to the system's message, whereas the empty text for 0 is a final
    // answer.
    default:
        return nullptr;
    }
}

void reportWithCode(int code, const char *format, va_list arguments)
{
    // Resolved first, because formatting the message allocates and could replace the last error.
    code = resolve(code);
    ySystemWarning(YString().vsprintf(format, arguments).toUtf8(), code);
}

} // namespace

YString yx_error_string(int code)
{
    code = resolve(code);
    if (const char *const text = fixedText(code))
        return YLatin1String(text);
    const YString text = windows::systemMessage(code);
    // The fallback serves only when the system has no text for this code.
    if (text.isEmpty() && code == ERROR_MOD_NOT_FOUND)
        return YLatin1String("The specified module could not be found.");
    return text.trimmed();
}

void ySystemWarning(const char *message, int code)
{
    // The temporary byte array lives until the call ends, so the pointer into it stays valid
    // throughout.
    yCritical("%s (%s)", message, yx_error_string(code).toUtf8().constData());
}

void yErrnoWarning(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    reportWithCode(LastError, format, arguments);
    va_end(arguments);
}

void yErrnoWarning(int code, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    reportWithCode(code, format, arguments);
    va_end(arguments);
}

} // namespace Tovrane
