/*
 * Computes MD4, MD5 and SHA-1 digests over data that may come in pieces. Context cuts the input
 * into 64-byte blocks, mixes them into the state and pads the end; a Method entry supplies what
 * differs between algorithms. The public class keeps an open Context and a cached result, which
 * new data or a reset discards.
 */
#include <tovrane/core/cryptographic_hash.h>

#include "core/bytes/byte_order.h"
#include "core/bytes/byte_view.h"
#include "core/bytes/digest_blocks.h"

namespace Tovrane {
namespace {

constexpr std::size_t WordSize = sizeof(yuint32);
constexpr std::size_t BlockSize = sizeof(digest::Block);

/// What sets one algorithm apart; buffering and padding are the same for all.
struct Method {
    void (*mix)(digest::State &, const digest::Block &);
    std::endian byteOrder;
    int digestWords;
};

/// In the order of `YCryptographicHash::Algorithm`.
constexpr Method Methods[] = {
    {digest::mixMd4, std::endian::little, 4},
    {digest::mixMd5, std::endian::little, 4},
    {digest::mixSha1, std::endian::big, 5},
};

/// A digest under way.
class Context {
public:
    // The enumerator serves as the index, so the table and the enumeration must keep the same
    // order.
    explicit Context(YCryptographicHash::Algorithm algorithm) : m_method(&Methods[algorithm]) {}

    void feed(std::string_view data)
    {
        while (!data.empty()) {
            // The fill of the buffer follows from the total length, with no counter of its own:
            // after 70 bytes, 6 are waiting.
            const std::size_t buffered = m_length % BlockSize;
            const std::string_view piece = data.substr(0, BlockSize - buffered);
            data.remove_prefix(piece.size());
            m_length += piece.size();
            // A piece this long implies an empty buffer, so the block is mixed straight from the
            // input without a copy.
            if (piece.size() == BlockSize) {
                mix(piece.data());
                continue;
            }
            piece.copy(m_buffer + buffered, piece.size());
            // The piece is not empty, so a multiple of the block size means that the buffer has
            // just been filled.
            if (m_length % BlockSize == 0)
                mix(m_buffer);
        }
    }

    /// Pads the message and returns its digest. That spends the context.
    YByteArray finish() &&
    {
        char bitCount[sizeof(yuint64)];
        // Taken before the padding is fed, since feed() adds that to m_length as well.
        bytes::store(bitCount, m_length * 8, m_method->byteOrder);
        static constexpr char Padding[BlockSize] = {'\x80'};
        // Pads with 1 to 64 bytes so that the bit count ends a block. For 3 bytes that is 64 - 11
        // = 53, and 3 + 53 + 8 = 64. For 56 bytes it is a full 64, making two blocks.
        feed({Padding, BlockSize - std::size_t((m_length + sizeof bitCount) % BlockSize)});
        feed({bitCount, sizeof bitCount});

        return bytes::build(m_method->digestWords * WordSize, [&](char *out) {
            // MD4 and MD5 give out four words, 16 bytes; SHA-1 gives out five, 20 bytes.
            for (int i = 0; i < m_method->digestWords; ++i, out += WordSize)
                bytes::store(out, m_state[i], m_method->byteOrder);
            return out;
        });
    }

private:
    void mix(const char *data)
    {
        digest::Block block;
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = bytes::load<yuint32>(data + i * WordSize, m_method->byteOrder);
        m_method->mix(m_state, block);
    }

    // A pointer rather than a reference, so that reset() can assign a new Context over the old
    // one.
    const Method *m_method;
    digest::State m_state = digest::InitialState;
    // Counts bytes, padding included once finish() has begun.
    yuint64 m_length = 0;
    char m_buffer[BlockSize] = {};
};

} // namespace

class YCryptographicHashPrivate {
public:
    explicit YCryptographicHashPrivate(YCryptographicHash::Algorithm method)
        : algorithm(method), context(method)
    {}

    const YCryptographicHash::Algorithm algorithm;
    Context context;
    YByteArray result; ///< Null until it is asked for.
};

YCryptographicHash::YCryptographicHash(Algorithm method)
    : d(std::make_unique<YCryptographicHashPrivate>(method))
{}

YCryptographicHash::~YCryptographicHash() = default;

void YCryptographicHash::reset()
{
    d->context = Context(d->algorithm);
    d->result.clear();
}

void YCryptographicHash::addData(const char *data, int length)
{
    d->context.feed(bytes::view(data, length));
    // The cached digest no longer matches the data, and result() recomputes when it finds null.
    d->result.clear();
}

void YCryptographicHash::addData(const YByteArray &data)
{
    addData(data.constData(), data.size());
}

YByteArray YCryptographicHash::result() const
{
    // Finishing spends a context, so a copy is finished. The original stays open, and addData()
    // can continue the same message after a result was read.
    if (d->result.isNull())
        d->result = Context(d->context).finish();
    return d->result;
}

YByteArray YCryptographicHash::hash(const YByteArray &data, Algorithm method)
{
    Context context(method);
    context.feed(bytes::view(data));
    return std::move(context).finish();
}

} // namespace Tovrane
