#pragma once

#include <tovrane/core/string.h>

namespace Tovrane::url {

/// Returns the form of a domain to show, as YUrl::fromAce() does for bytes.
YString displayForm(const YString &domain);

} // namespace Tovrane::url
