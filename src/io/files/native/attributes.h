#pragma once

#include <tovrane/core/string.h>

#include <optional>

namespace Tovrane::io {

/// Returns the Windows attributes of what `path`, with "/" separators, names; nothing when it is
/// missing. A drive without a medium, a server and a share count as directories.
std::optional<uint> attributesOf(const YString &path);

/// Whether `path` names a directory. A bare drive, "c:", stands for its root.
bool isDirectoryPath(const YString &path);

} // namespace Tovrane::io
