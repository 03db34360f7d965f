#pragma once

#include <cfloat>

namespace Tovrane::numbers {

/// Masks all floating-point exceptions for a scope, since a host program may have made them trap.
class MaskedExceptions {
public:
    MaskedExceptions() { setMasks(_MCW_EM); }
    ~MaskedExceptions() { setMasks(m_saved); }
    MaskedExceptions(const MaskedExceptions &) = delete;
    MaskedExceptions &operator=(const MaskedExceptions &) = delete;

private:
    void setMasks(unsigned masks) const
    {
        if (m_saved == _MCW_EM)
            return;
        _clearfp(); // A pending exception would trap as soon as it is unmasked.
        _control87(masks, _MCW_EM);
    }

    const unsigned m_saved = _control87(0, 0) & _MCW_EM;
};

} // namespace Tovrane::numbers
