#pragma once

#include <tovrane/core/char.h>

/// The Unicode 5.0 properties that text layout needs beyond those of YChar. The tables are constant
/// data, and the numbers of all enumerators are fixed.
namespace Tovrane::YUnicodeTables {

/// The classes of the line-breaking algorithm under their standard abbreviations. AI, CB and XX are
/// resolved to AL, and NL to BK. IN_ has its underscore because <windows.h> defines IN.
// clang-format off
enum class LineBreakClass : uchar {
    OP, CL, QU, GL, NS, EX, SY, IS, PR, PO, NU, AL, ID, IN_, HY, BA,
    BB, B2, ZW, CM, WJ, H2, H3, JL, JV, JT, SA, SG, SP, CR, LF, BK,
};
// clang-format on

enum class GraphemeBreak : uchar { Other, CR, LF, Control, Extend, L, V, T, LV, LVT };

enum class WordBreak : uchar {
    Other,
    Format,
    Katakana,
    ALetter,
    MidLetter,
    MidNum,
    Numeric,
    ExtendNumLet,
};

enum class SentenceBreak : uchar {
    Other,
    Sep,
    Format,
    Sp,
    Lower,
    Upper,
    OLetter,
    Numeric,
    ATerm,
    STerm,
    Close,
};

/// The scripts that are shaped apart. Latin and all that are not listed count as Common.
enum Script {
    Common,
    Greek,
    Cyrillic,
    Armenian,
    Hebrew,
    Arabic,
    Syriac,
    Thaana,
    Devanagari,
    Bengali,
    Gurmukhi,
    Gujarati,
    Oriya,
    Tamil,
    Telugu,
    Kannada,
    Malayalam,
    Sinhala,
    Thai,
    Lao,
    Tibetan,
    Myanmar,
    Georgian,
    Hangul,
    Ogham,
    Runic,
    Khmer,
    Inherited,
};

/// The properties of a code point; one record serves all code points that agree in them.
///
/// A mapping is stored as the difference to the code point. Where its `special` bit is set it has
/// several units, and the difference is an index into the library's table of such mappings.
struct Properties {
    uchar category; ///< a YChar::Category
    LineBreakClass lineBreakClass;
    uchar direction; ///< a YChar::Direction
    uchar combiningClass;
    ushort joining : 2; ///< a YChar::Joining
    short digitValue : 6;
    ushort unicodeVersion : 4; ///< a YChar::UnicodeVersion
    ushort lowerCaseSpecial : 1;
    ushort upperCaseSpecial : 1;
    ushort titleCaseSpecial : 1;
    ushort caseFoldSpecial : 1;
    short mirrorDifference;
    short lowerCaseDifference;
    short upperCaseDifference;
    short titleCaseDifference;
    short caseFoldDifference;
    GraphemeBreak graphemeBreak;
    WordBreak wordBreak;
    SentenceBreak sentenceBreak;
};

/// Return the record of a code point or a unit. Values above U+10FFFF read as unassigned.
Y_CORE_EXPORT const Properties *properties(uint codePoint);
Y_CORE_EXPORT const Properties *properties(ushort unit);

/// Returns the line-break class of a code point.
Y_CORE_EXPORT LineBreakClass lineBreakClass(uint codePoint);

/// Return the script of a character; Common for all above U+FFFF.
Y_CORE_EXPORT Script script(uint codePoint);
inline Script script(const YChar &ch)
{
    return script(ch.unicode());
}

} // namespace Tovrane::YUnicodeTables
