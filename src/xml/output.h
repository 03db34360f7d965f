#pragma once

#include "xml/characters.h"

#include <tovrane/io/buffer.h>
#include <tovrane/text/text_codec.h>

#include <memory>
#include <optional>
#include <string_view>

namespace Tovrane::xml {

/// Where the writer's text goes: through a codec to a device, or to a string. On the way to a
/// device, a lone surrogate becomes "?" in every piece of text: it is no character, so no reference
/// can stand for it either.
class Output {
public:
    /// The white space that writeEscaped() turns into references, so that a reader leaves it alone.
    static constexpr View CarriageReturns = u"\r";
    static constexpr View TabsAndLineBreaks = u"\t\n\r";

    Output();

    YIODevice *device() const { return m_device; }
    void setDevice(YIODevice *device);
    void setArray(YByteArray *array);
    void setString(YString *string) { m_string = string; }

    YTextCodec *codec() const { return m_codec; }
    void setCodec(YTextCodec *codec);

    /// Writes the pieces in turn: text, or markup in ASCII.
    template <typename... Pieces>
    void write(const Pieces &...pieces)
    {
        (writePiece(pieces), ...);
    }

    /// Writes `text` with references for the characters of markup, for `escapedSpace` and for
    /// those that the codec cannot encode.
    void writeEscaped(View text, View escapedSpace);
    /// Writes `text` as CDATA sections, which a character that the codec cannot encode and a
    /// carriage return interrupt for their references, as does each "]]>" between its "]]" and
    /// its ">".
    void writeCData(View text);

private:
    /// What the codec can encode.
    enum class Reach {
        Everything,
        UnitByUnit, ///< one byte a unit, which lets one pass find what it cannot
        CodePage,   ///< that of "System", which tells without converting what it cannot
        Some,
    };

    void writeEncodable(View text, std::string_view beforeReferences,
                        std::string_view afterReferences);
    bool writeEncodableByUnits(View text, std::string_view beforeReferences,
                               std::string_view afterReferences);
    void writePiece(View text);
    void writePiece(const YString &text) { writePiece(view(text)); }
    void writePiece(const char *ascii);
    void encode(View text);

    YIODevice *m_device = nullptr;
    std::unique_ptr<YBuffer> m_ownDevice;
    YString *m_string = nullptr;
    YTextCodec *m_codec = nullptr;
    std::optional<YTextEncoder> m_encoder;
    bool m_isUtf8 = false;
    Reach m_reach = Reach::Everything;
};

} // namespace Tovrane::xml
