#pragma once

#include <tovrane/io/file.h>

namespace Tovrane::io {

struct BlockCopy {
    enum Outcome { Complete, ReadFailed, WriteFailed };

    Outcome outcome;
    /// The number of bytes that were read.
    yint64 size;
};

/// Copies the rest of `source` to `target`, and flushes that.
inline BlockCopy copyBlocks(YFile &source, YFile &target)
{
    constexpr int BlockSize = 4096;
    char block[BlockSize];
    yint64 size = 0;
    yint64 count = 0;
    while ((count = source.read(block, BlockSize)) > 0) {
        size += count;
        if (target.write(block, count) != count)
            return {BlockCopy::WriteFailed, size};
    }
    if (!target.flush())
        return {BlockCopy::WriteFailed, size};
    return {count < 0 ? BlockCopy::ReadFailed : BlockCopy::Complete, size};
}

} // namespace Tovrane::io
