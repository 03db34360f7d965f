#pragma once

#include <tovrane/core/global.h>

#include <compare>

namespace Tovrane {

class YString;

/// A byte that is known to be Latin-1, so that it becomes a YChar without consulting a codec.
class YLatin1Char {
public:
    constexpr explicit YLatin1Char(char byte) : m_byte(byte) {}

    constexpr char toLatin1() const { return m_byte; }
    constexpr ushort unicode() const { return uchar(m_byte); }

private:
    char m_byte;
};

/// One UTF-16 code unit, and the way to the character properties of Unicode 5.0.
///
/// The members answer for the unit alone; for a character above U+FFFF join its surrogates and use
/// the static forms that take a 32-bit code point. No query fails, allocates or locks, apart from
/// decomposition() and the conversions named after ASCII, which go through the codec for C strings.
/// A `char` converts through that codec as well: write `u'a'` for a constant.
///
/// The numbers of all enumerators are fixed, because callers store them.
class Y_CORE_EXPORT YChar {
public:
    enum SpecialCharacter {
        Null = 0x0000,
        NoBreakSpace = 0x00a0,
        LineSeparatorCharacter = 0x2028,
        ParagraphSeparatorCharacter = 0x2029,
        ByteOrderMark = 0xfeff,
        ObjectReplacementCharacter = 0xfffc,
        ReplacementCharacter = 0xfffd,
        SwappedByteOrderMark = 0xfffe,
    };

    /// The general category. Unassigned code points have NoCategory, never NotAssigned.
    enum Category {
        NoCategory,
        NonspacingMark,
        SpacingMark,
        EnclosingMark,
        DecimalNumber,
        LetterNumber,
        OtherNumber,
        SpaceSeparator,
        LineSeparator,
        ParagraphSeparator,
        Control,
        Format,
        Surrogate,
        PrivateUse,
        NotAssigned,
        UppercaseLetter,
        LowercaseLetter,
        TitlecaseLetter,
        ModifierLetter,
        OtherLetter,
        ConnectorPunctuation,
        DashPunctuation,
        OpenPunctuation,
        ClosePunctuation,
        InitialPunctuation,
        FinalPunctuation,
        OtherPunctuation,
        MathSymbol,
        CurrencySymbol,
        ModifierSymbol,
        OtherSymbol,
    };

    /// The bidirectional class.
    enum Direction {
        LeftToRight,
        RightToLeft,
        EuropeanNumber,
        EuropeanSeparator,
        EuropeanTerminator,
        ArabicNumber,
        CommonSeparator,
        BlockSeparator,
        SegmentSeparator,
        WhiteSpace,
        OtherNeutral,
        LeftToRightEmbedding,
        LeftToRightOverride,
        ArabicLetter,
        RightToLeftEmbedding,
        RightToLeftOverride,
        PopDirectionalFormat,
        DirectionOfBase, ///< a nonspacing mark
        BoundaryNeutral,
    };

    /// The Arabic joining type. Transparent marks count as NonJoining.
    enum Joining { NonJoining, DualJoining, RightJoining, JoinCausing };

    /// The version of Unicode that first assigned a code point.
    enum UnicodeVersion {
        Unassigned,
        Version1_1,
        Version2_0,
        Version2_1,
        Version3_0,
        Version3_1,
        Version3_2,
        Version4_0,
        Version4_1,
        Version5_0,
    };

    /// The tag of a decomposition; all after Canonical are compatibility decompositions.
    enum Decomposition {
        NoDecomposition,
        Canonical,
        Font,
        NoBreak,
        Initial,
        Medial,
        Final,
        Isolated,
        Circle,
        Super,
        Sub,
        Vertical,
        Wide,
        Narrow,
        Small,
        Square,
        Compat,
        Fraction,
    };

    constexpr YChar() = default;
    /// The same as fromAscii().
    YChar(char byte) : YChar(fromAscii(byte)) {}
    YChar(uchar byte) : YChar(fromAscii(char(byte))) {}
    constexpr YChar(YLatin1Char ch) : m_unit(ch.unicode()) {}
    constexpr YChar(uchar cell, uchar row) : m_unit(ushort(row << 8 | cell)) {}
    /// Takes the low 16 bits of `code`.
    constexpr YChar(short code) : m_unit(ushort(code)) {}
    constexpr YChar(ushort code) : m_unit(code) {}
    constexpr YChar(int code) : m_unit(ushort(code)) {}
    constexpr YChar(uint code) : m_unit(ushort(code)) {}
    constexpr YChar(SpecialCharacter code) : m_unit(ushort(code)) {}

    /// Converts one byte with the codec for C strings, or as Latin-1 when none is set.
    static YChar fromAscii(char byte);
    static constexpr YChar fromLatin1(char byte) { return YLatin1Char(byte); }
    /// Returns the first byte that the codec for C strings gives, or toLatin1() when none is set.
    char toAscii() const;
    char ascii() const { return toAscii(); }
    /// Returns the unit when it is below 256, else 0.
    constexpr char toLatin1() const { return row() == 0 ? char(m_unit) : '\0'; }
    constexpr char latin1() const { return toLatin1(); }

    /// The code unit, its low byte (cell) and its high byte (row).
    constexpr ushort unicode() const { return m_unit; }
    constexpr ushort &unicode() { return m_unit; }
    constexpr uchar cell() const { return uchar(m_unit); }
    constexpr uchar row() const { return uchar(m_unit >> 8); }
    constexpr void setCell(uchar cell) { *this = YChar(cell, row()); }
    constexpr void setRow(uchar row) { *this = YChar(cell(), row); }
    constexpr bool isNull() const { return m_unit == 0; }
    /// Returns false: a unit is stored with its low byte first.
    static constexpr bool networkOrdered() { return false; }

