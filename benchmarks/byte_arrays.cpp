#include "benchmark.h"
#include "text.h"

#include <tovrane/core/byte_array.h>

#include <memory>

#include <windows.h>

#include <wincrypt.h>

namespace Tovrane::bench {
namespace {

const Row base64("byte array: toBase64 / CryptBinaryToStringA", 1.0, [] {
    const YByteArray bytes = prose().toUtf8();
    return compare(repeat([&] { return bytes.toBase64(); }), repeat([&] {
                       constexpr DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
                       const auto *const data = reinterpret_cast<const BYTE *>(bytes.constData());
                       DWORD size = 0;
                       CryptBinaryToStringA(data, bytes.size(), flags, nullptr, &size);
                       auto text = std::make_unique_for_overwrite<char[]>(size);
                       CryptBinaryToStringA(data, bytes.size(), flags, text.get(), &size);
                       return text;
                   }));
});

} // namespace
} // namespace Tovrane::bench
