/*
 * Checks with VirtualQuery that memory can be read before a dumper touches it, and builds the test
 * for strings on that.
 */
#include "debugdump/probe.h"

#include <windows.h>

namespace Tovrane::debugdump {

bool isReadable(const void *address, std::size_t size)
{
    constexpr DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ
                               | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    const auto first = reinterpret_cast<yuintptr>(address);
    // Each pass skips to the end of a region. Comparing the distance avoids an overflow of first +
    // size, and a size of 0 passes at any address.
    for (yuintptr next = first; next - first < size;) {
        MEMORY_BASIC_INFORMATION region;
        // Reading a guard page would raise an exception, so PAGE_GUARD is refused even beside a
        // readable protection.
        if (!VirtualQuery(reinterpret_cast<const void *>(next), &region, sizeof region)
            || region.State != MEM_COMMIT || !(region.Protect & readable)
            || (region.Protect & PAGE_GUARD))
            return false;
        next = reinterpret_cast<yuintptr>(region.BaseAddress) + region.RegionSize;
    }
    return true;
}

const YString *probeString(const void *address)
{
    const auto *record = probeRecord<YString::Data>(address);
    if (!record || record->size < 0 || !isReadable(record->data, record->size * sizeof(YChar)))
        return nullptr;
    return static_cast<const YString *>(address);
}

} // namespace Tovrane::debugdump
