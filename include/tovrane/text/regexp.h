#pragma once

#include <tovrane/core/namespace.h>
#include <tovrane/core/string.h>
#include <tovrane/core/string_list.h>

#include <memory>

namespace Tovrane {

/// A pattern to search texts for, together with the results of its last search.
///
/// A search finds the leftmost match and, of those, the longest (or the shortest, see
/// setMinimal()). Where the groups could divide a match in several ways, the first group that
/// differs takes the earliest and then longest text. Matching is by UTF-16 unit and never
/// backtracks: without lookaheads and back references its time is linear in the length of the text.
/// With back references a search tries one start after the other and keeps apart the ways of
/// matching that would read different texts later. One call keeps at most 56 MiB of such ways,
/// advances at most 2^22 of them by a unit and compares at most 2^29 units for their back
/// references; three groups that divide a run of 400 units stay within all three. Past any bound
/// the call goes on with one way a state, as if no group were read again: what it finds is still a
/// match, but it may find none, one that starts further from the offset, one shorter or longer
/// than the preferred one, or captures other than the preferred ones.
///
/// Regular expressions have `|`, `( )`, `(?: )`, the lookaheads `(?= )` and `(?! )`, the
/// quantifiers
/// `* + ? {m,n}` with counts up to 1024, `.`, `[ ]`, the classes `\d \s \w \D \S \W`, the anchors
/// `^ $ \b \B`, the back references `\1` to `\14`, and `\a \f \n \r \t \v \0ooo \xhhhh`. A back
/// reference to a group that has captured nothing, or that the pattern lacks, matches the empty
/// text. A pattern with more than 13 lookaheads, or one that is too deep or expands too far, is
/// invalid; a fixed string of any length is valid.
///
/// The pattern is compiled on first use; copies share the compiled form, and a process-wide cache
/// keeps it for a while after the last of them. Compiling and searching change the object even
/// through const members, so one object is used, and copied, by one thread at a time. Different
/// objects, copies too, are independent.
class Y_CORE_EXPORT YRegExp {
public:
    enum PatternSyntax : int {
        RegularExpression,
        Wildcard,    ///< `*`, `?` and `[ ]` as in file names; a backslash is an ordinary character.
        FixedString, ///< Every character stands for itself.
        /// A regular expression whose quantifiers, from left to right, each take as much as they
        /// can whether or not they capture.
        GreedyRegularExpression,
    };

    /// Where `^` matches. With CaretAtOffset, a search backwards has it match at each start it
    /// tries.
    enum CaretMode : int { CaretAtStart, CaretAtOffset, CaretNowhere };

    /// Makes the empty pattern, which matches everywhere.
    YRegExp();
    explicit YRegExp(const YString &pattern, Yx::CaseSensitivity cs = Yx::CaseSensitive,
                     PatternSyntax syntax = RegularExpression);

    /// A copy has the same results too.
    YRegExp(const YRegExp &other);
    YRegExp(YRegExp &&other) noexcept;
    YRegExp &operator=(const YRegExp &other);
    YRegExp &operator=(YRegExp &&other) noexcept;
    ~YRegExp();

    /// Returns whether pattern, syntax, case sensitivity and the minimal flag are all equal.
    bool operator==(const YRegExp &other) const;

    /// Read and set what is searched for. A change discards the results of the last search.
    YString pattern() const;
    void setPattern(const YString &pattern);
    Yx::CaseSensitivity caseSensitivity() const;
    void setCaseSensitivity(Yx::CaseSensitivity cs);
    PatternSyntax patternSyntax() const;
    void setPatternSyntax(PatternSyntax syntax);

    /// Read and set whether a search takes the shortest match at its position, not the longest.
    bool isMinimal() const;
    void setMinimal(bool minimal);

    /// Returns whether the pattern is the empty text.
    bool isEmpty() const;

    /// Returns whether the pattern compiles. An invalid pattern matches nothing.
    bool isValid() const;

    /// Returns the first error in the pattern, or "no error occurred".
    YString errorString() const;

    /// Returns the number of capturing groups, counting as one that never captures each group up to
    /// the highest that a back reference names.
    int numCaptures() const;

    /// Returns whether all of `text` matches, whatever the minimal flag says. If it does not,
    /// matchedLength() tells how many units fitted the pattern.
    bool exactMatch(const YString &text) const;

    /// Return the position of the nearest match that starts at `offset` or after it (before it), or
    /// -1. A negative offset counts from the end; one outside the text finds nothing.
    int indexIn(const YString &text, int offset = 0, CaretMode caretMode = CaretAtStart) const;
    int lastIndexIn(const YString &text, int offset = -1, CaretMode caretMode = CaretAtStart) const;

    /// Returns the length of the last match, or -1.
    int matchedLength() const;

    /// Returns the last match and the text of each group, in the order of the opening parentheses.
    /// A group that took no part is empty; after a failed search all are null.
    YStringList capturedTexts() const;

    /// Returns entry `n` of capturedTexts(), or the null string when there is none.
    YString cap(int n = 0) const;

    /// Returns where entry `n` of capturedTexts() starts: 0 for an empty group, and -1 after a
    /// failed search or when there is no such entry.
    int pos(int n = 0) const;

    /// Returns the regular expression that matches just `text`.
    static YString escape(const YString &text);

    // Older names, kept for source compatibility

    YRegExp(const YString &pattern, bool caseSensitive, bool wildcard = false);
    bool caseSensitive() const { return caseSensitivity() == Yx::CaseSensitive; }
    void setCaseSensitive(bool sensitive) { setCaseSensitivity(Yx::CaseSensitivity(sensitive)); }
    bool wildcard() const { return patternSyntax() == Wildcard; }
    void setWildcard(bool wildcard) { setPatternSyntax(wildcard ? Wildcard : RegularExpression); }
    bool minimal() const { return isMinimal(); }
    int search(const YString &text, int offset = 0, CaretMode caretMode = CaretAtStart) const
    {
        return indexIn(text, offset, caretMode);
    }
    int searchRev(const YString &text, int offset = -1, CaretMode caretMode = CaretAtStart) const
    {
        return lastIndexIn(text, offset, caretMode);
    }

private:
    struct Private;
    std::unique_ptr<Private> d;
};

Y_DECLARE_MOVABLE_TYPE(YRegExp);

} // namespace Tovrane
