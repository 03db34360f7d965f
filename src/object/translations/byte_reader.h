#pragma once

#include "core/bytes/byte_order.h"

#include <string_view>

namespace Tovrane::translations {

/// Reads big-endian integers and runs of bytes from a block. A read that would leave the block
/// fails, as do all after it, and gives 0 or no bytes.
class ByteReader {
public:
    explicit ByteReader(std::string_view block, std::size_t offset = 0) : m_rest(block)
    {
        take(offset);
    }

    bool hasFailed() const { return m_hasFailed; }
    std::size_t remaining() const { return m_rest.size(); }

    std::string_view take(std::size_t size)
    {
        if (size > m_rest.size()) {
            m_hasFailed = true;
            return m_rest = {};
        }
        const std::string_view taken = m_rest.substr(0, size);
        m_rest.remove_prefix(size);
        return taken;
    }

    template <typename Integer>
    Integer read()
    {
        const std::string_view image = take(sizeof(Integer));
        return image.empty() ? Integer() : bytes::load<Integer>(image.data(), std::endian::big);
    }

    /// Reads a `Length` and then that many bytes.
    template <typename Length>
    std::string_view readCounted()
    {
        return take(read<Length>());
    }

    /// Reads the next byte if it is `expected`, and returns whether it was.
    bool accept(uchar expected) { return m_rest.starts_with(char(expected)) && !take(1).empty(); }

private:
    std::string_view m_rest;
    bool m_hasFailed = false;
};

} // namespace Tovrane::translations
