#pragma once

#include <tovrane/core/string.h>

namespace Tovrane::windows {

/// Returns the system's text for an error code, with its final line break; empty if there is none.
YString systemMessage(int code);

} // namespace Tovrane::windows
