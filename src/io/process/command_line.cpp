#include "io/process/command_line.h"

#include "windows/family.h"

#include <tovrane/core/environment.h>

#include <algorithm>
#include <utility>

namespace Tovrane::io {
namespace {

constexpr YChar Quote = u'"';
constexpr YChar Backslash = u'\\';
constexpr YChar Blank = u' ';

YString quoteProgram(YString program)
{
    program.replace(YChar(u'/'), Backslash);
    if (program.startsWith(Quote) || program.endsWith(Quote) || !program.contains(Blank))
        return program;
    return Quote + program + Quote;
}

/// Backslashes are special only in front of a quote: there they are doubled, and those at the end
/// go behind the closing quote.
YString quoteArgument(const YString &argument)
{
    YString escaped;
    int backslashes = 0;
    for (const YChar ch : argument) {
        if (ch == Quote)
            escaped += YString(backslashes + 1, Backslash);
        escaped += ch;
        backslashes = ch == Backslash ? backslashes + 1 : 0;
    }
    if (!argument.isEmpty() && !argument.contains(Blank) && !argument.contains(YChar(u'\t')))
        return escaped;
    return Quote + escaped.insert(escaped.size() - backslashes, Quote);
}

/// Puts this process's variable `name` in front, unless `environment` has one of that name.
void inheritVariable(YStringList &environment, const char *name)
{
    const YString prefix = YString::fromLatin1(name) + u'=';
    const auto isVariable = [&](const YString &entry) {
        return entry.startsWith(prefix, Yx::CaseInsensitive);
    };
    if (std::any_of(environment.constBegin(), environment.constEnd(), isVariable))
        return;
    if (const YByteArray value = ygetenv(name); !value.isEmpty())
        environment.prepend(prefix + YString::fromLocal8Bit(value.constData()));
}

} // namespace

YStringList splitCommand(const YString &command)
{
    constexpr int QuotesForLiteral = 3;

    YStringList words;
    YString word;
    int quotes = 0;
    bool isQuoted = false;
    for (const YChar ch : command) {
        if (ch == Quote) {
            quotes = (quotes + 1) % QuotesForLiteral;
            if (quotes == 0)
                word += Quote;
            continue;
        }
        if (std::exchange(quotes, 0) == 1)
            isQuoted = !isQuoted;
        if (isQuoted || !ch.isSpace())
            word += ch;
        else if (!word.isEmpty())
            words.append(std::exchange(word, YString()));
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

YString buildCommandLine(const YString &program, const YStringList &arguments)
{
    YString line = quoteProgram(program) + Blank;
    for (const YString &argument : arguments)
        line += Blank + quoteArgument(argument);
    return line;
}

YByteArray buildEnvironmentBlock(YStringList environment)
{
    if (environment.isEmpty())
        return {};
    inheritVariable(environment, "PATH");
    inheritVariable(environment, "SystemRoot");

    const int unitSize = windows::isDosBased() ? sizeof(char) : sizeof(wchar_t);
    const YByteArray terminator(unitSize, '\0');
    YByteArray block;
    for (const YString &entry : std::as_const(environment)) {
        // An empty entry would end the block.
        if (entry.isEmpty())
            continue;
        if (windows::isDosBased())
            block += entry.toLocal8Bit();
        else
            block.append(reinterpret_cast<const char *>(entry.utf16()), entry.size() * unitSize);
        block += terminator;
    }
    return block + terminator + terminator;
}

} // namespace Tovrane::io