    /// The properties of this unit.
    Category category() const { return category(m_unit); }
    Direction direction() const { return direction(m_unit); }
    Joining joining() const { return joining(m_unit); }
    uchar combiningClass() const { return combiningClass(m_unit); }
    UnicodeVersion unicodeVersion() const { return unicodeVersion(m_unit); }
    /// Returns 0 to 9 for the digits of every script and their like (superscripts), else -1.
    int digitValue() const { return digitValue(m_unit); }
    /// Returns the single-step decomposition, or the null string when there is none.
    YString decomposition() const;
    Decomposition decompositionTag() const { return decompositionTag(m_unit); }

    /// Tests of the general category.
    bool isDigit() const { return category() == DecimalNumber; }
    bool isLetter() const { return hasCategory(UppercaseLetter, OtherLetter); }
    bool isNumber() const { return hasCategory(DecimalNumber, OtherNumber); }
    bool isLetterOrNumber() const { return isLetter() || isNumber(); }
    bool isMark() const { return hasCategory(NonspacingMark, EnclosingMark); }
    bool isPunct() const { return hasCategory(ConnectorPunctuation, OtherPunctuation); }
    bool isSymbol() const { return hasCategory(MathSymbol, OtherSymbol); }
    bool isLower() const { return category() == LowercaseLetter; }
    bool isUpper() const { return category() == UppercaseLetter; }
    bool isTitleCase() const { return category() == TitlecaseLetter; }
    /// Returns true for all but control characters, so also for unassigned code points.
    bool isPrint() const { return category() != Control; }
    /// Returns true for U+0009 to U+000D and for the space, line and paragraph separators.
    bool isSpace() const
    {
        if (m_unit < NoBreakSpace)
            return m_unit == ' ' || (m_unit >= '\t' && m_unit <= '\r');
        return hasCategory(SpaceSeparator, ParagraphSeparator);
    }

    /// The counterpart in right-to-left text, such as ')' for '('; the unit itself without one.
    YChar mirroredChar() const { return mirroredChar(m_unit); }
    bool hasMirrored() const { return mirroredChar(m_unit) != m_unit; }
    bool mirrored() const { return hasMirrored(); }

    /// The simple case mappings. A character that maps to several (U+00DF to "SS") is returned
    /// unchanged; YString applies those mappings.
    YChar toLower() const { return toLower(m_unit); }
    YChar toUpper() const { return toUpper(m_unit); }
    YChar toTitleCase() const { return toTitleCase(m_unit); }
    YChar toCaseFolded() const { return toCaseFolded(m_unit); }
    YChar lower() const { return toLower(); }
    YChar upper() const { return toUpper(); }

    /// The same properties for a code point or a unit. A value above U+10FFFF has the enumerators
    /// numbered 0, combining class 0, digit value -1 and no decomposition, and maps to itself.
    static Category category(uint codePoint);
    static Category category(ushort unit);
    static Direction direction(uint codePoint);
    static Direction direction(ushort unit);
    static Joining joining(uint codePoint);
    static Joining joining(ushort unit);
    static uchar combiningClass(uint codePoint);
    static uchar combiningClass(ushort unit);
    static UnicodeVersion unicodeVersion(uint codePoint);
    static UnicodeVersion unicodeVersion(ushort unit);
    static int digitValue(uint codePoint);
    static int digitValue(ushort unit);
    static uint mirroredChar(uint codePoint);
    static ushort mirroredChar(ushort unit);
    static uint toLower(uint codePoint);
    static ushort toLower(ushort unit);
    static uint toUpper(uint codePoint);
    static ushort toUpper(ushort unit);
    static uint toTitleCase(uint codePoint);
    static ushort toTitleCase(ushort unit);
    static uint toCaseFolded(uint codePoint);
    static ushort toCaseFolded(ushort unit);
    static YString decomposition(uint codePoint);
    static Decomposition decompositionTag(uint codePoint);

    /// Whether this is the first or the second unit of a surrogate pair.
    constexpr bool isHighSurrogate() const { return (m_unit & ~SurrogateMask) == FirstHigh; }
    constexpr bool isLowSurrogate() const { return (m_unit & ~SurrogateMask) == FirstLow; }

    /// Splits a code point from U+10000 to U+10FFFF into its surrogates, and joins them again.
    static constexpr ushort highSurrogate(uint codePoint)
    {
        return ushort(FirstHigh + ((codePoint - FirstPaired) >> SurrogateBits));
    }
    static constexpr ushort lowSurrogate(uint codePoint)
    {
        return ushort(FirstLow | (codePoint & SurrogateMask));
    }
    static constexpr uint surrogateToUcs4(ushort high, ushort low)
    {
        return FirstPaired + ((high - FirstHigh) << SurrogateBits) + (low - FirstLow);
    }
    static constexpr uint surrogateToUcs4(YChar high, YChar low)
    {
        return surrogateToUcs4(high.m_unit, low.m_unit);
    }

private:
    static constexpr uint FirstHigh = 0xd800;
    static constexpr uint FirstLow = 0xdc00;
    static constexpr uint FirstPaired = 0x10000;
    static constexpr uint SurrogateBits = 10;
    static constexpr uint SurrogateMask = (1 << SurrogateBits) - 1;

    bool hasCategory(Category first, Category last) const
    {
        const Category own = category();
        return own >= first && own <= last;
    }

    ushort m_unit = 0;
};

/// Characters compare by their code units.
constexpr bool operator==(YChar a, YChar b)
{
    return a.unicode() == b.unicode();
}

constexpr std::strong_ordering operator<=>(YChar a, YChar b)
{
    return a.unicode() <=> b.unicode();
}

constexpr uint yHash(YChar ch)
{
    return ch.unicode();
}

} // namespace Tovrane
