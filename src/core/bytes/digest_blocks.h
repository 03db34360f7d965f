// The compression functions of the digests: each mixes one block into the chaining words.

#pragma once

#include <tovrane/core/global.h>

#include <array>

namespace Tovrane::digest {

/// A block of the message, read as words in the algorithm's byte order.
using Block = std::array<yuint32, 16>;

/// The chaining words. MD4 and MD5 use the first four.
using State = std::array<yuint32, 5>;

/// All three standards start from the same words.
constexpr State InitialState = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};

void mixMd4(State &state, const Block &block);
void mixMd5(State &state, const Block &block);
void mixSha1(State &state, const Block &block);

} // namespace Tovrane::digest
