#pragma once

#include <tovrane/core/var_length_array.h>
#include <tovrane/text/locale.h>

namespace Tovrane {

class YSystemLocale;

/// One row of the locale table, or the system locale's record, with the library's one formatter and
/// parser of numbers. A row is a plain value; `YLocale::d()` gives it.
///
/// "C text" is a number in the C locale's symbols, as 0-terminated ASCII. The formatters return a
/// null string only when the text would be too long to hold. The parsers return 0 when they fail,
/// and every `ok` and `overflow` pointer may be null.
struct Y_CORE_EXPORT YLocalePrivate {
    /// The bits of the formatters' `flags`.
    enum Flag : unsigned {
        NoFlags = 0,
        AlternateForm = 0x01,       ///< A base prefix; a point and trailing zeros in a double.
        PadWithZeros = 0x02,        ///< Zeros fill the width. No other padding is done here.
        AdjustLeft = 0x04,          ///< The caller pads on the right; cancels `PadWithZeros`.
        SpaceBeforePositive = 0x08, ///< A blank before a number that is not negative.
        ShowPlusSign = 0x10,        ///< A plus sign there; wins over the blank.
        GroupDigits = 0x20,         ///< Group separators, in base 10.
        UppercaseText = 0x40,       ///< Upper-case digits, exponent letter, "INF" and "NAN".
        ShowBasePrefix = 0x80,      ///< "0x", "0" or "0b" in the bases 16, 8 and 2.
        UppercaseBasePrefix = 0x100,
    };

    enum DoubleForm {
        ExponentForm,    ///< d.ddde+xx, with `precision` digits after the point.
        FixedForm,       ///< ddd.ddd, with `precision` digits after the point.
        SignificantForm, ///< The shorter of the two, with `precision` significant digits.
    };

    enum GroupSeparatorMode { RejectGroupSeparators, AcceptGroupSeparators };
    enum NumberMode { IntegerNumber, DecimalNumber, ScientificNumber };

    /// The texts of a row. A list of names has a ';' after each item; days begin with Sunday.
    enum Text {
        ShortDateFormat,
        LongDateFormat,
        ShortTimeFormat,
        LongTimeFormat,
        StandaloneShortMonthNames,
        StandaloneLongMonthNames,
        StandaloneNarrowMonthNames,
        ShortMonthNames,
        LongMonthNames,
        NarrowMonthNames,
        StandaloneShortDayNames,
        StandaloneLongDayNames,
        StandaloneNarrowDayNames,
        ShortDayNames,
        LongDayNames,
        NarrowDayNames,
        AmText,
        PmText,
        TextCount,
    };

    /// Where a text lies in the pool that all rows share.
    struct TextRun {
        yuint32 index;
        yuint32 length;
    };

    using CText = YVarLengthArray<char, 256>;

    yuint32 languageId() const { return m_languageId; }
    yuint32 countryId() const { return m_countryId; }
    YChar decimal() const { return ushort(m_decimal); }
    YChar group() const { return ushort(m_group); }
    YChar list() const { return ushort(m_list); }
    YChar percent() const { return ushort(m_percent); }
    YChar zero() const { return ushort(m_zero); }
    YChar minus() const { return ushort(m_minus); }
    YChar plus() const { return ushort(m_plus); }
    YChar exponential() const { return ushort(m_exponential); }

    /// Returns one of the row's texts, which lasts as long as the library.
    std::u16string_view text(Text which) const;
    /// Returns the system of measurement that goes with the row's language and country.
    YLocale::MeasurementSystem measurementSystem() const;

    /// Returns the form that a format letter asks for: 'e', 'g', or any other for the fixed form.
    static DoubleForm doubleFormOf(char format);
    /// Returns `UppercaseText` for an upper-case format letter, else no flag.
    static unsigned caseFlagOf(char format);

    /// Return `value` in `base` (2 to 36) with at least `precision` digits; -1 means one digit and
    /// lets `PadWithZeros` work. Outside base 10 a signed value is written as its two's complement.
    YString longLongToString(yint64 value, int precision = -1, int base = 10, int width = -1,
                             unsigned flags = NoFlags) const;
    YString unsLongLongToString(yuint64 value, int precision = -1, int base = 10, int width = -1,
                                unsigned flags = NoFlags) const;
    /// Returns `value` correctly rounded, or "inf" or "nan". A precision of -1 means 6.
    YString doubleToString(double value, int precision = -1, DoubleForm form = SignificantForm,
                           int width = -1, unsigned flags = NoFlags) const;

    /// Return the number that `text` spells in the row's symbols, with optional white space around.
    yint64 stringToLongLong(const YString &text, int base, bool *ok, GroupSeparatorMode mode) const;
    yuint64 stringToUnsLongLong(const YString &text, int base, bool *ok,
                                GroupSeparatorMode mode) const;
    double stringToDouble(const YString &text, bool *ok, GroupSeparatorMode mode) const;

    /// Return the number that the whole of a C text spells. `overflow` tells a value out of range
    /// from bad text.
    static yint64 bytearrayToLongLong(const char *text, int base, bool *ok,
                                      bool *overflow = nullptr);
    static yuint64 bytearrayToUnsLongLong(const char *text, int base, bool *ok);
    static double bytearrayToDouble(const char *text, bool *ok, bool *overflow = nullptr);

    /// Returns the value of an ASCII digit or of one of the row's own, the digits that its parsers
    /// read, or -1 for any other unit.
    int digitValue(char16_t unit) const
    {
        if (unit >= m_zero && unit - m_zero < 10)
            return unit - m_zero;
        return unit >= u'0' && unit <= u'9' ? unit - u'0' : -1;
    }

    /// Returns the C locale's counterpart of a digit, sign, point, group separator or exponent
    /// character, or 0 for anything else.
    char digitToCLocale(YChar ch) const;

    /// Stores `text` as lower-case C text, its closing 0 included. Returns false when it is blank,
    /// holds a character that no number has or, if those are accepted, a misplaced group separator.
    bool numberToCLocale(const YString &text, GroupSeparatorMode mode, CText *result) const;

    /// Returns whether `text` could begin a number of the given kind, without group separators and
    /// with at most `decimalDigits` (-1: any number of) decimals. `buffer` receives its C text.
    bool validateChars(const YString &text, NumberMode mode, YByteArray *buffer,
                       int decimalDigits = -1) const;

    /// Returns `format` filled as YLocale::toString does, with this row's digits and the names of
    /// `locale`. The letters of a date or a time that is not given are copied.
    YString dateTimeToString(const YString &format, const YDate *date, const YTime *time,
                             const YLocale *locale) const;

    /// Returns the installed provider, else the built-in one, which is null after unloading.
    static const YSystemLocale *systemProvider();
    /// Fills the system locale's record from that provider. No other thread may be using it.
    static void updateSystemPrivate();

    // Public so that the table can be a constant aggregate.
    yuint32 m_languageId;
    yuint32 m_countryId;
    char16_t m_decimal;
    char16_t m_group;
    char16_t m_list;
    char16_t m_percent;
    char16_t m_zero;
    char16_t m_minus;
    char16_t m_plus;
    char16_t m_exponential;
    TextRun m_texts[TextCount];
};

/// Returns the bare digits of `value` in the row's symbols; none for 0.
inline YString yulltoa(yuint64 value, int base, const YLocalePrivate &row)
{
    return row.unsLongLongToString(value, 0, base);
}

} // namespace Tovrane
