#pragma once

#include <tovrane/core/byte_array.h>

#include <memory>

namespace Tovrane {

class YCryptographicHashPrivate;

/// Computes the digest of data that is fed in pieces. One thread uses an object at a time.
///
/// Collisions can be made for all three algorithms: they serve naming, checksums and formats that
/// prescribe them, not defence against an attacker.
class Y_CORE_EXPORT YCryptographicHash {
public:
    enum Algorithm {
        Md4,  ///< RFC 1320, 16 bytes.
        Md5,  ///< RFC 1321, 16 bytes.
        Sha1, ///< FIPS 180-1, 20 bytes.
    };

    explicit YCryptographicHash(Algorithm method);
    YCryptographicHash(const YCryptographicHash &) = delete;
    YCryptographicHash &operator=(const YCryptographicHash &) = delete;
    ~YCryptographicHash();

    /// Forgets all data fed so far.
    void reset();

    /// Feeds the next piece of data.
    void addData(const char *data, int length);
    void addData(const YByteArray &data);

    /// Returns the digest, as raw bytes, of all data since the last reset. More data may follow.
    YByteArray result() const;

    /// Returns the digest of `data`.
    static YByteArray hash(const YByteArray &data, Algorithm method);

private:
    std::unique_ptr<YCryptographicHashPrivate> d;
};

} // namespace Tovrane
