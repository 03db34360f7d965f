#pragma once

#include <tovrane/core/char.h>

#include <windows.h>

namespace Tovrane::io {

/// Whether there is a drive with this letter, in either case.
inline bool isDrivePresent(YChar letter)
{
    const char16_t upper = letter.toUpper().unicode();
    return upper >= u'A' && upper <= u'Z' && GetLogicalDrives() & 1u << (upper - u'A');
}

} // namespace Tovrane::io
