#include "windows/random.h"

#include <windows.h>

#include <wincrypt.h>

namespace Tovrane::windows {

bool fillRandomly(std::span<unsigned char> bytes)
{
    // No text is passed, so the ANSI form serves both families.
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
        return false;
    const bool filled = CryptGenRandom(provider, DWORD(bytes.size()), bytes.data());
    CryptReleaseContext(provider, 0);
    return filled;
}

} // namespace Tovrane::windows
