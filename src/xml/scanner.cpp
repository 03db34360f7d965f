#include "xml/scanner.h"

#include <tovrane/xml/xml_utils.h>

#include <utility>

namespace Tovrane::xml {
namespace {

using enum Terminal;

constexpr std::array<Terminal, FirstNonAscii> makeAsciiTerminals()
{
    constexpr std::pair<char, Terminal> Punctuation[] = {
        {'!', BANG},   {'"', DBLQUOTE},     {'#', HASH},      {'%', PERCENT}, {'&', AMPERSAND},
        {'\'', QUOTE}, {'(', LPAREN},       {')', RPAREN},    {'*', STAR},    {'+', PLUS},
        {',', COMMA},  {'-', DASH},         {'.', DOT},       {'/', SLASH},   {':', COLON},
        {'<', LANGLE}, {'=', EQ},           {';', SEMICOLON}, {'>', RANGLE},  {'[', LBRACK},
        {']', RBRACK}, {'?', QUESTIONMARK}, {'|', PIPE},
    };
    std::array<Terminal, FirstNonAscii> terminals;
    for (char16_t unit = 0; unit < FirstNonAscii; ++unit)
        terminals[unit] = isSpace(unit) ? SPACE : unit < u' ' ? NO_TOKEN : LETTER;
    for (char digit = '0'; digit <= '9'; ++digit)
        terminals[digit] = DIGIT;
    for (const auto &[character, terminal] : Punctuation)
        terminals[character] = terminal;
    return terminals;
}

/// The units that make up one kind of run: all but U+FFFE, U+FFFF and those of ASCII left out.
class RunUnits {
public:
    /// Leaves out the control characters, which include the line breaks, and `delimiters`.
    constexpr explicit RunUnits(std::string_view delimiters)
    {
        for (char16_t unit = 0; unit < FirstNonAscii; ++unit)
            m_isPart[unit] = unit >= u' ' && delimiters.find(char(unit)) == delimiters.npos;
    }

