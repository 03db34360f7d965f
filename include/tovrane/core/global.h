#pragma once

// The ground of every header: the export macro, the version and the integer types.

#include <cstddef>
#include <cstdint>

#ifdef Y_BUILDING_CORE
#define Y_CORE_EXPORT __declspec(dllexport)
#define Y_IS_BUILDING_CORE true
#else
#define Y_CORE_EXPORT __declspec(dllimport)
#define Y_IS_BUILDING_CORE false
#endif

/// The version of these headers, as 0xMMNNPP (major, minor, patch) and as text.
#define YX_VERSION 0x040503
#define YX_VERSION_STR "4.5.3"

namespace Tovrane {

using yint8 = std::int8_t;
using yuint8 = std::uint8_t;
using yint16 = std::int16_t;
using yuint16 = std::uint16_t;
using yint32 = std::int32_t;
using yuint32 = std::uint32_t;
using yint64 = std::int64_t;
using yuint64 = std::uint64_t;
using yintptr = std::intptr_t;
using yuintptr = std::uintptr_t;
using ylonglong = yint64;
using yulonglong = yuint64;
using yreal = double;

using uchar = unsigned char;
using ushort = unsigned short;
using uint = unsigned int;
using ulong = unsigned long;

/// The result of the `contains` tests: a truth value that is no number.
class YBool {
public:
    constexpr explicit YBool(bool value) : m_value(value) {}
    constexpr operator bool() const { return m_value; }

private:
    bool m_value;
};

/// Returns the version of the library that is loaded, which may be newer than `YX_VERSION_STR`.
Y_CORE_EXPORT const char *yVersion();

} // namespace Tovrane
