#pragma once

#include <tovrane/core/memory.h>

namespace Tovrane::io {

/// Resizes a byte array or a string and gives it units of its own. Returns false when the size is
/// negative or too large or memory runs out, which the arrays themselves do not report.
template <typename Array>
bool tryResize(Array &array, yint64 size)
{
    const std::optional<int> checked = YxPrivate::checkedSize(size);
    if (!checked)
        return false;
    array.resize(*checked);
    return array.size() == *checked && (*checked == 0 || array.data());
}

} // namespace Tovrane::io
