#pragma once

#include <tovrane/core/string.h>

namespace Tovrane::ipc {

/// Returns the name of the kernel object for `key`: the prefix, the key's ASCII letters and the
/// SHA-1 digest of the whole key; empty for an empty key. Other programs rely on this form.
YString nativeName(const char *prefix, const YString &key);

} // namespace Tovrane::ipc
