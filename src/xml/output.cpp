#include "xml/output.h"

#include "core/unicode/tables.h"
#include "text/codecs/mib.h"

#include <tovrane/core/messages.h>

#include <cstdio>

namespace Tovrane::xml {
namespace {

/// Returns the reference that stands for `unit`, or nothing when the unit can stand for itself.
View referenceFor(char16_t unit, View escapedSpace)
{
    if (unit > u'>' || (isSpace(unit) && escapedSpace.find(unit) == escapedSpace.npos))
        return {};

    constexpr std::pair<char16_t, View> References[] = {
        {u'<', u"&lt;"},  {u'>', u"&gt;"},   {u'&', u"&amp;"},  {u'"', u"&quot;"},
        {u'\t', u"&#9;"}, {u'\n', u"&#10;"}, {u'\r', u"&#13;"},
    };
    for (const auto &[character, reference] : References) {
        if (character == unit)
            return reference;
    }
    return {};
}

} // namespace

Output::Output()
{
    setCodec(YTextCodec::codecForMib(codecs::mib::Utf8));
}

void Output::setDevice(YIODevice *device)
{
    if (device == m_device)
        return;
    m_string = nullptr;
    m_ownDevice.reset();
    m_device = device;
}

void Output::setArray(YByteArray *array)
{
    m_ownDevice = std::make_unique<YBuffer>(array);
    m_ownDevice->open(YIODevice::WriteOnly);
    m_device = m_ownDevice.get();
}

void Output::setCodec(YTextCodec *codec)
{
    if (!codec)
        return;
    m_codec = codec;
    m_encoder.emplace(codec);
    m_isUtf8 = codec->mibEnum() == codecs::mib::Utf8;
    m_encodesEverything = codecs::mib::isUnicode(codec->mibEnum());
    if (m_isUtf8)
        m_encoder->fromUnicode(YString()); // uses up the byte-order mark
}

void Output::writeEscaped(View text, View escapedSpace)
{
    std::size_t written = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const View reference = referenceFor(text[i], escapedSpace); !reference.empty()) {
            writeEncodable(text.substr(written, i - written));
            write(reference);
            written = i + 1;
        }
    }
    writeEncodable(text.substr(written));
}

/// Writes `text` with a reference for each character that the codec lacks. A lone surrogate is no
/// character, so no reference can stand for it either: the codec replaces it.
void Output::writeEncodable(View text)
{
    const auto canEncode = [this](View units) {
        return m_codec->canEncode(
            YString::fromRawData(reinterpret_cast<const YChar *>(units.data()), int(units.size())));
    };
    if (!m_device || m_encodesEverything || canEncode(text))
        return writePiece(text);

    std::size_t written = 0;
    unicode::forEachCodePoint(text, [&](uint codePoint, View units) {
        if (unicode::isSurrogate(codePoint) || canEncode(units))
            return;
        const std::size_t start = units.data() - text.data();
        char reference[sizeof "&#x10FFFF;"];
        std::snprintf(reference, sizeof reference, "&#x%X;", codePoint);
        write(text.substr(written, start - written), reference);
        written = start + units.size();
    });
    writePiece(text.substr(written));
}

void Output::writePiece(View text)
{
    const auto *const units = reinterpret_cast<const YChar *>(text.data());
    if (m_device)
        m_device->write(m_encoder->fromUnicode(units, int(text.size())));
    else if (m_string)
        m_string->insert(m_string->size(), units, int(text.size()));
    else
        yWarning("YXmlStreamWriter: No device");
}

void Output::writePiece(const char *ascii)
{
    if (m_device && m_isUtf8)
        m_device->write(ascii);
    else
        writePiece(strings::Widened(YLatin1String(ascii)).view());
}

} // namespace Tovrane::xml
