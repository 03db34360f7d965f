#include "xml/output.h"

#include "core/unicode/tables.h"
#include "text/codecs/built_in.h"
#include "text/codecs/mib.h"

#include <tovrane/core/messages.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace Tovrane::xml {
namespace {

constexpr std::string_view SectionEnd = "]]>";
constexpr std::string_view SectionStart = "<![CDATA[";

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

const YChar *unitsOf(View text)
{
    return reinterpret_cast<const YChar *>(text.data());
}

/// A character of a text that cannot go out as it stands.
struct Misfit {
    std::size_t start;
    std::size_t size;
    uint codePoint; ///< a surrogate when it is a lone one
};

/// Calls `visit(misfit)` for each lone surrogate of `text`, and for each character for which
/// `lacks(units)` is true.
template <typename Lacks, typename Visit>
void forEachMisfit(View text, Lacks lacks, Visit visit)
{
    unicode::forEachCodePoint(text, [&](uint codePoint, View units) {
        if (unicode::isSurrogate(codePoint) || lacks(units))
            visit(Misfit{std::size_t(units.data() - text.data()), units.size(), codePoint});
    });
}

/// Calls `visit(misfit)` for each character of `text` that the "System" codec cannot encode.
template <typename Visit>
void forEachLocalMisfit(View text, Visit visit)
{
    for (std::size_t start = codecs::findLocalMisfit(text, 0); start != text.npos;) {
        std::size_t next = start;
        const uint codePoint = unicode::nextCodePoint(text, next);
        visit(Misfit{start, next - start, codePoint});
        start = codecs::findLocalMisfit(text, next);
    }
}

bool hasSurrogate(View text)
{
    return std::ranges::any_of(text, [](char16_t unit) { return unicode::isSurrogate(unit); });
}

constexpr std::size_t LongestReference = std::size("&#x10FFFF;") - 1;

/// Returns the hexadecimal character reference to `codePoint`, made in `buffer`.
std::string_view referenceTo(uint codePoint, std::array<char, LongestReference> &buffer)
{
    char *const end = buffer.data() + buffer.size();
    char *start = end;
    *--start = ';';
    do
        *--start = "0123456789ABCDEF"[codePoint % 16];
    while ((codePoint /= 16) != 0);
    start -= 3;
    std::memcpy(start, "&#x", 3);
    return {start, end};
}

void appendAscii(YByteArray &out, std::string_view ascii)
{
    out.append(ascii.data(), int(ascii.size()));
}

void appendAscii(strings::Builder &out, std::string_view ascii)
{
    out.appendLatin1(ascii);
}

/// Puts together `out`, the output for a text of `size` units with misfits: what lies between them
/// comes from `copy(from, to)`, a lone surrogate becomes "?", and each run of characters that the
/// codec lacks becomes their references between `beforeReferences` and `afterReferences`.
template <typename Out, typename ForEachMisfit, typename Copy>
void splice(Out &out, std::size_t size, ForEachMisfit forEachMisfit, Copy copy,
            std::string_view beforeReferences, std::string_view afterReferences)
{
    std::size_t copied = 0;
    bool inReferences = false;
    const auto leaveReferences = [&] {
        if (std::exchange(inReferences, false))
            appendAscii(out, afterReferences);
    };
    const auto copyUpTo = [&](std::size_t end) {
        if (end == copied)
            return;
        leaveReferences();
        copy(copied, end);
    };

    forEachMisfit([&](const Misfit &misfit) {
        copyUpTo(misfit.start);
        if (unicode::isSurrogate(misfit.codePoint)) {
            leaveReferences();
            appendAscii(out, "?");
        } else {
            if (!std::exchange(inReferences, true))
                appendAscii(out, beforeReferences);
            std::array<char, LongestReference> reference;
            appendAscii(out, referenceTo(misfit.codePoint, reference));
        }
        copied = misfit.start + misfit.size;
    });
    copyUpTo(size);
    leaveReferences();
}

/// Returns `text` with "?" for each lone surrogate and references for the characters that the
/// codec lacks, as splice() puts them; `forEachMisfit(visit)` finds both.
template <typename ForEachMisfit>
YString withStandIns(View text, ForEachMisfit forEachMisfit, std::string_view beforeReferences,
                     std::string_view afterReferences)
{
    strings::Builder out;
    splice(
        out, text.size(), forEachMisfit,
        [&](std::size_t from, std::size_t to) { out.append(text.substr(from, to - from)); },
        beforeReferences, afterReferences);
    return out.take();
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
    if (codecs::mib::isUnicode(codec->mibEnum()))
        m_reach = Reach::Everything;
    else if (codecs::encodesUnitByUnit(*codec))
        m_reach = Reach::UnitByUnit;
    else
        m_reach = codecs::isLocalCodec(*codec) ? Reach::CodePage : Reach::Some;
    if (m_isUtf8)
        m_encoder->fromUnicode(YString()); // uses up the byte-order mark
}

void Output::writeEscaped(View text, View escapedSpace)
{
    std::size_t written = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const View reference = referenceFor(text[i], escapedSpace); !reference.empty()) {
            writeEncodable(text.substr(written, i - written), {}, {});
            write(reference);
            written = i + 1;
        }
    }
    writeEncodable(text.substr(written), {}, {});
}

