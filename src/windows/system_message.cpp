/*
 * Fetches the system's text for an error code, in the ANSI or the wide form as the Windows family
 * requires.
 */
#include "windows/system_message.h"

#include "windows/text.h"

namespace Tovrane::windows {
namespace {

template <typename Char, typename FormatMessageForm>
YString systemText(FormatMessageForm formatMessage, int code)
{
    constexpr DWORD Flags =
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call gets this pointer's address and stores its own
    // block there; null from the start, it leaves LocalFree nothing to free after a failure.
    Char *buffer = nullptr;
    formatMessage(Flags, nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                  reinterpret_cast<Char *>(&buffer), 0, nullptr);
    const YString text = toString(buffer);
    LocalFree(buffer);
    return text;
}

} // namespace

YString systemMessage(int code)
{
    return isDosBased() ? systemText<char>(FormatMessageA, code)
                        : systemText<wchar_t>(FormatMessageW, code);
}

} // namespace Tovrane::windows
