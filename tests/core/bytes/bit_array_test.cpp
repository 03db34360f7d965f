/*
 * Tests YBitArray's stored form with fixed values and its operations against a vector of bool.
 * Each round of the random test applies one operation to both, then compares size, count of zeros
 * and bits. A second array that may share the data checks that no write reaches a sharer.
 */
#include <tovrane/core/bit_array.h>

#include "support/bytes.h"

#include <algorithm>
#include <random>
#include <vector>

namespace Tovrane::test {
namespace {

YBitArray bitsOf(const std::vector<bool> &model)
{
    YBitArray bits(int(model.size()));
    for (int i = 0; i < bits.size(); ++i)
        bits[i] = model[i];
    return bits;
}

TEST(BitArray, StoresACountBeforeTheBits)
{
    // The first byte counts the stored bits that are not content, its own included: 3 bytes are 24
    // bits, less 10 gives 14, or 0e. Bits fill each byte from the lowest up and the unused ones
    // stay 0, so the last byte is 03.
    EXPECT_EQ(YBitArray(10, true).data_ptr().toHex(), "0eff03");
    EXPECT_EQ(bitsOf({1, 0, 0, 0, 0, 0, 1, 0}).data_ptr().toHex(), "0841");
    EXPECT_EQ(yHash(YBitArray(10, true)), 0x1DF3u & 0x3FF);
    EXPECT_EQ(yHash(YBitArray()), 0u);
    EXPECT_TRUE(YBitArray().isNull());
    EXPECT_TRUE(!YBitArray(0).isNull() && YBitArray(0) == YBitArray(-3, true));
}

TEST(BitArray, BehavesLikeAVectorOfBool)
{
    std::mt19937 random(3);
    const auto below = [&](std::size_t limit) { return int(random() % limit); };
    std::vector<bool> model;
    YBitArray bits;
    const auto combine = [&](const std::vector<bool> &other, auto operation) {
        // The shorter side counts as filled up with zeros, so the result has the longer size.
        model.resize(std::max(model.size(), other.size()));
        for (std::size_t i = 0; i < model.size(); ++i)
            model[i] = operation(model[i], i < other.size() && other[i]);
    };

    for (int round = 0; round < 3000; ++round) {
        std::vector<bool> other(below(50));
        std::generate(other.begin(), other.end(), [&] { return below(2); });
        // The added 1 lets last equal the size and keeps the divisor above 0 when the model is
        // empty; first never exceeds last.
        const int last = below(model.size() + 1);
        const int first = below(last + 1);
        const bool value = below(2);
        const YBitArray sharer = below(2) ? bits : bitsOf(model);
        const YBitArray before = bitsOf(model);

        switch (below(8)) {
        case 0:
            bits.resize(int(other.size())), model.resize(other.size());
            break;
        case 1:
            bits.fill(value, first, last), std::fill_n(model.begin() + first, last - first, value);
            break;
        case 2:
            // Without a start, the second argument is the new size, not the end of a range.
            bits.fill(value, last), model.assign(last, value);
            break;
        case 3:
            bits = ~bits, model.flip();
            break;
        case 4:
            bits = bits & bitsOf(other), combine(other, std::logical_and());
            break;
        case 5:
            bits |= bitsOf(other), combine(other, std::logical_or());
            break;
        case 6:
            bits ^= bitsOf(other), combine(other, std::not_equal_to());
            break;
        default:
            if (first < last) {
                ASSERT_EQ(bits.toggleBit(first), bool(model[first]));
                model[first].flip();
            }
        }
        ASSERT_EQ(bits.size(), int(model.size())) << round;
        ASSERT_EQ(bits.count(false), std::count(model.begin(), model.end(), false)) << round;
        ASSERT_TRUE(bits == bitsOf(model) && sharer == before) << round;
    }
}

} // namespace
} // namespace Tovrane::test
