/*
 * Checks YCryptographicHash against published MD4, MD5 and SHA-1 digests, through the static
 * one-call form and through an object fed in pieces. The first test runs both forms over the same
 * table, so they must agree on each message. The second covers padding by hashing a long chain of
 * intermediate digests and comparing one final value per algorithm.
 */
#include <tovrane/core/cryptographic_hash.h>

#include "support/bytes.h"

namespace Tovrane::test {
namespace {

using enum YCryptographicHash::Algorithm;

TEST(CryptographicHash, MatchesTheStandardsVectors)
{
    // Eighty bytes, more than one 64-byte block, so the digest depends on state carried from block
    // to block.
    const YByteArray digits = YByteArray("1234567890").repeated(8);
    const YByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const struct {
        YCryptographicHash::Algorithm method;
        YByteArray message;
        const char *digest;
    } cases[] = {
        {Md4, "", "31d6cfe0d16ae931b73c59d7e0c089c0"},
        {Md4, "a", "bde52cb31de33e46245e05fbdbd6fb24"},
        {Md4, "abc", "a448017aaf21d8525fc10ae87aa6729d"},
        {Md4, "message digest", "d9130a8164549fe818874806e1c7014b"},
        {Md4, "abcdefghijklmnopqrstuvwxyz", "d79e1c308aa5bbcdeea8ed63df412da9"},
        {Md4, alphabet, "043f8582f241db351ce627e153e7f0e4"},
        {Md4, digits, "e33b4ddc9c38f2199c3e7b164fcc0536"},
        {Md5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {Md5, "a", "0cc175b9c0f1b6a831c399e269772661"},
        {Md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {Md5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {Md5, "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {Md5, alphabet, "d174ab98d277d9f5a5611c2c9f419d9f"},
        {Md5, digits, "57edf4a22be3c955ac49da2e2107b67a"},
        {Sha1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {Sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {Sha1, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {Sha1, YByteArray(1'000'000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {Sha1, YByteArray("01234567").repeated(80), "dea356a2cddd90c7a7ecedc5ebb563934f460452"},
    };
    for (const auto &[method, message, digest] : cases) {
        EXPECT_EQ(YCryptographicHash::hash(message, method).toHex(), digest);

        YCryptographicHash pieces(method);
        // Finishing a digest over other data first shows that reset() drops both the old input and
        // the finished state. For the empty message nothing is added afterwards, so the digest
        // comes from the reset state alone.
        pieces.addData("forgotten");
        pieces.result();
        pieces.reset();
        // Pieces grow by 13 bytes so that their edges drift against the block edges. The 80 digits
        // arrive as 1, 14, 27 and 38 bytes; the last mid() asks for 40 and is clipped.
        for (int start = 0, size = 1; start < message.size(); start += size, size += 13)
            pieces.addData(message.mid(start, size));
        EXPECT_EQ(pieces.result().toHex(), digest);
    }
}

TEST(CryptographicHash, PadsEveryLengthAndGoesOnAfterAResult)
{
    // The digest of the digests of 0 to 130 letters "a", from Python's hashlib.
    const std::pair<YCryptographicHash::Algorithm, const char *> cases[] = {
        {Md5, "714e67f3fc9e8a62eaf3f30c0329a554"},
        {Sha1, "60afa284c7b19b978fd27334fd33aa6e654cf3ff"},
    };
    for (const auto &[method, digest] : cases) {
        YCryptographicHash growing(method);
        YCryptographicHash all(method);
        for (int length = 0; length <= 130; ++length) {
            // growing holds exactly length letters here, and more are added after result(), so
            // result() must not disturb the running state. Lengths 55 and 56 matter most: 56 bytes
            // leave no room in the block for the padding byte and the 8-byte length, which spill
            // into another block.
            all.addData(growing.result());
            growing.addData("a", 1);
        }
        EXPECT_EQ(all.result().toHex(), digest);
    }
}

} // namespace
} // namespace Tovrane::test
