#pragma once

#include "windows/handle.h"

namespace Tovrane::windows {

enum class Inheritance { Private, Inheritable };

/// Returns a second handle with the same rights; an empty one on failure.
inline Handle duplicateHandle(HANDLE handle, Inheritance inheritance = Inheritance::Private)
{
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0,
                    inheritance == Inheritance::Inheritable, DUPLICATE_SAME_ACCESS);
    return Handle(copy);
}

} // namespace Tovrane::windows
