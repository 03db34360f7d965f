#include <tovrane/text/regexp.h>

#include "core/strings/text.h"
#include "text/regexp/engine.h"
#include "text/regexp/literal.h"
#include "text/regexp/match_state.h"

namespace Tovrane {

using regexp::Extent;
using regexp::RegExpEngine;
using regexp::RegExpEngineKey;
using regexp::RegExpMatchState;

namespace {

/// What the last search found.
struct Results {
    std::vector<Extent> extents; ///< The match, then each group. Empty after a failed search.
    YString subject;             ///< Kept only until `texts` has been cut from it.
    YStringList texts;

    Extent extent(int n) const { return std::size_t(n) < extents.size() ? extents[n] : Extent(); }

    YString text(int n) const
    {
        const auto [start, length] = extent(n);
        return start < 0 ? YString()
                         : strings::toString(strings::view(subject).substr(start, length));
    }
};

/// Returns the text with its caret, where `caretAtOffset` stands for the offset.
regexp::Subject subjectOf(const YString &text, YRegExp::CaretMode caretMode, int caretAtOffset)
{
    if (caretMode == YRegExp::CaretAtStart)
        return {strings::view(text), 0};
    return {strings::view(text),
            caretMode == YRegExp::CaretAtOffset ? caretAtOffset : regexp::Subject::noCaret};
}

/// Returns the position that `offset` stands for, or -1 when that is outside the text.
int positionOf(int offset, const YString &text)
{
    const int position = offset < 0 ? offset + text.size() : offset;
    return position >= 0 && position <= text.size() ? position : -1;
}

} // namespace

struct YRegExp::Private {
    const RegExpEngine &compiled()
    {
        if (!engine)
            engine = regexp::acquireEngine(key);
        return *engine;
    }

    /// The pattern must be valid and no literal.
    RegExpMatchState &matcher()
    {
        if (!matchState)
            matchState.emplace(compiled().automaton());
        return *matchState;
    }

    /// Returns the matcher, ready for the searches of one call.
    RegExpMatchState &matcherForCall(bool needsReach = false)
    {
        matcher().beginCall(needsReach);
        return *matchState;
    }

    void setKey(RegExpEngineKey newKey)
    {
        if (newKey == key)
            return;
        key = std::move(newKey);
        matchState.reset();
        engine.reset();
        results = {};
    }

    /// Makes the results those of a failed search in `text`, and returns whether any can succeed.
    bool beginSearch(const YString &text)
    {
        results.extents.clear();
        results.subject = text;
        results.texts.clear();
        return compiled().isValid();
    }

    /// Makes the results those of the matcher and returns the position of the match.
    int recordMatch()
    {
        results.extents.push_back(matchState->match());
        for (int i = 0; i < engine->groupCount(); ++i)
            results.extents.push_back(matchState->group(i));
        return results.extents.front().start;
    }

    /// Searches for the literal with `find` and returns the position of the match.
    template <class Find>
    int findLiteral(const YString &text, int position, Find find)
    {
        const std::u16string &literal = *engine->literal();
        const int start = find(strings::view(text), position, literal, key.cs);
        if (start >= 0)
            results.extents.push_back({start, int(literal.size())});
        return start;
    }

    /// Returns whether `text` is the literal, and makes the results tell how much of it fitted.
    bool matchLiteralExactly(const YString &text)
    {
        const std::u16string &literal = *engine->literal();
        const int length = regexp::matchingPrefix(strings::view(text), literal, key.cs);
        results.extents.push_back({0, length});
        return length == int(literal.size()) && length == text.size();
    }

