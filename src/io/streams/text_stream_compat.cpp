// The text stream's earlier interface.

#include "io/streams/text_stream_private.h"

#include <algorithm>

namespace Tovrane {
namespace {

using enum YTextStream::OptionBit;

struct EncodingRow {
    const char *codecName; ///< Null for the codec for the locale.
    bool readsMark;
    bool writesMark;
    bool detectsUnicode;
};

/// In the order of YTextStream::Encoding.
constexpr EncodingRow encodings[] = {
    {nullptr, true, false, true},      {"ISO-8859-1", false, false, false},
    {"UTF-16", true, true, false},     {"UTF-16BE", false, false, false},
    {"UTF-16LE", false, false, false}, {"UTF-16", false, false, false},
    {"UTF-8", true, false, true},
};

/// The bits of one option's values, the strongest first.
template <typename Value>
using Choice = std::pair<YTextStream::OptionBit, Value>;

// The order decides which bit wins when several are given. AlignAccounting has no row, so flags()
// reports no alignment bit for it.
constexpr Choice<YTextStream::FieldAlignment> alignments[] = {
    {LeftBit, YTextStream::AlignLeft},
    {RightBit, YTextStream::AlignRight},
    {CenterBit, YTextStream::AlignCenter},
};
// The automatic base 0 has no row either, so it reads back as no base bit at all.
constexpr Choice<int> bases[] = {
    {BinaryBit, 2}, {OctalBit, 8}, {DecimalBit, 10}, {HexadecimalBit, 16}};
constexpr Choice<YTextStream::RealNumberNotation> notations[] = {
    {FixedBit, YTextStream::FixedNotation},
    {ScientificBit, YTextStream::ScientificNotation},
};
constexpr Choice<YTextStream::NumberFlag> numberFlagBits[] = {
    {ShowBaseBit, YTextStream::ShowBase},
    {ForcePointBit, YTextStream::ForcePoint},
    {UppercaseBaseBit, YTextStream::UppercaseBase},
    {ForceSignBit, YTextStream::ForceSign},
};

// Returns the bit of the option's present value, or 0 if the table has no row for it.
template <typename Value, std::size_t Count>
int bitOf(Value option, const Choice<Value> (&choices)[Count])
{
    const auto choice = std::ranges::find(choices, option, &Choice<Value>::second);
    return choice != std::end(choices) ? choice->first : 0;
}

// Takes the first row whose bit is set, so LeftBit together with RightBit gives AlignLeft. With
// none of the table's bits set, the option keeps its value.
template <typename Value, std::size_t Count>
void choose(Value &option, int bits, const Choice<Value> (&choices)[Count])
{
    const auto choice = std::ranges::find_if(choices, [&](auto row) { return bits & row.first; });
    if (choice != std::end(choices))
        option = choice->second;
}

} // namespace

void YTextStream::setEncoding(Encoding encoding)
{
    // The cast turns a negative value into a huge one, so this single comparison covers both ends
    // of the table. A value outside it keeps the codec.
    if (std::size_t(encoding) >= std::size(encodings))
        return d->deviceText.restartConversions(true, true);

    // Two rows name UTF-16 and differ only in their mark settings, so the codec alone does not
    // identify the encoding.
    const EncodingRow &row = encodings[encoding];
    setCodec(row.codecName ? YTextCodec::codecForName(row.codecName)
                           : YTextCodec::codecForLocale());
    d->deviceText.restartConversions(row.readsMark, row.writesMark);
    setAutoDetectUnicode(row.detectsUnicode);
}

int YTextStream::flags() const
{
    // With the default format this yields RightBit alone, since neither the automatic base nor the
    // smart notation has a bit.
    int bits = bitOf(fieldAlignment(), alignments) | bitOf(integerBase(), bases)
               | bitOf(realNumberNotation(), notations);
    for (const auto &[bit, flag] : numberFlagBits) {
        if (numberFlags() & flag)
            bits |= bit;
    }
    return bits;
}

int YTextStream::flags(int bits)
{
    // Has to be read before the options change, as it is the return value.
    const int former = flags();
    choose(d->format.fieldAlignment, bits, alignments);
    choose(d->format.integerBase, bits, bases);
    choose(d->format.realNumberNotation, bits, notations);
    // Number flags are only ever added here; a missing bit does not clear its flag.
    for (const auto &[bit, flag] : numberFlagBits) {
        if (bits & bit)
            d->format.numberFlags |= flag;
    }
    return former;
}

int YTextStream::width(int width)
{
    return std::exchange(d->format.fieldWidth, width);
}

int YTextStream::precision(int precision)
{
    const int former = realNumberPrecision();
    // Goes through the setter so that a negative value is replaced there, after the former
    // precision has been read.
    setRealNumberPrecision(precision);
    return former;
}

int YTextStream::fill(int ch)
{
    return std::exchange(d->format.padChar, YChar(ch)).unicode();
}

} // namespace Tovrane