void Output::writeCData(View text)
{
    write(SectionStart.data());
    std::size_t written = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A carriage return would read back as a line feed, and "]]>" would end the section: a
        // new one starts behind the reference, or between the "]]" and the ">".
        if (text[i] == u'\r') {
            writeEncodable(text.substr(written, i - written), SectionEnd, SectionStart);
            write(SectionEnd.data(), "&#13;", SectionStart.data());
            written = i + 1;
        } else if (text[i] == u'>' && text.substr(0, i).ends_with(u"]]")) {
            writeEncodable(text.substr(written, i - written), SectionEnd, SectionStart);
            write(SectionEnd.data(), SectionStart.data());
            written = i;
        }
    }
    writeEncodable(text.substr(written), SectionEnd, SectionStart);
    write(SectionEnd.data());
}

/// Writes `text` with a reference for each character that the codec lacks, and "?" for each lone
/// surrogate. Each run of references goes between `beforeReferences` and `afterReferences`.
void Output::writeEncodable(View text, std::string_view beforeReferences,
                            std::string_view afterReferences)
{
    if (!m_device || m_reach == Reach::Everything)
        return writePiece(text);
    if (m_reach == Reach::UnitByUnit
        && writeEncodableByUnits(text, beforeReferences, afterReferences))
        return;
    if (m_reach == Reach::CodePage) {
        if (codecs::findLocalMisfit(text, 0) == text.npos)
            return encode(text);
        const auto forEach = [text](auto visit) { forEachLocalMisfit(text, visit); };
        return encode(view(withStandIns(text, forEach, beforeReferences, afterReferences)));
    }

    const auto lacks = [this](View units) {
        return !m_codec->canEncode(YString::fromRawData(unitsOf(units), int(units.size())));
    };
    if (!hasSurrogate(text) && !lacks(text))
        return encode(text);
    const auto forEach = [text, lacks](auto visit) { forEachMisfit(text, lacks, visit); };
    encode(view(withStandIns(text, forEach, beforeReferences, afterReferences)));
}

/// The same for a codec of one byte a unit, which marks in one pass what it lacks with a 0. Returns
/// false, writing nothing, when the bytes do not line up with the units after all.
bool Output::writeEncodableByUnits(View text, std::string_view beforeReferences,
                                   std::string_view afterReferences)
{
    YTextCodec::ConverterState marksMisfits(YTextCodec::InvalidAsNull);
    const YByteArray bytes = m_codec->fromUnicode(unitsOf(text), int(text.size()), &marksMisfits);
    if (std::size_t(bytes.size()) != text.size())
        return false;
    if (marksMisfits.invalidCount == 0) {
        m_device->write(bytes);
        return true;
    }

    const char *const data = bytes.constData();
    const auto forEachMarked = [&](auto visit) {
        for (const char *zero = data; (zero = static_cast<const char *>(
                                           std::memchr(zero, 0, text.size() - (zero - data))));) {
            std::size_t start = zero - data, next = start;
            if (const uint codePoint = unicode::nextCodePoint(text, next); codePoint != 0)
                visit(Misfit{start, next - start, codePoint});
            zero = data + next;
        }
    };
    YByteArray out;
    out.reserve(bytes.size());
    splice(
        out, text.size(), forEachMarked,
        [&](std::size_t from, std::size_t to) { out.append(data + from, int(to - from)); },
        beforeReferences, afterReferences);
    m_device->write(out);
    return true;
}

void Output::writePiece(View text)
{
    if (!m_device) {
        if (m_string)
            m_string->insert(m_string->size(), unitsOf(text), int(text.size()));
        else
            yWarning("YXmlStreamWriter: No device");
        return;
    }
    if (!hasSurrogate(text))
        return encode(text);
    const auto forEach = [text](auto visit) {
        forEachMisfit(
            text, [](View) { return false; }, visit);
    };
    encode(view(withStandIns(text, forEach, {}, {})));
}

void Output::writePiece(const char *ascii)
{
    if (m_device && m_isUtf8)
        m_device->write(ascii);
    else
        writePiece(strings::Widened(YLatin1String(ascii)).view());
}

/// Encodes a text without lone surrogates to the device. The encoder then keeps no half of a pair,
/// which would change the next piece.
void Output::encode(View text)
{
    m_device->write(m_encoder->fromUnicode(unitsOf(text), int(text.size())));
}

} // namespace Tovrane::xml
