// Functions on 0-terminated texts that, unlike the C runtime's, accept null pointers.

#pragma once

#include <tovrane/core/global.h>

#include <cstring>

namespace Tovrane {

/// Returns the length of `text`, 0 for null.
inline uint ystrlen(const char *text)
{
    return text ? uint(std::strlen(text)) : 0;
}

/// Returns a copy of `text` that the caller releases with `delete[]`, or null for null.
Y_CORE_EXPORT char *ystrdup(const char *text);

/// Copies `source` with its 0 byte and returns `target`, or null when either is null.
Y_CORE_EXPORT char *ystrcpy(char *target, const char *source);

/// Copies as much of `source` as fits in `size` bytes together with a 0 byte (nothing when the size
/// is 0). Returns `target`, or null when either is null.
Y_CORE_EXPORT char *ystrncpy(char *target, const char *source, uint size);

/// Compares by unsigned bytes and returns -1, 0 or 1. Null is less than any text.
Y_CORE_EXPORT int ystrcmp(const char *a, const char *b);

/// Compares Latin-1 texts without regard to case and returns the difference of the first lowered
/// bytes that differ, or 0. Null is less than any text.
Y_CORE_EXPORT int ystricmp(const char *a, const char *b);

/// Like `ystricmp`, over at most `count` bytes.
Y_CORE_EXPORT int ystrnicmp(const char *a, const char *b, uint count);

} // namespace Tovrane