    RegExpEngineKey key;
    bool isMinimal = false;
    std::shared_ptr<const RegExpEngine> engine; // Null until needed.
    std::optional<RegExpMatchState> matchState; // Refers to the engine.
    Results results;
};

YRegExp::YRegExp() : d(std::make_unique<Private>()) {}

YRegExp::YRegExp(const YString &pattern, Yx::CaseSensitivity cs, PatternSyntax syntax) : YRegExp()
{
    d->key = {pattern, syntax, cs};
}

YRegExp::YRegExp(const YString &pattern, bool caseSensitive, bool wildcard)
    : YRegExp(pattern, Yx::CaseSensitivity(caseSensitive), wildcard ? Wildcard : RegularExpression)
{}

YRegExp::YRegExp(const YRegExp &other) : YRegExp()
{
    // Compiling now lets the original and all its copies share one engine.
    other.d->compiled();
    d->key = other.d->key;
    d->isMinimal = other.d->isMinimal;
    d->engine = other.d->engine;
    d->results = other.d->results;
}

YRegExp::YRegExp(YRegExp &&other) noexcept : YRegExp()
{
    d.swap(other.d);
}

YRegExp &YRegExp::operator=(const YRegExp &other)
{
    return *this = YRegExp(other);
}

YRegExp &YRegExp::operator=(YRegExp &&other) noexcept
{
    d.swap(other.d);
    return *this;
}

YRegExp::~YRegExp() = default;

bool YRegExp::operator==(const YRegExp &other) const
{
    return d->key == other.d->key && d->isMinimal == other.d->isMinimal;
}

YString YRegExp::pattern() const
{
    return d->key.pattern;
}

void YRegExp::setPattern(const YString &pattern)
{
    d->setKey({pattern, d->key.syntax, d->key.cs});
}

Yx::CaseSensitivity YRegExp::caseSensitivity() const
{
    return d->key.cs;
}

void YRegExp::setCaseSensitivity(Yx::CaseSensitivity cs)
{
    if ((cs == Yx::CaseInsensitive) != (d->key.cs == Yx::CaseInsensitive))
        d->setKey({d->key.pattern, d->key.syntax, cs});
}

YRegExp::PatternSyntax YRegExp::patternSyntax() const
{
    return d->key.syntax;
}

void YRegExp::setPatternSyntax(PatternSyntax syntax)
{
    d->setKey({d->key.pattern, syntax, d->key.cs});
}

bool YRegExp::isMinimal() const
{
    return d->isMinimal;
}

void YRegExp::setMinimal(bool minimal)
{
    d->isMinimal = minimal;
}

bool YRegExp::isEmpty() const
{
    return d->key.pattern.isEmpty();
}

bool YRegExp::isValid() const
{
    return d->compiled().isValid();
}

YString YRegExp::errorString() const
{
    return YLatin1String(d->compiled().errorText());
}

int YRegExp::numCaptures() const
{
    return d->compiled().groupCount();
}

bool YRegExp::exactMatch(const YString &text) const
{
    const bool isValid = d->beginSearch(text);
    if (isValid && d->engine->literal())
        return d->matchLiteralExactly(text);
    // How far a failed match got is part of the results.
    if (isValid && d->matcherForCall(true).matchAt(subjectOf(text, CaretAtStart, 0), 0, false)) {
        d->recordMatch();
        if (matchedLength() == text.size())
            return true;
    } else {
        d->results.extents.emplace_back();
    }
    d->results.extents.front() = {0, isValid ? d->matcher().reach() : 0};
    return false;
}

int YRegExp::indexIn(const YString &text, int offset, CaretMode caretMode) const
{
    const int position = positionOf(offset, text);
    if (!d->beginSearch(text) || position < 0)
        return -1;
    if (d->engine->literal())
        return d->findLiteral(text, position, regexp::findLiteral);
    if (d->matcherForCall().search(subjectOf(text, caretMode, position), position, d->isMinimal))
        return d->recordMatch();
    return -1;
}

int YRegExp::lastIndexIn(const YString &text, int offset, CaretMode caretMode) const
{
    const int from = positionOf(offset, text);
    if (!d->beginSearch(text) || from < 0)
        return -1;
    if (d->engine->literal())
        return d->findLiteral(text, from, regexp::findLastLiteral);
    // Each start that is tried counts as the offset.
    const regexp::Subject subject = subjectOf(text, caretMode, regexp::Subject::caretAtEachStart);
    if (d->matcherForCall().searchBackwards(subject, from, d->isMinimal))
        return d->recordMatch();
    return -1;
}

int YRegExp::matchedLength() const
{
    return d->results.extent(0).length;
}

YStringList YRegExp::capturedTexts() const
{
    Results &results = d->results;
    if (results.texts.isEmpty()) {
        for (int n = 0; n <= numCaptures(); ++n)
            results.texts.append(results.text(n));
        results.subject.clear();
    }
    return results.texts;
}

YString YRegExp::cap(int n) const
{
    return capturedTexts().value(n);
}

int YRegExp::pos(int n) const
{
    return d->results.extent(n).start;
}

YString YRegExp::escape(const YString &text)
{
    return text.isEmpty() ? text : strings::toString(regexp::escaped(strings::view(text)));
}

} // namespace Tovrane
