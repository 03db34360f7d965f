#pragma once

#include <tovrane/core/byte_array.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace Tovrane {

/// Shows a byte array in a failed expectation.
inline void PrintTo(const YByteArray &array, std::ostream *out)
{
    *out << (array.isNull() ? "null"
                            : testing::PrintToString(std::string(array.begin(), array.end())));
}

namespace test {

/// Returns a copy of `text`, 0 bytes included.
inline YByteArray bytesOf(std::string_view text)
{
    return YByteArray(text.data(), int(text.size()));
}

} // namespace test
} // namespace Tovrane
