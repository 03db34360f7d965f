/*
 * Converts between UTF-8 and UTF-16, taking ASCII in blocks where enough input is left. Decoding
 * trusts the first byte for the length of a sequence and judges the code point only once it is
 * complete, by comparing it with the least value for that length. decodeChunk() adds input in
 * pieces: it turns the saved state back into bytes, decodes across the border, and saves the
 * sequence that the new piece ends in.
 */
#include "core/strings/utf8.h"

#include "core/strings/ascii_blocks.h"

#include <algorithm>
#include <bit>
#include <climits>

namespace Tovrane::utf8 {
namespace {

constexpr uint FirstNonAscii = 0x80;
constexpr uint ContinuationMark = 0x80;
constexpr uint PayloadBits = 6;
constexpr uint PayloadMask = (1 << PayloadBits) - 1;

/// The least code point that needs a sequence of each length.
constexpr uint LeastOfLength[LongestSequence + 1] = {0, 0, FirstNonAscii, 0x800, 0x10000};

constexpr bool isContinuation(uchar byte)
{
    return (byte & ~PayloadMask) == ContinuationMark;
}

// The table catches overlong forms: C0 80 yields 0, below the 0x80 that two bytes require. In the
// range below the supplementary planes, the last test rejects U+FFFE and U+FFFF.
constexpr bool isAcceptable(uint codePoint, int length)
{
    if (codePoint < LeastOfLength[length])
        return false;
    if (codePoint >= unicode::FirstSupplementary)
        return codePoint <= unicode::LastCodePoint;
    return !unicode::isSurrogate(codePoint) && codePoint <= YChar::ReplacementCharacter;
}

struct Sequence {
    uint codePoint;
    int length;  ///< as the first byte announces it; 0 when that byte starts no sequence
    int present; ///< bytes of it that are there
};

// Needs at least one byte, the first not ASCII, and does not check the value. E2 82 AC announces 3
// bytes and starts with 2; the others make it 0x82 and then 0x20AC. It stops at the first byte
// that is no continuation, so `present` may be below `length`.
Sequence readSequence(std::string_view bytes)
{
    const uchar lead = bytes.front();
    const int length = std::countl_one(lead);
    if (isContinuation(lead) || length > LongestSequence)
        return {0, 0, 1};
    Sequence sequence{uint(lead & (UCHAR_MAX >> length)), length, 1};
    for (const uchar byte : bytes.substr(1, length - 1)) {
        if (!isContinuation(byte))
            break;
        sequence.codePoint = sequence.codePoint << PayloadBits | (byte & PayloadMask);
        ++sequence.present;
    }
    return sequence;
}

void putSequence(char *out, uint bits, int length)
{
    // Filled from the back, so that what is left in `bits` at the end is the payload of the first
    // byte.
    for (int i = length - 1; i > 0; --i, bits >>= PayloadBits)
        out[i] = char(ContinuationMark | (bits & PayloadMask));
    // The first byte starts with as many 1 bits as the sequence has bytes.
    out[0] = char(~(UCHAR_MAX >> length) | bits);
}

/// Writes the bytes that `open` stands for and returns their number: 0 when it makes no sense, as
/// in a state that another codec has used.
int restoreBytes(char *out, const OpenSequence &open)
{
    // `least` identifies the length. After E2 82 the state is missing 1, bits 0x82, least 0x800,
    // so the length is 3. The shift puts zeros in place of the missing bits, and the 2 bytes
    // really held are returned. A value not in the table gives a length above LongestSequence.
    const int length = int(std::ranges::find(LeastOfLength, open.least) - LeastOfLength);
    if (open.missing <= 0 || open.missing >= length || length > LongestSequence)
        return 0;
    putSequence(out, open.bits << PayloadBits * open.missing, length);
    return length - open.missing;
}

OpenSequence openSequence(std::string_view unfinished)
{
    if (unfinished.empty())
        return {};
    const auto [bits, length, present] = readSequence(unfinished);
    return {length - present, bits, LeastOfLength[length]};
}

} // namespace

Decoded decode(char16_t *out, std::string_view bytes, char16_t replacement)
{
    int invalidCount = 0;
    while (!bytes.empty()) {
        if (uchar(bytes.front()) < FirstNonAscii) {
            *out = uchar(bytes.front());
            // A block is converted only if that many bytes are left, which also means that `out`
            // has room for it.
            const int count =
                bytes.size() >= ascii::BlockSize ? ascii::convertBlock(out, bytes.data()) : 1;
            out += count;
            bytes.remove_prefix(count);
            continue;
        }
        const auto [codePoint, length, present] = readSequence(bytes);
        // The input ends inside this sequence, so it is handed back as unfinished and not counted
        // as invalid.
        if (present < length && std::size_t(present) == bytes.size())
            break;
        if (present == length && isAcceptable(codePoint, length)) {
            out = unicode::putCodePoint(out, codePoint);
        } else {
            *out++ = replacement;
            ++invalidCount;
        }
        // After a broken sequence only its first byte is dropped, and the rest is looked at
        // afresh: E2 82 41 gives two replacements and then "A".
        bytes.remove_prefix(present == length ? length : 1);
    }
    return {out, bytes, invalidCount};
}

Decoded decodeChunk(char16_t *out, std::string_view bytes, OpenSequence &open, char16_t replacement)
{
    int invalidCount = 0;
    char buffer[2 * LongestSequence];
    if (const int held = restoreBytes(buffer, open)) {
        // Decode across the border. A sequence that begins in `bytes` is left to the main pass.
        const std::size_t added = bytes.copy(buffer + held, open.missing);
        const Decoded head = decode(out, {buffer, held + added}, replacement);
        // What is unfinished reaches back into the held bytes, so the new bytes were too few and
        // are all in the buffer. Nothing was written.
        if (head.unfinished.size() > added) {
            open = openSequence(head.unfinished);
            return {out, {}, 0};
        }
        out = head.end;
        invalidCount = head.invalidCount;
        // Bytes of a sequence that starts in the new piece are not removed. With E2 82 held and C3
        // A9 arriving, the buffer E2 82 C3 gives two replacements, and the main pass then reads C3
        // A9 whole.
        bytes.remove_prefix(added - head.unfinished.size());
    }
    const Decoded rest = decode(out, bytes, replacement);
    open = openSequence(rest.unfinished);
    return {rest.end, {}, invalidCount + rest.invalidCount};
}

char *encodeUntilSurrogate(char *out, std::u16string_view &text)
{
    std::u16string_view rest = text;
    while (!rest.empty() && !unicode::isSurrogate(rest.front())) {
        // Both conditions matter: other units go one at a time, and so does the tail that is
        // shorter than a block.
        if (rest.front() < FirstNonAscii && rest.size() >= ascii::BlockSize) {
            const int count = ascii::convertBlock(out, rest.data());
            out += count;
            rest.remove_prefix(count);
        } else {
            out = encodeCodePoint(out, rest.front());
            rest.remove_prefix(1);
        }
    }
    text = rest;
    return out;
}

char *encodeCodePoint(char *out, uint codePoint)
{
    if (codePoint < FirstNonAscii) {
        *out = char(codePoint);
        return out + 1;
    }
    int length = 2;
    // 0x20AC reaches 0x800 but not 0x10000, so it takes 3 bytes. The first condition keeps the
    // index inside the table.
    while (length < LongestSequence && codePoint >= LeastOfLength[length + 1])
        ++length;
    putSequence(out, codePoint, length);
    return out + length;
}

} // namespace Tovrane::utf8
