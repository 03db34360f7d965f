#pragma once

#include <cfloat>

namespace Tovrane::numbers {

/// Sets the floating-point unit, for a scope, to what correct rounding relies on: no trapping
/// exceptions, and each result rounded once, to the nearest double. The host program may have
/// chosen otherwise, and the 32-bit standard library computes with the x87 unit's 64-bit precision.
///
/// An exported conversion holds one for the whole of its work, so that the flags it raises are
/// cleared before the caller's settings come back. On 32 bits that work includes handing doubles
/// between functions through the x87 unit, whose stores trap on a subnormal when underflow is
/// unmasked. An inner one only reads the settings.
class PlainArithmetic {
public:
    PlainArithmetic() { apply(Plain); }
    ~PlainArithmetic() { apply(m_saved); }
    PlainArithmetic(const PlainArithmetic &) = delete;
    PlainArithmetic &operator=(const PlainArithmetic &) = delete;

private:
    /// Only 32-bit programs have a precision to control.
    static constexpr unsigned Controls = _MCW_EM | _MCW_RC | (sizeof(void *) == 4 ? _MCW_PC : 0);
    static constexpr unsigned Plain = (_MCW_EM | _RC_NEAR | _PC_53) & Controls;

    void apply(unsigned setting) const
    {
        if (m_saved == Plain)
            return;
        _clearfp(); // A pending exception would trap as soon as it is unmasked.
        _control87(setting, Controls);
    }

    const unsigned m_saved = _control87(0, 0) & Controls;
};

} // namespace Tovrane::numbers
