#pragma once

#include <tovrane/core/string.h>

#include <cerrno>
#include <cstring>

namespace Tovrane::io {

/// Returns the text of errno, null for 0. The numbers of the C runtime are not those of Windows,
/// whose texts yx_error_string() gives.
inline YString runtimeErrorText()
{
    return errno == 0 ? YString() : YString::fromLocal8Bit(std::strerror(errno));
}

} // namespace Tovrane::io