    bool contains(char16_t unit) const
    {
        return unit < FirstNonAscii ? m_isPart[unit] : unit < FirstNonCharacter;
    }

private:
    bool m_isPart[FirstNonAscii] = {};
};

constexpr RunUnits NameUnits(" \"!#%&'()*+,/:;<=>?[]^|");
constexpr RunUnits ContentUnits("&<]");
constexpr RunUnits LiteralUnits("\"'&<");
constexpr RunUnits SectionUnits("->");

template <const RunUnits &Units>
constexpr auto in = [](char16_t unit) { return Units.contains(unit); };

bool isNameTokenUnit(char16_t unit)
{
    const YChar ch(unit);
    return YXmlUtils::isNameChar(ch)
           || (unit >= FirstNonAscii && (ch.isLetterOrNumber() || ch.isMark()));
}

/// Returns whether the keyword counts only with white space behind it, which then belongs to it.
bool takesSpace(Terminal keyword)
{
    constexpr Terminal Exceptions[] = {CDATA_START, REQUIRED, IMPLIED, FIXED,
                                       EMPTY,       ANY,      PCDATA,  VERSION};
    return std::ranges::count(Exceptions, keyword) == 0;
}

std::string_view spelling(Terminal keyword)
{
    return grammar::displayTexts[grammar::Symbol(keyword)];
}

Scanner::Result endOfRun(int next)
{
    return next == Input::Starved ? Scanner::Starved : Scanner::Done;
}

} // namespace

constinit const std::array<Terminal, FirstNonAscii> Scanner::asciiTerminals = makeAsciiTerminals();

Scanner::Token Scanner::tokenFor(int unit)
{
    if (unit == Input::Starved)
        return {END_OF_INPUT};
    if (unit == Input::EntityEnd) {
        m_input.leaveEntity();
        return {ENTITY_DONE};
    }
    if (unit >= FirstNonAscii)
        return {unit < FirstNonCharacter ? LETTER : ERROR, char16_t(unit)};

    // What an entity brings into an attribute value cannot end that value.
    const Terminal terminal = asciiTerminals[unit];
    const bool isDelimiter = terminal == QUOTE || terminal == DBLQUOTE || terminal == LANGLE;
    return {isDelimiter ? LETTER : terminal, char16_t(unit)};
}

/// Takes units while `isPart` holds, and returns what peek() gives then. A lack of memory looks
/// like a lack of input.
template <typename IsPart>
int Scanner::takeWhile(IsPart isPart)
{
    for (;;) {
        const std::span<char16_t> room = m_text.room();
        if (room.empty())
            return Input::Starved;

        const View run = m_input.available().substr(0, room.size());
        std::size_t count = 0;
        for (; count < run.size() && isPart(run[count]); ++count)
            room[count] = run[count];
        m_text.resize(m_text.size() + int(count));
        m_input.skip(int(count));

        const int next = m_input.peek();
        if (count < run.size() || next < 0)
            return next;
    }
}

/// Takes the unit that peek() has shown. Returns false for a carriage return that has to wait.
bool Scanner::takeOne()
{
    const int unit = m_input.take();
    if (unit >= 0)
        m_text.append(char16_t(unit));
    return unit >= 0;
}

Scanner::Result Scanner::space()
{
    for (;;) {
        const int next = takeWhile([](char16_t unit) { return unit == u' ' || unit == u'\t'; });
        if (!isSpace(next))
            return endOfRun(next);
        if (!takeOne())
            return Starved;
    }
}

Scanner::Result Scanner::plainName()
{
    return endOfRun(takeWhile(in<NameUnits>));
}

Scanner::Result Scanner::qualifiedName(Slice &name)
{
    const int next = takeWhile(in<NameUnits>);
    if (next != u':' || name.nameOffset > 0)
        return endOfRun(next);

    // A colon at the end of a name is left for the parser to refuse.
    const int afterColon = m_input.peek(1);
    if (afterColon < 0 || !(afterColon == u':' || NameUnits.contains(char16_t(afterColon))))
        return endOfRun(afterColon);
    takeOne();
    name.nameOffset = m_text.size() - name.position;
    return plainName();
}

Scanner::Result Scanner::nameToken()
{
    return endOfRun(takeWhile(isNameTokenUnit));
}

Scanner::Result Scanner::content(int position)
{
    // A "]" that began the run has been taken already; any other waits until what follows is known.
    Match cdataEnd = m_text.view(m_text.from(position)) == u"]" ? comesNext("]>") : Match::No;
    while (cdataEnd == Match::No) {
        const int next = takeWhile(in<ContentUnits>);
        if (next == u']')
            cdataEnd = comesNext("]]>");
        else if (!isSpace(next))
            return endOfRun(next);
        if (cdataEnd == Match::No && !takeOne())
            return Starved;
    }
    return cdataEnd == Match::Yes ? StrayCdataEnd : Starved;
}

Scanner::Result Scanner::literal(bool normalizesSpace)
{
    for (;;) {
        const int next = takeWhile(in<LiteralUnits>);
        // Inside a run, a control character other than U+0000 is let through.
        if (next <= 0 || next >= u' ')
            return endOfRun(next);
        const int unit = m_input.take();
        if (unit == Input::Starved)
            return Starved;
        m_text.append(normalizesSpace && isSpace(unit) ? u' ' : char16_t(unit));
    }
}

Scanner::Result Scanner::through(View terminator, int position)
{
    // Until the end is found, the line is that of the beginning, which an error is best told by.
    const yint64 lineFeeds = m_input.lineFeeds();
    m_input.setLineFeeds(lineFeeds + std::exchange(m_heldLineFeeds, 0));
    const Result result = takeThrough(terminator, position);
    if (result != Done) {
        m_heldLineFeeds = m_input.lineFeeds() - lineFeeds;
        m_input.setLineFeeds(lineFeeds);
    }
    return result;
}

/// `terminator` ends in a unit that SectionUnits leaves out.
Scanner::Result Scanner::takeThrough(View terminator, int position)
{
    do {
        if (takeWhile(in<SectionUnits>) == Input::Starved)
            return Starved;
        const int unit = m_input.take();
        if (unit == Input::Starved)
            return Starved;
        if (unit == Input::EntityEnd || !YXmlUtils::isChar(char16_t(unit)))
            return InvalidCharacter;
        m_text.append(char16_t(unit));
    } while (!m_text.view(m_text.from(position)).ends_with(terminator));
    return Done;
}

Scanner::Result Scanner::keyword(std::initializer_list<Terminal> keywords,
                                 std::optional<Terminal> &found)
{
    for (auto candidate = keywords.begin(); !m_keyword; ++candidate) {
        if (candidate == keywords.end())
            return Done;
        const Match match = keywordComesNext(*candidate);
        if (match == Match::Unknown)
            return Starved;
        if (match == Match::Yes) {
            m_keyword = *candidate;
            for (std::size_t left = spelling(*candidate).size(); left > 0; --left)
                takeOne();
        }
    }
    if (takesSpace(*m_keyword) && space() == Starved)
        return Starved;
    found = std::exchange(m_keyword, std::nullopt);
    return Done;
}

Scanner::Match Scanner::comesNext(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const int unit = m_input.peek(int(i)); unit != text[i])
            return unit == Input::Starved ? Match::Unknown : Match::No;
    }
    return Match::Yes;
}

Scanner::Match Scanner::keywordComesNext(Terminal keyword)
{
    const std::string_view text = spelling(keyword);
    const Match match = comesNext(text);
    if (match != Match::Yes || !takesSpace(keyword))
        return match;
    const int next = m_input.peek(int(text.size()));
    return next == Input::Starved ? Match::Unknown : isSpace(next) ? Match::Yes : Match::No;
}

} // namespace Tovrane::xml
