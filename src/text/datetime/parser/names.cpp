// How the date-time parser recognises the names of months and days, and AM and PM.

#include "text/datetime/parser/fields.h"

#include <tovrane/core/messages.h>

#include <array>

namespace Tovrane {
namespace {

using namespace dates;

/// How well a text agrees with a name. The greater match is the better one.
struct Match {
    // The order of the values counts: rank() compares kinds first, so a later value beats an
    // earlier one whatever the lengths are.
    enum Kind { Differs, FitsWithBlanks, Fits };

    Kind kind = Differs;
    int length = 0;
    bool isWholeName = false;

    // Tuples compare from left to right: kind first, then length, then wholeness. For the text
    // "jun", the names "jun" and "june" both fit with length 3, and only the last member puts
    // "jun" ahead.
    auto rank() const
    {
        // Blanks say nothing, so among the names that they fit the first is as good as any.
        return std::tuple(kind, kind == FitsWithBlanks ? 0 : length, isWholeName);
    }
};

// Expects `text` in lower case already, because only the name is lowered here; readName() sees to
// that.
Match matchName(const Parser &parser, const YString &text, const YString &name, bool blanksAgree)
{
    const YString lowerName = name.toLower();
    // An empty name must be turned away first, or it could pass for a whole fit of length 0 and
    // outrank names that differ.
    if (name.isEmpty())
        return {};
    // The text may go on behind the name, so the length is the name's: "mayor" against "may" gives
    // 3. This is the one fit that also counts outside the editing context.
    if (text.startsWith(lowerName))
        return {Match::Fits, name.size(), true};
    if (parser.parseContext != Parser::EditingContext)
        return {};
    if (lowerName.startsWith(text))
        return {Match::Fits, text.size()};

    // Neither text begins with the other, so count how far they agree. "maz" against "may" differs
    // with length 2. With blanks allowed, "m n" agrees with "mon" to the end and gives
    // FitsWithBlanks.
    const int shorter = std::min(text.size(), lowerName.size());
    int length = 0;
    while (
        length < shorter
        && (text.at(length) == lowerName.at(length) || (blanksAgree && text.at(length).isSpace())))
        ++length;
    return {length == shorter ? Match::FitsWithBlanks : Match::Differs, length};
}

// The defaults describe a search without result: number -1, an empty name and length 0.
struct FoundName {
    int number = -1;
    YString name;
    Match match;

    int report(YString *nameFound, int *used) const
    {
        if (nameFound)
            *nameFound = name;
        if (used)
            *used = match.length;
        return number;
    }
};

// Numbers start at 1. A name that merely differs can still win by its common beginning: "maz"
// finds March with length 2. If not even the first letter agrees with a name, -1 stays.
FoundName findName(const Parser &parser, const Parser::SectionNode &node, const YString &text,
                   int first)
{
    FoundName best;
    const YLocale locale = parser.locale();
    for (int number = std::max(first, 1); number <= nameCount(node.type); ++number) {
        const YString name = nameOf(locale, node, number);
        const Match match = matchName(parser, text, name, isDayField(node.type));
        // The comparison is strict, so of equal matches the earlier number is kept: "ma" gives
        // March, not May.
        if (match.rank() > best.match.rank())
            best = {number, name, match};
    }
    return best;
}

/// Takes `typed`, in either case, out of `letters` and gives it the case that it has there.
/// Returns whether it was there.
bool takeLetter(YString &letters, YChar &typed)
{
    // The exact case is tried first, so a letter that stands in the word as typed is left
    // unchanged.
    int position = letters.indexOf(typed);
    if (position < 0)
        position = letters.indexOf(typed.isUpper() ? typed.toLower() : typed.toUpper());
    if (position < 0)
        return false;
    typed = letters.at(position);
    // Each letter can be used once, so "aa" does not pass for "am".
    letters.remove(position, 1);
    return true;
}

/// Judges a half-typed text, whose letters may stand in any order, against the two words.
Parser::AmPmMatch matchLetters(YString &text, int maxSize, std::array<YString, 2> words)
{
    // Each word stays possible until a letter is missing from it, and is not tried again after
    // that. With "am" and "pm", "m" leaves both possible, "p" leaves PM, and "x" rules out both.
    bool mayBeAm = true;
    bool mayBePm = true;
    for (int i = 0; i < std::min(maxSize, text.size()); ++i) {
        YChar typed = text.at(i);
        if (typed == u' ')
            continue;
        mayBeAm = mayBeAm && takeLetter(words[Parser::AmText], typed);
        mayBePm = mayBePm && takeLetter(words[Parser::PmText], typed);
        if (!mayBeAm && !mayBePm)
            return Parser::NeitherAmNorPm;
        text[i] = typed;
    }
    if (mayBeAm && mayBePm)
        return Parser::MayBeAmOrPm;
    return mayBeAm ? Parser::MayBeAm : Parser::MayBePm;
}

} // namespace

int YDateTimeParser::findMonth(const YString &text, int first, int index, YString *name,
                               int *used) const
{
    if (text.isEmpty())
        return FoundName().report(name, used);
    const SectionNode &node = sectionNode(index);
    if (node.type != MonthSection) {
        yWarning("YDateTimeParser::findMonth Internal error");
        return -1;
    }
    // Any count other than ShortNameLetters is searched among the long names, so the search gets a
    // node of its own in place of the section's.
    const int letters = node.count == ShortNameLetters ? ShortNameLetters : LongNameLetters;
    return findName(*this, {.type = MonthSection, .count = letters}, text, first)
        .report(name, used);
}

int YDateTimeParser::findDay(const YString &text, int first, int index, YString *name,
                             int *used) const
{
    if (text.isEmpty())
        return FoundName().report(name, used);
    const SectionNode &node = sectionNode(index);
    if (!isDayField(node.type)) {
        yWarning("YDateTimeParser::findDay Internal error");
        return -1;
    }
    return findName(*this, node, text, first).report(name, used);
}

// May rewrite `text` in the case of the words found, while `used` keeps the length of the text as
// it came in.
int YDateTimeParser::findAmPm(YString &text, int index, int *used) const
{
    const SectionNode &node = sectionNode(index);
    if (node.type != AmPmSection) {
        yWarning("YDateTimeParser::findAmPm Internal error");
        return NeitherAmNorPm;
    }
    if (used)
        *used = text.size();
    if (text.trimmed().isEmpty())
        return MayBeAmOrPm;

    // The words are cut to the width of the section, so that a shortened word can still be
    // recognised in it.
    const int maxSize = sectionMaxSize(index);
    const Case letterCase = node.count == 1 ? UpperCase : LowerCase;
    const std::array words = {getAmPmText(AmText, letterCase).left(maxSize),
                              getAmPmText(PmText, letterCase).left(maxSize)};
    for (const AmPm which : {AmText, PmText}) {
        if (text.startsWith(words[which], Yx::CaseInsensitive)) {
            // The whole text gives way to the word, including whatever followed it.
            text = words[which];
            return which == AmText ? IsAm : IsPm;
        }
    }

    // With every place taken and no blank left to fill, further typing cannot complete the word,
    // so half-typed letters are not considered.
    const bool isFull = text.size() >= maxSize && !text.contains(YChar(u' '));
    if (parseContext == ReadingContext || isFull)
        return NeitherAmNorPm;
    return matchLetters(text, maxSize, words);
}

} // namespace Tovrane
