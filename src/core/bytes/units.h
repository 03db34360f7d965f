// Algorithms over runs of bytes or UTF-16 units, shared by byte arrays and strings. They allocate
// nothing: the owning class makes the room and hands in plain pointers.

#pragma once

#include <tovrane/core/global.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string_view>

namespace Tovrane::units {

template <typename Unit>
using View = std::basic_string_view<Unit>;

/// A part of a text.
struct Range {
    int start = 0;
    int size = 0;
};

/// Returns what lies inside a text of `textSize` units of the `count` units from `start` on. A
/// negative count means all units to the end.
constexpr Range clip(int textSize, int start, int count)
{
    const yint64 end = count < 0 ? textSize : std::min<yint64>(yint64(start) + count, textSize);
    const int first = std::clamp(start, 0, textSize);
    return {first, int(std::max<yint64>(end - first, 0))};
}

/// Returns whether the two runs have a unit in common.
template <typename Unit>
bool overlap(View<Unit> a, View<Unit> b)
{
    const std::less<const Unit *> before;
    return before(a.data(), b.data() + b.size()) && before(b.data(), a.data() + a.size());
}

namespace short_move {

/// The most bytes that moveShort() moves.
constexpr std::size_t Limit = 32;

/// Moves `size` bytes, `Width` to twice as many, as two pieces that may overlap each other. Both
/// are loaded before either is stored, so the source and the target may overlap too.
template <std::size_t Width>
void moveEnds(char *out, const char *in, std::size_t size)
{
    std::array<char, Width> head, tail;
    std::memcpy(head.data(), in, Width);
    std::memcpy(tail.data(), in + size - Width, Width);
    std::memcpy(out, head.data(), Width);
    std::memcpy(out + size - Width, tail.data(), Width);
}

} // namespace short_move

/// Moves up to short_move::Limit bytes like std::memmove. A call into the C runtime costs more
/// than moving the few bytes of a typical item or token in place.
inline void moveShort(void *out, const void *in, std::size_t size)
{
    using short_move::moveEnds;
    char *const target = static_cast<char *>(out);
    const char *const source = static_cast<const char *>(in);
    if (size >= 16)
        moveEnds<16>(target, source, size);
    else if (size >= 8)
        moveEnds<8>(target, source, size);
    else if (size >= 4)
        moveEnds<4>(target, source, size);
    else if (size >= 2)
        moveEnds<2>(target, source, size);
    else if (size == 1)
        *target = *source;
}

/// Copies `source` to `out`, which may overlap it, and returns the end of the copy.
template <typename Unit>
Unit *put(Unit *out, View<Unit> source)
{
    const std::size_t bytes = source.size() * sizeof(Unit);
    if (bytes <= short_move::Limit)
        moveShort(out, source.data(), bytes);
    else if (out != source.data())
        std::char_traits<Unit>::move(out, source.data(), source.size());
    return out + source.size();
}

/// Fills `total` units at `out` with copies of `piece`, which is not empty and not longer.
template <typename Unit>
void repeat(Unit *out, int total, View<Unit> piece)
{
    put(out, piece);
    for (int filled = int(piece.size()); filled < total;) {
        const int step = std::min(filled, total - filled);
        std::copy_n(out, step, out + filled);
        filled += step;
    }
}

/// Returns the part of `text` that is left without the white space at both ends.
template <typename Unit, typename IsSpace>
Range trim(View<Unit> text, IsSpace isSpace)
{
    int start = 0;
    int end = int(text.size());
    while (start < end && isSpace(text[start]))
        ++start;
    while (start < end && isSpace(text[end - 1]))
        --end;
    return {start, end - start};
}

/// Writes `text` trimmed and with one space for each inner run of white space. Returns the number
/// of units written, at most the text's size.
template <typename Unit, typename IsSpace>
int simplify(Unit *out, View<Unit> text, IsSpace isSpace)
{
    int written = 0;
    bool spaceOwed = false;
    for (const Unit unit : text) {
        if (isSpace(unit)) {
            spaceOwed = written > 0;
            continue;
        }
        if (spaceOwed)
            out[written++] = Unit(' ');
        spaceOwed = false;
        out[written++] = unit;
    }
    return written;
}

/// Replaces `removed` units at `start` of the `size` units at `text` by `inserted`, which lies
/// elsewhere. A start beyond the end is reached with spaces. The buffer has room for the result.
template <typename Unit>
void splice(Unit *text, int size, int start, int removed, View<Unit> inserted)
{
    if (start > size)
        std::fill(text + size, text + start, Unit(' '));
    else
        put(text + start + inserted.size(), View<Unit>(text, size).substr(start + removed));
    put(text + start, inserted);
}

/// Calls `visit` with the units before each match in `text`, and returns those behind the last.
/// `find(text, from)` returns the next match or -1. A match consumes `consumed` units; if that is
/// 0, the search goes on one unit further.
template <typename Unit, typename Find, typename Visit>
View<Unit> forEachMatch(View<Unit> text, int consumed, Find find, Visit visit)
{
    for (int match = find(text, 0); match >= 0; match = find(text, consumed == 0 ? 1 : 0)) {
        visit(text.substr(0, match));
        text.remove_prefix(match + consumed);
    }
    return text;
}

/// Returns the number of matches that `forEachMatch` visits.
template <typename Unit, typename Find>
yint64 countMatches(View<Unit> text, int consumed, Find find)
{
    yint64 count = 0;
    forEachMatch(text, consumed, find, [&](View<Unit>) { ++count; });
    return count;
}

/// Replaces in place, in linear time, every match of `patternSize` units in the `size` units at
/// `text` by `after`, which lies elsewhere. `growth` is what the text gains, for which the buffer
/// has room, or 0 when it does not grow. Returns the new size.
template <typename Unit, typename Find>
int replaceMatches(Unit *text, int size, int growth, int patternSize, View<Unit> after, Find find)
{
    // With the old text at the buffer's end, writing never overtakes reading.
    put(text + growth, View<Unit>(text, size));
    Unit *out = text;
    const View<Unit> tail =
        forEachMatch(View<Unit>(text + growth, size), patternSize, find,
                     [&](View<Unit> kept) { out = put(put(out, kept), after); });
    return int(put(out, tail) - text);
}

} // namespace Tovrane::units
