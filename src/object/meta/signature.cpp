// Normalization. tools/meta_tables.py does the same for the tables; both are tested against
// tests/object/meta/normalization_cases.inc.

#include "object/meta/signature.h"

#include "core/global/nesting.h"

#include <cstring>
#include <string>

namespace Tovrane {
namespace {

constexpr std::string_view constWord = "const";
constexpr std::string_view constPrefix = "const ";

bool isIdentifierCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Matches whole words only: "constant" does not start with the word "const".
bool startsWithWord(std::string_view text, std::string_view word)
{
    return text.starts_with(word)
           && (text.size() == word.size() || !isIdentifierCharacter(text[word.size()]));
}

// Changes the text only on a match, so calls can be chained with || to try one prefix after
// another.
bool skip(std::string_view &text, std::string_view prefix)
{
    const bool found = text.starts_with(prefix);
    if (found)
        text.remove_prefix(prefix.size());
    return found;
}

/// Drops the blanks that separate nothing.
std::string squeezed(const char *text)
{
    std::string result;
    bool afterBlank = false;
    for (const char c : std::string_view(text ? text : "")) {
        const bool isBlank = c == ' ' || c == '\t';
        if (!isBlank) {
            const char last = result.empty() ? '\0' : result.back();
            // A blank stays between two words, as in "unsigned int", and between "<" and ":",
            // which together would read as the digraph for "[". In "char *" it goes.
            const bool wouldFuse = (isIdentifierCharacter(last) && isIdentifierCharacter(c))
                                   || (last == '<' && c == ':');
            if (afterBlank && wouldFuse)
                result += ' ';
            result += c;
        }
        // A run of blanks counts as one, and blanks at either end vanish.
        afterBlank = isBlank;
    }
    return result;
}

/// Turns `char const*` into `const char*`. A const behind `&`, `*` or `<` stays where it is.
std::string withConstInFront(std::string_view type)
{
    // The search stops at the first bracket, pointer or reference, because a const behind it
    // belongs to another part of the type.
    const std::size_t end = std::min(type.find_first_of("&*<", 1), type.size());
    // Starts at 1, as a const at the very front is already in place.
    for (std::size_t i = 1; i < end; ++i) {
        if (isIdentifierCharacter(type[i - 1]) || !startsWithWord(type.substr(i), constWord))
            continue;
        // In "char const*" the word is found at 5; the blank before it is dropped, and "const " +
        // "char" + "*" remain.
        return std::string(constPrefix)
            .append(type.substr(0, type[i - 1] == ' ' ? i - 1 : i))
            .append(type.substr(i + constWord.size()));
    }
    return std::string(type);
}

/// Names a constant and a reference to one as the plain value.
std::string_view asValue(std::string_view type)
{
    std::string_view value = type;
    if (!skip(value, constPrefix) || value.empty())
        return type;
    // "const Shape&" and "const Shape" both become "Shape", while "const char*" is returned whole
    // because its const belongs to the target of the pointer.
    if (value.ends_with('&'))
        return value.substr(0, value.size() - 1);
    return isIdentifierCharacter(value.back()) ? value : type;
}

/// Shortens the unsigned types that have a short name, and drops a class keyword.
void takeLeadingWords(std::string_view &type, std::string &result)
{
    if (skip(type, constPrefix))
        result += constPrefix;
    // Testing for the whole word leaves a class whose name merely begins with "unsigned" alone.
    if (!startsWithWord(type, "unsigned")) {
        skip(type, "struct ") || skip(type, "class ") || skip(type, "enum ");
        return;
    }
    // These must be ruled out first, or "unsigned long long" would turn into "ulong long".
    for (const auto kept :
         {"unsigned short", "unsigned char", "unsigned long int", "unsigned long long"}) {
        if (type.starts_with(kept))
            return;
    }
    // Longer spellings come before shorter ones: trying "unsigned" first would leave " int"
    // behind. What follows, such as "*", stays in the text for the caller.
    if (skip(type, "unsigned long"))
        result += "ulong";
    else if (skip(type, "unsigned int") || skip(type, "unsigned"))
        result += "uint";
}

/// `level` counts the template brackets around `text`.
void appendType(std::string_view text, int level, std::string &result)
{
    // Limits the recursion; text nested deeper is copied as it stands.
    if (level > maxNestingDepth) {
        result += text;
        return;
    }
    // The views below point into this string, so it has to outlive them.
    const std::string reordered = withConstInFront(text);
    // Only the outermost type loses its const; within template brackets it is part of the type.
    std::string_view rest = level == 0 ? asValue(reordered) : reordered;
    takeLeadingWords(rest, result);

    for (std::size_t open; (open = rest.find('<')) != std::string_view::npos;) {
        result += rest.substr(0, open + 1);
        rest.remove_prefix(open + 1);
        const std::size_t close = meta::findOutsideBrackets(rest, ">");
        // Without a closing bracket, the result ends at the opening one.
        if (close == rest.size())
            return;
        appendType(rest.substr(0, close), level + 1, result);
        rest.remove_prefix(close + 1);
        // Keeps two closing brackets apart: "YList<YList<int>>" becomes "YList<YList<int> >". An
        // empty rest inside brackets means that the caller adds its own ">" next.
        const bool bracketFollows = rest.empty() ? level > 0 : rest.front() == '>';
        result += bracketFollows ? "> " : ">";
    }
    result += rest;
}

/// Moves the parameter type at the start of `text` to `result`.
void takeParameter(std::string_view &text, std::string &result)
{
    const std::string_view type = text.substr(0, meta::findOutsideBrackets(text, ",)"));
    // The stop character stays in the text for the caller to copy.
    text.remove_prefix(type.size());
    // A lone void means no parameter, so "f(void)" becomes "f()".
    if (type != "void")
        appendType(type, 0, result);
}

} // namespace

std::size_t meta::findOutsideBrackets(std::string_view text, std::string_view stops)
{
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Stops are tested before the depth changes, so ">" can itself be a stop: in "YList<int>>"
        // the second one is found, at 10. An unmatched ">" does not lower the depth.
        if (depth == 0 && stops.find(text[i]) != std::string_view::npos)
            return i;
        if (text[i] == '<')
            ++depth;
        else if (text[i] == '>' && depth > 0)
            --depth;
    }
    return text.size();
}

