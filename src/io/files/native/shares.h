#pragma once

#include <tovrane/core/string_list.h>

#include <optional>

namespace Tovrane::io {

/// Returns the names of the disk shares of the computer `server`, or nothing when it does not tell.
std::optional<YStringList> listServerShares(const YString &server);

} // namespace Tovrane::io
