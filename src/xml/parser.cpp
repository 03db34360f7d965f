// The driver of the LALR(1) automaton, and the errors that stop it.

#include "xml/reader_private.h"

#include <tovrane/object/core_application.h>

#include <utility>

namespace Tovrane {

using namespace xml;

namespace {

constexpr int InitialStackSize = 32;

/// A parse error lists the terminals that it expected unless there are more than these.
constexpr std::size_t MostExpectedTerminals = 3;

YString displayText(Terminal terminal)
{
    const std::string_view text = grammar::displayTexts[grammar::Symbol(terminal)];
    return YString::fromLatin1(text.data(), int(text.size()));
}

/// Returns the display texts of the terminals that `state` can shift.
std::vector<YString> expectedIn(const grammar::State &state)
{
    std::vector<YString> texts;
    for (int i = 0; i < TerminalCount; ++i) {
        const bool canShift = grammar::afterShifting(state, Terminal(i)) != grammar::StartState;
        if (canShift && !grammar::displayTexts[i].empty())
            texts.push_back(displayText(Terminal(i)));
    }
    return texts;
}

/// Returns "'a'", "'a' or 'b'" or "'a', 'b', or 'c'".
YString alternatives(const std::vector<YString> &texts)
{
    YString list;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            list += YLatin1String(i + 1 < texts.size() ? ", " : i > 1 ? ", or " : " or ");
        list += u'\'' + texts[i] + u'\'';
    }
    return list;
}

} // namespace

YXmlStreamReaderPrivate::YXmlStreamReaderPrivate(YIODevice *device)
    : m_input(device), m_stack(InitialStackSize)
{}

std::unique_ptr<YXmlStreamReaderPrivate> YXmlStreamReaderPrivate::successor(YIODevice *device) const
{
    auto next = std::make_unique<YXmlStreamReaderPrivate>(device);
    next->m_resolver = m_resolver;
    for (const Declaration &declaration : m_declarations) {
        if (declaration.isExtra)
            next->declare(declaration.prefix, declaration.uri, true);
    }
    return next;
}

void YXmlStreamReaderPrivate::readNext()
{
    if (m_type != Reader::Invalid)
        leaveToken();
    else if (m_error == Reader::PrematureEndOfDocumentError)
        m_type = Reader::NoToken;

    if (m_type == Reader::NoToken && !m_hasBegun)
        beginDocument();
    if (m_type == Reader::NoToken)
        parse();
}

/// Drops the current token. The type is then `NoToken`, unless the next one needs no parsing.
void YXmlStreamReaderPrivate::leaveToken()
{
    const bool wasEmptyElement = m_token.isEmptyElement;
    m_token = {};

    switch (std::exchange(m_type, Reader::NoToken)) {
    case Reader::StartDocument:
        m_input.source().lockEncoding();
        if (m_input.source().hasFailed())
            starve();
        break;
    case Reader::EndDocument:
        // Should more input arrive, it is read as what may follow the root element.
        m_top = 0;
        m_lookahead.reset();
        starve();
        break;
    case Reader::StartElement:
        if (!m_tagDeclarations.isEmpty())
            m_tagDeclarations.clear();
        if (!m_attributes.isEmpty() && m_attributes.isDetached())
            m_attributes.remove(0, m_attributes.size());
        else if (!m_attributes.isEmpty())
            m_attributes.clear();
        if (wasEmptyElement)
            closeElement();
        break;
    case Reader::DTD:
        m_doctype = {};
        m_newDeclarations = m_fetchedDeclarations = {};
        break;
    default:
        break;
    }
    m_text.restart();
}

/// Reports `StartDocument` unless an XML declaration comes, which does so at its end.
void YXmlStreamReaderPrivate::beginDocument()
{
    m_hasBegun = findKeyword({Terminal::XML});
    if (m_hasBegun && !m_lookahead)
        report(Reader::StartDocument);
}

void YXmlStreamReaderPrivate::parse()
{
    if (m_starvedRule)
        finishReduction(*std::exchange(m_starvedRule, nullptr));

    while (m_type == Reader::NoToken) {
        const grammar::State &state = grammar::states[m_stack[m_top].state];
        if (state.readsInput) {
            if (!m_lookahead && !readLookahead())
                return starve();
            const int next = grammar::afterShifting(state, m_lookahead->terminal);
            if (next != grammar::StartState) {
                shift(next);
                continue;
            }
        }
        if (state.rule == grammar::NoRule)
            return refuseLookahead();
        reduce(grammar::rules[state.rule]);
    }
}

