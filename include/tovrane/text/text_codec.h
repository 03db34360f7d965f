#pragma once

#include <tovrane/core/byte_array.h>
#include <tovrane/core/flags.h>
#include <tovrane/core/list.h>
#include <tovrane/core/string.h>

namespace Tovrane {

class YTextDecoder;
class YTextEncoder;

/// Converts between one 8-bit encoding and UTF-16. Its static members are the process-wide registry
/// of codecs.
///
/// Constructing a codec registers it in front of all others, and the registry then owns it: make it
/// with `new` and leave it to be deleted when the library is unloaded. From the moment a subclass's
/// constructor runs, other threads may ask for its name(), aliases() and mibEnum().
///
/// A conversion never fails. Invalid input becomes U+FFFD, and a character that the encoding lacks
/// becomes '?': the one-byte codecs write one '?' for each UTF-16 unit, so two for a character
/// beyond U+FFFF. The "System" codec leaves the choice to Windows, which writes its closest
/// character where one exists, and '?' otherwise. Conversions and lookups are thread-safe; the
/// setters are meant for start-up.
class Y_CORE_EXPORT YTextCodec {
public:
    enum ConversionFlag : uint {
        DefaultConversion = 0,
        /// No byte-order mark is expected or written. The Unicode codecs set this once they are
        /// past the place of the mark.
        NoHeader = 0x1,
        /// `stateData` begins with a ConverterState::FreeFunction.
        FreeFunctionSet = 0x2,
        /// The replacement is U+0000 or the byte 0.
        InvalidAsNull = 0x80000000,
    };
    using ConversionFlags = YFlags<ConversionFlag>;

    /// Carries one conversion, in one direction, from chunk to chunk.
    struct Y_CORE_EXPORT ConverterState {
        /// Releases what a codec keeps in a state, in place of `yFree(privateData)`.
        using FreeFunction = void (*)(ConverterState *);

        ConverterState() = default;
        ConverterState(ConversionFlags flags) : flags(flags) {}
        ~ConverterState();

        /// A copy has neither the private data nor the free function; a move hands both over.
        ConverterState(const ConverterState &other);
        ConverterState(ConverterState &&other) noexcept;
        ConverterState &operator=(const ConverterState &other);
        ConverterState &operator=(ConverterState &&other) noexcept;

        ConversionFlags flags;
        int pendingCount = 0;        ///< not 0 while input is held back for the next chunk
        int invalidCount = 0;        ///< invalid sequences and unencodable characters so far
        uint stateData[3] = {};      ///< for the codec's use
        void *privateData = nullptr; ///< for the codec's use; a block from yMalloc
    };

    // The registry

    /// Return the newest codec with this name or alias, or null. Only ASCII letters and digits are
    /// compared, without regard to case, so "utf8" finds "UTF-8". The int is ignored.
    static YTextCodec *codecForName(const YByteArray &name);
    static YTextCodec *codecForName(const char *name) { return codecForName(YByteArray(name)); }
    static YTextCodec *codecForName(const char *name, int) { return codecForName(name); }
    /// Returns the newest codec with this MIB number, or null. 1000 (UCS-2) finds UTF-16.
    static YTextCodec *codecForMib(int mib);
    /// Returns the codec for entry `index` of availableCodecs(), or null.
    static YTextCodec *codecForIndex(int index);

    /// Return the codec that the byte-order mark of an HTML document names, or else an http-equiv
    /// element in its first 512 bytes, or else `defaultCodec`. The short form defaults to Latin-1.
    static YTextCodec *codecForHtml(const YByteArray &html, YTextCodec *defaultCodec);
    static YTextCodec *codecForHtml(const YByteArray &html);
    /// Returns null: the library does not guess an encoding from content.
    static YTextCodec *codecForContent(const char *, int) { return nullptr; }

    /// Return the names and aliases, or the MIB numbers, of all codecs, the newest first.
    static YList<YByteArray> availableCodecs();
    static YList<int> availableMibs();

    /// Returns the codec for local 8-bit text: "System", the ANSI code page, unless one was set.
    static YTextCodec *codecForLocale();
    /// Sets that codec; null means "System". Does nothing on Windows 95, 98 and Me.
    static void setCodecForLocale(YTextCodec *codec);

    /// The codec for the source texts of translations; null means Latin-1.
    static YTextCodec *codecForTr() { return cftr; }
    static void setCodecForTr(YTextCodec *codec) { cftr = codec; }

