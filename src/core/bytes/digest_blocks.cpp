// The letters and constants are those of RFC 1320, RFC 1321 and FIPS 180-1. The loops are unrolled
// so that the choice of round and the table look-ups vanish at compile time.

#include "core/bytes/digest_blocks.h"

#include <bit>

namespace Tovrane::digest {
namespace {

/// The integer parts of 2^32 |sin(i)| for i from 1 to 64.
constexpr yuint32 Md5Sines[] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

/// Takes each bit from `y` where `x` has a 1, else from `z`.
constexpr yuint32 choose(yuint32 x, yuint32 y, yuint32 z)
{
    return (x & y) | (~x & z);
}

constexpr yuint32 majority(yuint32 x, yuint32 y, yuint32 z)
{
    // A bit is 1 where at least two of the three words have a 1.
    return (x & y) | (x & z) | (y & z);
}

constexpr yuint32 parity(yuint32 x, yuint32 y, yuint32 z)
{
    return x ^ y ^ z;
}

// Adds the state from before the block to the mixed words, modulo 2^32. MD4 and MD5 leave the
// fifth of `words` at 0, so the fifth word of their state never changes.
void add(State &state, const State &words)
{
    for (std::size_t i = 0; i < state.size(); ++i)
        state[i] += words[i];
}

} // namespace

void mixMd4(State &state, const Block &block)
{
    // Constants, shifts and word orders have one row per round of 16 steps; the four shifts of a
    // row repeat through the round.
    static constexpr yuint32 Constants[] = {0, 0x5a827999, 0x6ed9eba1};
    static constexpr int Shifts[][4] = {{3, 7, 11, 19}, {3, 5, 9, 13}, {3, 9, 11, 15}};
    static constexpr int Words[][16] = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
        {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15},
        {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15},
    };

    // The steps work on a copy because add() still needs the words from before the block.
    State words = state;
#pragma GCC unroll 48
    for (int step = 0; step < 48; ++step) {
        const int round = step / 16;
        // The binding copies the array, so `words` can be overwritten below. State has five
        // elements and the binding must name them all, though MD4 uses four.
        const auto [a, b, c, d, unused] = words;
        const yuint32 mixes[] = {choose(b, c, d), majority(b, c, d), parity(b, c, d)};
        // Step 17 is in round 1 and has place 1 there, so it takes block word 4 and, below, a
        // shift of 5.
        const yuint32 sum = a + mixes[round] + block[Words[round][step % 16]] + Constants[round];
        // The words move along by one place: the new value becomes b, the old b becomes c, and the
        // old d becomes a. The omitted fifth element is set to 0.
        words = {d, std::rotl(sum, Shifts[round][step % 4]), b, c};
    }
    add(state, words);
}

void mixMd5(State &state, const Block &block)
{
    static constexpr int Shifts[][4] = {
        {7, 12, 17, 22},
        {5, 9, 14, 20},
        {4, 11, 16, 23},
        {6, 10, 15, 21},
    };

    State words = state;
#pragma GCC unroll 64
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        const auto [a, b, c, d, unused] = words;
        // The second round uses the same function as the first with its arguments turned, so that
        // d does the choosing between b and c.
        const yuint32 mixes[] = {choose(b, c, d), choose(d, b, c), parity(b, c, d), c ^ (b | ~d)};
        // Each round walks the block in its own stride, reduced modulo 16 below. Step 17 gives 5 *
        // 17 + 1 = 86, hence word 6.
        const int indexes[] = {step, 5 * step + 1, 3 * step + 5, 7 * step};
        const yuint32 sum = a + mixes[round] + block[indexes[round] % 16] + Md5Sines[step];
        // Unlike MD4, b is added after the rotation. Md5Sines supplies a different constant for
        // each step, where MD4 has one per round.
        words = {d, b + std::rotl(sum, Shifts[round][step % 4]), b, c};
    }
    add(state, words);
}

void mixSha1(State &state, const Block &block)
{
    static constexpr yuint32 Constants[] = {0x5a827999, 0x6ed9eba1, 0x8f1bbcdc, 0xca62c1d6};

    Block w = block; // The last 16 words of the message schedule.
    State words = state;
#pragma GCC unroll 80
    for (int step = 0; step < 80; ++step) {
        const int round = step / 20;
        // A reference, so that a newly computed word stays in `w` for later steps. The first 16
        // steps use the block's words as they are.
        yuint32 &word = w[step % 16];
        // Step 16 combines words 13, 8, 2 and 0 and overwrites word 0, which no later step needs
        // in its old form. The rotation by 1 must cover the whole exclusive-or.
        if (step >= 16)
            word =
                std::rotl(w[(step - 3) % 16] ^ w[(step - 8) % 16] ^ w[(step - 14) % 16] ^ word, 1);
        const auto [a, b, c, d, e] = words;
        // The second and fourth rounds of 20 steps share parity and differ in their constant.
        const yuint32 mixes[] = {choose(b, c, d), parity(b, c, d), majority(b, c, d),
                                 parity(b, c, d)};
        const yuint32 sum = std::rotl(a, 5) + mixes[round] + e + word + Constants[round];
        // All five words are in use here: the sum becomes a, and the old b moves on to c rotated
        // by 30 bits. The old e has gone into the sum and drops out.
        words = {sum, a, std::rotl(b, 30), c, d};
    }
    add(state, words);
}

} // namespace Tovrane::digest
