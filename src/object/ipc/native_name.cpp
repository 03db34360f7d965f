#include "object/ipc/native_name.h"

#include <tovrane/core/cryptographic_hash.h>

namespace Tovrane::ipc {

YString nativeName(const char *prefix, const YString &key)
{
    if (key.isEmpty())
        return {};

    const YByteArray bytes = key.toUtf8();
    YByteArray name = prefix;
    for (const char byte : bytes) {
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'))
            name += byte;
    }
    name += YCryptographicHash::hash(bytes, YCryptographicHash::Sha1).toHex();
    return YString::fromLatin1(name.constData(), name.size());
}

} // namespace Tovrane::ipc