    /// The codec through which a `char` or a C string becomes text; null means Latin-1.
    static YTextCodec *codecForCStrings() { return YString::codecForCStrings; }
    static void setCodecForCStrings(YTextCodec *codec) { YString::codecForCStrings = codec; }

    /// Returns the system locale's name, cut to five characters, in a buffer that each call reuses.
    static const char *locale();

    // Conversions. With a state the input is one chunk of a longer text; without, all of it.
    // A negative length counts as 0.

    /// Decode bytes: all of an array, its first `length`, those up to a 0, or a chunk.
    YString toUnicode(const YByteArray &bytes) const;
    YString toUnicode(const YByteArray &bytes, int length) const;
    YString toUnicode(const char *text) const;
    YString toUnicode(const char *in, int length, ConverterState *state = nullptr) const;

    /// Encode a string or a chunk. The UTF-16 and UTF-32 codecs write a byte-order mark first, also
    /// without a state, unless the state holds NoHeader; UTF-8 writes one only with a state.
    YByteArray fromUnicode(const YString &text) const;
    YByteArray fromUnicode(const YChar *in, int length, ConverterState *state = nullptr) const;
    /// Encodes at most the first `lenInOut` units and stores the number of bytes there.
    YByteArray fromUnicode(const YString &text, int &lenInOut) const;

    /// Return whether encoding would replace nothing.
    bool canEncode(YChar ch) const;
    bool canEncode(const YString &text) const;

    /// Return a new decoder or encoder with a fresh state, which the caller owns.
    YTextDecoder *makeDecoder() const;
    YTextEncoder *makeEncoder() const;

    // What a codec implements

    /// Return the canonical name, and the other names (by default none).
    virtual YByteArray name() const = 0;
    virtual YList<YByteArray> aliases() const;
    /// Returns the IANA MIBenum, or a negative number for an encoding that has none.
    virtual int mibEnum() const = 0;
    /// The same as name().
    YByteArray mimeName() const { return name(); }

protected:
    /// Registers the codec.
    YTextCodec();
    /// A copy is not registered.
    YTextCodec(const YTextCodec &) = default;
    YTextCodec &operator=(const YTextCodec &) = default;

    /// Convert `length` bytes or units, never a negative number. `state` may be null.
    virtual YString convertToUnicode(const char *in, int length, ConverterState *state) const = 0;
    virtual YByteArray convertFromUnicode(const YChar *in, int length,
                                          ConverterState *state) const = 0;

public:
    /// Unregisters the codec, with a warning unless the registry is deleting it.
    virtual ~YTextCodec();

private:
    static YTextCodec *cftr;
};

Y_DECLARE_FLAG_OPERATORS(YTextCodec::ConversionFlags)

/// Decodes a text that arrives in chunks, which may end in the middle of a character. It does not
/// own its codec, and belongs to one thread at a time.
class Y_CORE_EXPORT YTextDecoder {
public:
    explicit YTextDecoder(const YTextCodec *codec) : m_codec(codec) {}

    /// Return the text of the next chunk.
    YString toUnicode(const char *chars, int length);
    YString toUnicode(const YByteArray &bytes);
    /// Decodes the next chunk into `target`. UTF-8 appends to it; every other codec replaces it.
    void toUnicode(YString *target, const char *chars, int length);

    /// Returns whether any input so far was invalid.
    bool hasFailure() const { return m_state.invalidCount != 0; }

private:
    const YTextCodec *m_codec;
    YTextCodec::ConverterState m_state;
};

/// Encodes a text that arrives in chunks. With a Unicode codec the first result begins with a
/// byte-order mark. It does not own its codec, and belongs to one thread at a time.
class Y_CORE_EXPORT YTextEncoder {
public:
    explicit YTextEncoder(const YTextCodec *codec) : m_codec(codec) {}

    /// Return the bytes of the next chunk.
    YByteArray fromUnicode(const YString &text);
    YByteArray fromUnicode(const YChar *units, int length);
    /// Encodes at most the first `lenInOut` units and stores the number of bytes there.
    YByteArray fromUnicode(const YString &text, int &lenInOut);

    /// Returns whether any character so far could not be encoded.
    bool hasFailure() const { return m_state.invalidCount != 0; }

private:
    const YTextCodec *m_codec;
    YTextCodec::ConverterState m_state;
};

} // namespace Tovrane