/// Returns false when the input has run out and the document cannot end here.
inline bool YXmlStreamReaderPrivate::readLookahead()
{
    const Scanner::Token token = m_scanner.next();
    if (token.terminal == Terminal::END_OF_INPUT && !m_isEntityChecker) {
        // Between the pieces of markup around the root, the stack holds the prolog at most.
        const Source &source = m_input.source();
        if (!m_hasRoot || m_top > 1 || source.endsInCharacter() || source.hasFailed())
            return false;
    }
    m_lookahead = token;
    return true;
}

inline void YXmlStreamReaderPrivate::shift(int state)
{
    // Between two shifts, rules with an empty right side push a few entries.
    constexpr int Headroom = 8;
    if (std::size_t(m_top + Headroom) >= m_stack.size()) [[unlikely]]
        m_stack.resize(m_stack.size() * 2);

    m_stack[++m_top] = {{m_text.size()}, state};
    if (m_lookahead->unit != 0)
        m_text.append(m_lookahead->unit);
    m_lookahead.reset();
    if (m_text.hasFailed()) [[unlikely]]
        starve();
}

inline void YXmlStreamReaderPrivate::reduce(const grammar::Rule &rule)
{
    m_top += 1 - rule.length;
    finishReduction(rule);
}

inline void YXmlStreamReaderPrivate::finishReduction(const grammar::Rule &rule)
{
    if (rule.action) {
        (this->*rule.action)();
        if (m_type == Reader::Invalid) {
            m_starvedRule = &rule;
            return;
        }
    }
    m_stack[m_top].state = grammar::afterReducing(grammar::states[m_stack[m_top - 1].state], rule);
}

/// Returns whether a scan came to its end, and raises the error if not.
bool YXmlStreamReaderPrivate::isComplete(Scanner::Result result)
{
    if (result == Scanner::Starved || m_text.hasFailed())
        starve();
    else if (result == Scanner::InvalidCharacter)
        refuse("Invalid XML character.");
    else if (result == Scanner::StrayCdataEnd)
        refuse("Sequence ']]>' not allowed in content.");
    return m_type != Reader::Invalid;
}

/// Makes the keyword that comes next, if any, the lookahead. Returns false when it cannot yet tell.
bool YXmlStreamReaderPrivate::findKeyword(std::initializer_list<Terminal> keywords)
{
    std::optional<Terminal> found;
    if (!isComplete(m_scanner.keyword(keywords, found)))
        return false;
    if (found)
        m_lookahead = {*found};
    return true;
}

void YXmlStreamReaderPrivate::report(Reader::TokenType type)
{
    if (m_type != Reader::Invalid)
        m_type = type;
}

void YXmlStreamReaderPrivate::setError(Reader::Error error, const YString &message)
{
    m_type = Reader::Invalid;
    m_error = error;
    m_errorString = message;
}

YString YXmlStreamReaderPrivate::tr(const char *text)
{
    return YCoreApplication::translate("YXmlStream", text);
}

/// Stops for want of text, and tells whether more can come.
void YXmlStreamReaderPrivate::starve()
{
    if (m_text.hasFailed() || m_names.hasFailed())
        refuse("Out of memory.");
    else if (m_input.source().hasFailed())
        refuse("Encountered incorrectly encoded content.");
    else if (m_type != Reader::Invalid)
        setError(Reader::PrematureEndOfDocumentError, tr("Premature end of document."));
}

/// Raises a well-formedness error, unless there is an error already.
void YXmlStreamReaderPrivate::refuse(const YString &message)
{
    if (m_type != Reader::Invalid)
        setError(Reader::NotWellFormedError, message);
}

void YXmlStreamReaderPrivate::refuse(const char *message, View subject)
{
    refuse(tr(message).arg(strings::toString(subject)));
}

void YXmlStreamReaderPrivate::refuseLookahead()
{
    const Terminal got = m_lookahead->terminal;
    const std::vector<YString> expected = expectedIn(grammar::states[m_stack[m_top].state]);
    const bool isNoCharacter = got == Terminal::NO_TOKEN || got == Terminal::ERROR;
    if (isNoCharacter || expected.empty() || expected.size() > MostExpectedTerminals)
        return refuseTerminal(got);
    refuse(tr("Expected ") + alternatives(expected) + tr(", but got '") + displayText(got)
           + YLatin1String("'."));
}

void YXmlStreamReaderPrivate::refuseTerminal(Terminal terminal)
{
    refuse(tr("Unexpected '") + displayText(terminal) + YLatin1String("'."));
}

} // namespace Tovrane
