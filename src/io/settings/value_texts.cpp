#include "io/settings/value_texts.h"

#include "core/global/plain_arithmetic.h"
#include "core/strings/text.h"

#include <tovrane/core/rect.h>
#include <tovrane/io/data_stream.h>
#include <tovrane/text/locale.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace Tovrane::settings {
namespace {

/// Stored values do not say which version they have, so this can never change.
constexpr int StreamVersion = 7;

constexpr char RectOpening[] = "@Rect(";
constexpr char SizeOpening[] = "@Size(";
constexpr char PointOpening[] = "@Point(";
constexpr char InvalidText[] = "@Invalid()";

YString bytesForm(const char *opening, const YByteArray &bytes)
{
    return YLatin1String(opening) + YString::fromLatin1(bytes.constData(), bytes.size()) + u')';
}

YString numbersForm(const char *opening, std::initializer_list<int> numbers)
{
    YStringList texts;
    for (const int number : numbers)
        texts.append(YString::number(number));
    return YLatin1String(opening) + texts.join(YLatin1String(" ")) + u')';
}

/// The text of a variant's number, which a double needs more digits for when its usual 15 do not
/// read back as the same value: a setting must come back as it was stored.
YString numberText(const YVariant &value)
{
    const PlainArithmetic arithmetic;
    const YString text = value.toString();
    if (value.type() != YVariant::Double)
        return text;
    const double number = value.toDouble();
    constexpr int RoundTripDigits = 17;
    return YLocale::c().toDouble(text) == number || number != number
               ? text
               : YString::number(number, 'g', RoundTripDigits);
}

YByteArray toStreamForm(const YVariant &value)
{
    YByteArray bytes;
    YDataStream stream(&bytes, YIODevice::WriteOnly);
    stream.setVersion(StreamVersion);
    stream << value;
    return bytes;
}

YVariant fromStreamForm(const YByteArray &bytes)
{
    YDataStream stream(bytes);
    stream.setVersion(StreamVersion);
    YVariant value;
    stream >> value;
    return value;
}

/// Returns the numbers of `arguments`, which end with ")". What is no number counts as 0.
std::vector<int> splitTextArgs(const YString &arguments)
{
    // More than any form has, so that the rest need not be looked at.
    constexpr std::size_t TooMany = 5;
    std::vector<int> numbers;
    YString item;
    for (const char16_t unit : strings::view(arguments)) {
        if (unit != u' ' && unit != u')') {
            item += unit;
            continue;
        }
        numbers.push_back(item.toInt());
        if (numbers.size() == TooMany)
            break;
        if (unit == u' ')
            item.clear();
    }
    return numbers;
}

/// Returns the value of a text between "@" and ")", if it is one of the forms.
std::optional<YVariant> parseForm(const YString &text)
{
    const int argumentsStart = text.indexOf(YChar(u'(')) + 1;
    const YString opening = text.left(argumentsStart);
    const YString arguments = text.mid(argumentsStart);

    if (opening == YLatin1String(ByteArrayOpening))
        return arguments.left(arguments.size() - 1).toLatin1();
    if (opening == YLatin1String(VariantOpening))
        return fromStreamForm(arguments.toLatin1());
    if (text == YLatin1String(InvalidText))
        return YVariant();

    const std::vector<int> n = splitTextArgs(arguments);
    if (opening == YLatin1String(RectOpening) && n.size() == 4)
        return YRect(n[0], n[1], n[2], n[3]);
    if (opening == YLatin1String(SizeOpening) && n.size() == 2)
        return YSize(n[0], n[1]);
    if (opening == YLatin1String(PointOpening) && n.size() == 2)
        return YPoint(n[0], n[1]);
    return std::nullopt;
}

bool beginsLikeForm(const YString &text)
{
    const strings::View units = strings::view(text);
    return units.starts_with(u'@') && !units.starts_with(u"@@");
}

YString withoutDoubledMark(const YString &text)
{
    return strings::view(text).starts_with(u"@@") ? text.mid(1) : text;
}

} // namespace

YString valueToText(const YVariant &value)
{
    switch (value.type()) {
    case YVariant::Invalid:
        return YLatin1String(InvalidText);
    case YVariant::Bool:
    case YVariant::Int:
    case YVariant::UInt:
    case YVariant::LongLong:
    case YVariant::ULongLong:
    case YVariant::Double:
    case YVariant::String:
    case YVariant::KeySequence: {
        const YString text = numberText(value);
        return strings::view(text).starts_with(u'@') ? YLatin1String("@") + text : text;
    }
    case YVariant::ByteArray:
        return bytesForm(ByteArrayOpening, value.toByteArray());
    case YVariant::Rect: {
        const YRect rect = value.toRect();
        return numbersForm(RectOpening, {rect.x(), rect.y(), rect.width(), rect.height()});
    }
    case YVariant::Size:
        return numbersForm(SizeOpening, {value.toSize().width(), value.toSize().height()});
    case YVariant::Point:
        return numbersForm(PointOpening, {value.toPoint().x(), value.toPoint().y()});
    default:
        return bytesForm(VariantOpening, toStreamForm(value));
    }
}

YStringList elementTexts(const YVariant &list)
{
    YStringList texts;
    for (const YVariant &element : list.toList())
        texts.append(valueToText(element));
    return texts;
}

YVariant textToValue(const YString &text)
{
    if (beginsLikeForm(text) && strings::view(text).ends_with(u')')) {
        if (std::optional<YVariant> value = parseForm(text))
            return std::move(*value);
    }
    return withoutDoubledMark(text);
}

YVariant textListToValue(const YStringList &texts)
{
    if (std::ranges::any_of(texts, beginsLikeForm)) {
        YVariantList values;
        for (const YString &text : texts)
            values.append(textToValue(text));
        return values;
    }
    YStringList plainTexts;
    for (const YString &text : texts)
        plainTexts.append(withoutDoubledMark(text));
    return plainTexts;
}

} // namespace Tovrane::settings
