/*
 * Copies and compares C strings while accepting null pointers: a copy involving null returns null,
 * and a comparison puts null before any text. Both ways of comparing settle nulls through
 * compareNulls first.
 */
#include <tovrane/core/c_text.h>

#include "core/bytes/latin1.h"

#include <limits>
#include <new>

namespace Tovrane {
namespace {

/// Orders two texts of which at least one is null.
int compareNulls(const char *a, const char *b)
{
    return int(a != nullptr) - int(b != nullptr);
}

} // namespace

char *ystrdup(const char *text)
{
    // If the allocation fails, ystrcpy gets a null target and returns null. The caller owns the
    // result and releases it with delete[].
    return text ? ystrcpy(new (std::nothrow) char[std::strlen(text) + 1], text) : nullptr;
}

char *ystrcpy(char *target, const char *source)
{
    return target && source ? std::strcpy(target, source) : nullptr;
}

char *ystrncpy(char *target, const char *source, uint size)
{
    if (!target || !source)
        return nullptr;
    if (size == 0)
        return target;
    // Leaves room for the terminator: size 4 cuts "hello" to "hel". Size 0 has returned by now, as
    // 0 - 1 would wrap around.
    const std::size_t length = strnlen(source, size - 1);
    std::memmove(target, source, length);
    target[length] = '\0';
    return target;
}

int ystrcmp(const char *a, const char *b)
{
    if (!a || !b)
        return compareNulls(a, b);
    const int order = std::strcmp(a, b);
    return int(order > 0) - int(order < 0);
}

int ystricmp(const char *a, const char *b)
{
    return ystrnicmp(a, b, std::numeric_limits<uint>::max());
}

int ystrnicmp(const char *a, const char *b, uint count)
{
    if (!a || !b)
        return compareNulls(a, b);
    for (uint i = 0; i < count; ++i) {
        const int difference = uchar(latin1::toLower(a[i])) - uchar(latin1::toLower(b[i]));
        // With no difference, a 0 byte in `a` means that both texts end here.
        if (difference != 0 || a[i] == '\0')
            return difference;
    }
    return 0;
}

} // namespace Tovrane