YByteArray YMetaObject::normalizedType(const char *type)
{
    const std::string text = squeezed(type);
    std::string_view rest = text;
    std::string result;
    // Takes one type only; text from an outer comma or closing parenthesis on is dropped, and null
    // or "void" gives an empty name.
    takeParameter(rest, result);
    return meta::toByteArray(result);
}

YByteArray YMetaObject::normalizedSignature(const char *signature)
{
    const std::string text = squeezed(signature);
    std::string result;
    int depth = 0;
    for (std::string_view rest = text; !rest.empty(); rest.remove_prefix(1)) {
        // At depth 1 the text stands just after "(" or ",", where a parameter starts. "moved(int ,
        // const Shape &)" thus becomes "moved(int,Shape)", and the name in front is copied
        // character by character.
        if (depth == 1)
            takeParameter(rest, result);
        // An unclosed list can use up the text, and the loop step needs a character to remove.
        if (rest.empty())
            break;
        result += rest.front();
        depth += (rest.front() == '(') - (rest.front() == ')');
    }
    return meta::toByteArray(result);
}

bool YMetaObject::checkConnectArgs(const char *signal, const char *method)
{
    const char *signalBracket = signal ? std::strchr(signal, '(') : nullptr;
    const char *methodBracket = method ? std::strchr(method, '(') : nullptr;
    if (!signalBracket || !methodBracket)
        return false;

    std::string_view offered = signalBracket;
    std::string_view taken = methodBracket;
    // An empty list has to be accepted here, as the prefix test below would demand a comma right
    // after "(".
    if (taken == "()" || taken == offered)
        return true;
    taken.remove_suffix(1);
    // A method may take fewer arguments than the signal offers: "(int" is a prefix of "(int,int)"
    // and a comma follows. The comma keeps "(int)" from matching "(interval)". Both signatures
    // must be normalized, since only their texts are compared.
    return skip(offered, taken) && offered.starts_with(',');
}

} // namespace Tovrane
