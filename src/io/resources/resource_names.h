#pragma once

// How names in the resource name space are spelt. A backslash is a separator there as in files.

#include <tovrane/core/string.h>

namespace Tovrane::resources {

/// Returns the form of an absolute path under which the roots hold it: clean, with "/" for every
/// separator and a single "/" in front. Cleaning alone keeps two, which begin a network name in a
/// file path.
YString lookupPath(const YString &path);

/// Whether `name` is a resource name that is searched for: no "/" or backslash follows its ":".
bool isSearchedName(const YString &name);

/// Returns the absolute name, ":" and a clean path, of a resource name. A searched name stands for
/// the path under which it is found; when it is found nowhere, for the path under the root, where
/// the search ends.
YString absoluteName(const YString &name);

} // namespace Tovrane::resources
