// Grapheme clusters, words and sentences.

#include "core/unicode/tables.h"
#include "text/boundaries/analysis.h"

namespace Tovrane::boundaries {
namespace {

using YUnicodeTables::GraphemeBreak;
using YUnicodeTables::Properties;
using YUnicodeTables::SentenceBreak;
using YUnicodeTables::WordBreak;

bool continuesCluster(GraphemeBreak before, const Properties &next)
{
    using enum GraphemeBreak;
    const GraphemeBreak after = next.graphemeBreak;
    if (isIn(before, Control, CR, LF) || isIn(after, Control, CR, LF))
        return before == CR && after == LF;              // GB3 to GB5
    return (before == L && isIn(after, L, V, LV, LVT))   // GB6
           || (isIn(before, LV, V) && isIn(after, V, T)) // GB7
           || (isIn(before, LVT, T) && after == T)       // GB8
           || after == Extend                            // GB9
           || next.category == YChar::SpacingMark;       // what makes a cluster an extended one
}

/// Reads a text as the rules for words and sentences see it: CR LF is one character (WB3, SB3), and
/// any other but a separator absorbs the marks and format characters behind it (WB4, SB5).
class Reader {
public:
    explicit Reader(strings::View text) : m_text(text) {}

    bool atEnd() const { return m_position == m_text.size(); }
    std::size_t position() const { return m_position; }

    /// Moves past the next character and returns its properties.
    const Properties &read()
    {
        const Properties &base = step(m_position);
        if (base.graphemeBreak == GraphemeBreak::CR && m_text.substr(m_position).starts_with(u'\n'))
            ++m_position;
        if (base.sentenceBreak == SentenceBreak::Sep)
            return base;
        for (std::size_t next = m_position; !atEnd() && isAbsorbed(step(next));)
            m_position = next;
        return base;
    }

private:
    static bool isAbsorbed(const Properties &character)
    {
        return character.graphemeBreak == GraphemeBreak::Extend
               || character.wordBreak == WordBreak::Format;
    }

    const Properties &step(std::size_t &position) const
    {
        return unicode::propertiesOf(unicode::nextCodePoint(m_text, position));
    }

    strings::View m_text;
    std::size_t m_position = 0;
};

/// Returns whether the middle one of three characters is punctuation inside a word or a number.
bool isInfix(WordBreak left, WordBreak middle, WordBreak right)
{
    using enum WordBreak;
    return left == right
           && ((left == ALetter && middle == MidLetter)   // WB6, WB7
               || (left == Numeric && middle == MidNum)); // WB11, WB12
}

bool continuesWord(WordBreak before, WordBreak after)
{
    using enum WordBreak;
    const auto isWordPart = [](WordBreak c) {
        return isIn(c, ALetter, Numeric, Katakana, ExtendNumLet);
    };
    return (isIn(before, ALetter, Numeric) && isIn(after, ALetter, Numeric)) // WB5, WB8 to WB10
           || (before == Katakana && after == Katakana)                      // WB13
           || (isWordPart(before) && after == ExtendNumLet)                  // WB13a
           || (before == ExtendNumLet && isWordPart(after));                 // WB13b
}

/// Returns whether the next letter is a small one, with no end of a sentence before it (SB8).
bool lowerCaseFollows(Reader reader)
{
    using enum SentenceBreak;
    while (!reader.atEnd()) {
        const SentenceBreak next = reader.read().sentenceBreak;
        if (isIn(next, Lower, OLetter, Upper, Sep, STerm, ATerm))
            return next == Lower;
    }
    return false;
}

/// Moves past the closing punctuation and the spaces behind a terminator (SB9, SB10), and returns
/// whether the sentence ends there. `before` is the class in front of the terminator.
bool endsSentence(Reader &reader, SentenceBreak before, SentenceBreak terminator)
{
    using enum SentenceBreak;
    const auto peek = [&] { return reader.atEnd() ? Other : Reader(reader).read().sentenceBreak; };

    if (terminator == ATerm && (peek() == Numeric || (before == Upper && peek() == Upper)))
        return false; // SB6, SB7
    for (const SentenceBreak trailing : {Close, Sp}) {
        while (peek() == trailing)
            reader.read();
    }
    if (isIn(peek(), STerm, ATerm, Sep))
        return false;                                        // SB8a, SB10: that one decides
    return terminator == STerm || !lowerCaseFollows(reader); // SB8, SB11
}

} // namespace

void markGraphemes(strings::View text, HB_CharAttributes *attributes)
{
    GraphemeBreak before = GraphemeBreak::Control; // which nothing continues (GB1)
    for (std::size_t position = 0; position < text.size();) {
        HB_CharAttributes &place = attributes[position];
        const Properties &next = unicode::propertiesOf(unicode::nextCodePoint(text, position));
        place.cursorStop = !continuesCluster(before, next);
        before = next.graphemeBreak;
    }
}

void markWords(strings::View text, HB_CharAttributes *attributes)
{
    WordBreak twoBefore = WordBreak::Other;
    WordBreak before = WordBreak::Other;
    HB_CharAttributes *placeBefore = nullptr;
    for (Reader reader(text); !reader.atEnd();) {
        HB_CharAttributes &place = attributes[reader.position()];
        const WordBreak next = reader.read().wordBreak;
        if (isInfix(twoBefore, before, next))
            placeBefore->wordBoundary = false;
        else
            place.wordBoundary = !continuesWord(before, next);
        twoBefore = std::exchange(before, next);
        placeBefore = &place;
    }
}

void markSentences(strings::View text, HB_CharAttributes *attributes)
{
    using enum SentenceBreak;
    SentenceBreak before = Other;
    bool atBoundary = true; // SB1
    for (Reader reader(text); !reader.atEnd();) {
        attributes[reader.position()].sentenceBoundary = atBoundary;
        const SentenceBreak next = reader.read().sentenceBreak;
        atBoundary = next == Sep // SB4
                     || (isIn(next, STerm, ATerm) && endsSentence(reader, before, next));
        before = next;
    }
}

} // namespace Tovrane::boundaries
