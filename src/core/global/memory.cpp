#include <tovrane/core/memory.h>

#include <bit>
#include <cstdlib>
#include <cstring>

#include <malloc.h>

namespace Tovrane {
namespace {

/// From this size on, a block that has to grow is moved by the library itself.
constexpr std::size_t largeBlock = 64 * 1024;

} // namespace

void *yMalloc(std::size_t size)
{
    return std::malloc(size);
}

void *yRealloc(void *block, std::size_t size)
{
    // Wine's heap moves a block that cannot grow where it is a byte at a time, which makes the
    // growth of large arrays several times dearer than a copy by the C runtime.
    const std::size_t oldSize = block && size > largeBlock ? _msize(block) : 0;
    if (oldSize < largeBlock || size <= oldSize)
        return std::realloc(block, size);
    if (void *const grown = _expand(block, size))
        return grown;
    void *const moved = std::malloc(size);
    if (moved) {
        std::memcpy(moved, block, oldSize);
        std::free(block);
    }
    return moved;
}

void yFree(void *block)
{
    std::free(block);
}

void *yMemCopy(void *destination, const void *source, std::size_t size)
{
    return std::memcpy(destination, source, size);
}

void *yMemSet(void *destination, int byte, std::size_t size)
{
    return std::memset(destination, byte, size);
}

int yAllocMore(int size, int header)
{
    constexpr int smallBlock = 64;
    constexpr int smallStep = 8;
    constexpr int hugeBlock = 0x3fffffff;

    const int total = YxPrivate::checkedSize(size, 1, header).value_or(INT_MAX);
    if (total == 0)
        return 0;
    if (total >= hugeBlock)
        return INT_MAX;
    if (total < smallBlock)
        return (total / smallStep + 1) * smallStep - header;
    return static_cast<int>(std::bit_ceil(static_cast<uint>(total))) - header;
}

} // namespace Tovrane
