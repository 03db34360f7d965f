#include "io/settings/registry_values.h"

#include "core/bytes/byte_order.h"
#include "core/bytes/byte_view.h"
#include "io/settings/value_texts.h"
#include "windows/text.h"

#include <tovrane/core/messages.h>

namespace Tovrane::settings {
namespace {

/// The bytes of one character, and so of a terminator.
int unitSize()
{
    return windows::isDosBased() ? sizeof(char) : sizeof(wchar_t);
}

YByteArray terminator()
{
    return YByteArray(unitSize(), '\0');
}

/// Returns whether a text spells out bytes, which a code page would not keep as they are.
bool spellsBytes(const auto &text)
{
    return text.startsWith(ByteArrayOpening) || text.startsWith(VariantOpening);
}

YByteArray encodeText(const YString &text)
{
    if (windows::isDosBased())
        return spellsBytes(text) ? text.toLatin1() : text.toLocal8Bit();
    return {reinterpret_cast<const char *>(text.unicode()), text.size() * unitSize()};
}

YString decodeText(const YByteArray &data)
{
    if (!windows::isDosBased())
        return {reinterpret_cast<const YChar *>(data.constData()), data.size() / unitSize()};
    return spellsBytes(data) ? YString::fromLatin1(data.constData(), data.size())
                             : YString::fromLocal8Bit(data.constData(), data.size());
}

/// Takes a text and its terminator, which the last may lack, from the front of `data`.
YString takeText(std::string_view &data)
{
    const YByteArray zeros = terminator();
    std::size_t end = 0;
    while (end < data.size() && !data.substr(end).starts_with(bytes::view(zeros)))
        end += zeros.size();
    const YByteArray text(data.data(), int(std::min(end, data.size())));
    data.remove_prefix(std::min(end + zeros.size(), data.size()));
    return decodeText(text);
}

YStringList decodeTexts(std::string_view data)
{
    YStringList texts;
    for (YString text = takeText(data); !text.isEmpty(); text = takeText(data))
        texts.append(text);
    return texts;
}

/// Data that is too short lacks the high bytes.
int decodeNumber(std::string_view data, std::endian order)
{
    char whole[sizeof(int)] = {};
    data = data.substr(0, sizeof whole);
    std::ranges::copy(data, order == std::endian::little ? whole : std::end(whole) - data.size());
    return bytes::load<int>(whole, order);
}

RegistryValue encodeNumber(int number)
{
    YByteArray data(sizeof number, '\0');
    bytes::store(data.data(), number, std::endian::little);
    return {REG_DWORD, data};
}

RegistryValue encodeList(const YVariant &list)
{
    YByteArray data;
    for (const YString &text : elementTexts(list)) {
        if (text.isEmpty() || text.contains(YChar()))
            return {REG_BINARY, encodeText(valueToText(list))};
        data += encodeText(text) + terminator();
    }
    return {REG_MULTI_SZ, data + terminator()};
}

} // namespace

RegistryValue toRegistryValue(const YVariant &value)
{
    if (value.type() == YVariant::Int)
        return encodeNumber(value.toInt());
    if (value.type() == YVariant::List || value.type() == YVariant::StringList)
        return encodeList(value);

    const YString text = valueToText(value);
    if (text.contains(YChar()))
        return {REG_BINARY, encodeText(text)};
    return {REG_SZ, encodeText(text) + terminator()};
}

YVariant fromRegistryValue(const RegistryValue &value)
{
    std::string_view data = bytes::view(value.data);
    switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return textToValue(takeText(data));
    case REG_NONE:
    case REG_BINARY:
        return textToValue(decodeText(value.data));
    case REG_DWORD:
        return decodeNumber(data, std::endian::little);
    case REG_DWORD_BIG_ENDIAN:
        return decodeNumber(data, std::endian::big);
    case REG_MULTI_SZ:
        return textListToValue(decodeTexts(data));
    default:
        yWarning("YSettings: Unknown data %d type in Windows registry", int(value.type));
        return {};
    }
}

} // namespace Tovrane::settings
