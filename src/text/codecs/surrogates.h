// Surrogate pairs that the end of a chunk may cut in two. While a high surrogate waits in the
// state, `pendingCount` is 1 and the first word holds it.

#pragma once

#include "core/strings/text.h"
#include "core/unicode/tables.h"
#include "text/codecs/built_in.h"

#include <optional>
#include <utility>

namespace Tovrane::codecs {

/// A chunk to be encoded, cut at the borders of its characters.
struct WholeCharacters {
    /// The surrogate that waited, joined with its partner if the chunk began with that.
    std::optional<uint> first;
    /// The units after that, without a high surrogate that now waits.
    strings::View rest;
};

/// Takes a waiting surrogate out of `state`, which may be null, and puts a final one in.
inline WholeCharacters wholeCharacters(strings::View chunk, State *state)
{
    WholeCharacters result{std::nullopt, chunk};
    if (!state || chunk.empty())
        return result;

    const auto waiting = char16_t(state->stateData[0]);
    if (std::exchange(state->pendingCount, 0) != 0 && unicode::isHighSurrogate(waiting)) {
        const char16_t pair[] = {waiting, chunk.front()};
        std::size_t taken = 0;
        result.first = unicode::nextCodePoint({pair, std::size(pair)}, taken);
        result.rest.remove_prefix(taken - 1);
    }
    if (unicode::isHighSurrogate(chunk.back())) {
        state->pendingCount = 1;
        state->stateData[0] = chunk.back();
        result.rest.remove_suffix(1);
    }
    return result;
}

} // namespace Tovrane::codecs
