#pragma once

#include <tovrane/core/string.h>

#include <optional>

namespace Tovrane::plugins {

/// Returns the path that "yx.conf" has for `key`, else `fallback`, with its environment variables
/// expanded. Returns nothing when no such file is in use. Thread-safe.
std::optional<YString> configuredPath(const char *key, const char *fallback);

} // namespace Tovrane::plugins
