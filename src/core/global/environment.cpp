#include <tovrane/core/environment.h>

#include "core/bytes/byte_view.h"

#include <cstdlib>

namespace Tovrane {

YByteArray ygetenv(const char *name)
{
    if (!name)
        return {};
    // The sizes count the closing 0. Another thread may lengthen the value between two calls.
    YByteArray value;
    for (std::size_t room = 0;;) {
        std::size_t needed = 0;
        getenv_s(&needed, room > 0 ? value.data() : nullptr, room, name);
        if (needed == 0)
            return {};
        if (needed <= room) {
            value.truncate(int(needed - 1));
            return value;
        }
        room = needed;
        value = bytes::allocate(room);
        if (value.isNull())
            return {};
    }
}

bool yputenv(const char *name, const YByteArray &value)
{
    // Raw data need not end in a 0 byte.
    const YByteArray text(value.constData(), value.size());
    return name && !text.isNull() && _putenv_s(name, text.constData()) == 0;
}

} // namespace Tovrane
