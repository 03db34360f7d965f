#include <tovrane/core/memory.h>

#include <bit>
#include <cstdlib>
#include <cstring>

namespace Tovrane {

void *yMalloc(std::size_t size)
{
    return std::malloc(size);
}

void *yRealloc(void *block, std::size_t size)
{
    return std::realloc(block, size);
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
