#pragma once

#include <tovrane/core/global.h>

namespace Tovrane {

/// A plain int on its way into a `YFlags`, for values that come from outside the type system.
class YFlag {
public:
    constexpr explicit YFlag(int bits) : m_bits(bits) {}
    constexpr operator int() const { return m_bits; }

private:
    int m_bits;
};

/// What combining a flag with a plain int gives: a value that no `YFlags` accepts.
class YIncompatibleFlag {
public:
    constexpr explicit YIncompatibleFlag(int bits) : m_bits(bits) {}
    constexpr operator int() const { return m_bits; }

private:
    int m_bits;
};

/// A set of the flags of one enumeration, held as an int. Flags of other enumerations and plain
/// numbers can mask the set but cannot be added to it.
template <typename Enum>
class YFlags {
public:
    using enum_type = Enum;

    constexpr YFlags() = default;
    constexpr YFlags(Enum flag) : m_bits(static_cast<int>(flag)) {}
    constexpr YFlags(YFlag bits) : m_bits(bits) {}

    constexpr operator int() const { return m_bits; }

    /// Returns whether all bits of `flag` are set; a flag of value 0 asks for the empty set.
    constexpr bool testFlag(Enum flag) const
    {
        const int bits = static_cast<int>(flag);
        return bits == 0 ? m_bits == 0 : (m_bits & bits) == bits;
    }

    constexpr YFlags operator|(YFlags other) const { return YFlag(m_bits | other.m_bits); }
    constexpr YFlags operator|(Enum flag) const { return *this | YFlags(flag); }
    constexpr YFlags operator^(YFlags other) const { return YFlag(m_bits ^ other.m_bits); }
    constexpr YFlags operator^(Enum flag) const { return *this ^ YFlags(flag); }
    constexpr YFlags operator&(int mask) const { return YFlag(m_bits & mask); }
    constexpr YFlags operator&(uint mask) const { return *this & static_cast<int>(mask); }
    constexpr YFlags operator&(YFlags other) const { return *this & other.m_bits; }
    constexpr YFlags operator&(Enum flag) const { return *this & static_cast<int>(flag); }
    constexpr YFlags operator~() const { return YFlag(~m_bits); }

    constexpr YFlags &operator|=(YFlags other) { return *this = *this | other; }
    constexpr YFlags &operator^=(YFlags other) { return *this = *this ^ other; }
    constexpr YFlags &operator&=(int mask) { return *this = *this & mask; }

private:
    int m_bits = 0;
};

} // namespace Tovrane

/// Makes `A | B` of two enumerators a `Flags`. Use it in the enumeration's namespace.
#define Y_DECLARE_FLAG_OPERATORS(Flags)                                                            \
    constexpr Flags operator|(Flags::enum_type left, Flags::enum_type right)                       \
    {                                                                                              \
        return Flags(left) | right;                                                                \
    }                                                                                              \
    constexpr Flags operator|(Flags::enum_type left, Flags right)                                  \
    {                                                                                              \
        return right | left;                                                                       \
    }                                                                                              \
    constexpr ::Tovrane::YIncompatibleFlag operator|(Flags::enum_type left, int right)             \
    {                                                                                              \
        return ::Tovrane::YIncompatibleFlag(static_cast<int>(left) | right);                       \
    }
