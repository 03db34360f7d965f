#include "io/process/command_line.h"

#include "windows/text.h"

#include <tovrane/core/environment.h>
#include <tovrane/io/dir.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace Tovrane::io {
namespace {

constexpr YChar Quote = u'"';
constexpr YChar Backslash = u'\\';
constexpr YChar Blank = u' ';
constexpr YChar Tab = u'\t';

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

/// Returns `program` without the quotes around it, and without the dots and blanks at its end,
/// which Windows drops from a name.
YString fileNameOf(YString program)
{
    if (program.startsWith(Quote))
        program.remove(0, 1);
    if (program.endsWith(Quote))
        program.chop(1);
    int end = program.size();
    while (end > 0 && (program.at(end - 1) == u'.' || program.at(end - 1) == Blank))
        --end;
    program.truncate(end);
    return program;
}

/// Returns whether Windows hands `name` to the command interpreter.
bool isBatchFile(const YString &name)
{
    return name.endsWith(YLatin1String(".bat"), Yx::CaseInsensitive)
           || name.endsWith(YLatin1String(".cmd"), Yx::CaseInsensitive);
}

/// Returns whether Windows may take a batch file's name from the start of `program`, as the line
/// has it, and hand the rest of the line to the command interpreter as it stands: a name in quotes
/// ends at the next quote, and one without them at white space, when a file has that name.
bool holdsABatchFileName(const YString &program)
{
    const YString line = quoteProgram(program);
    if (line.startsWith(Quote))
        return isBatchFile(fileNameOf(line.left(line.indexOf(Quote, 1))));
    for (int end = 0; end < line.size(); ++end) {
        if ((line.at(end) == Blank || line.at(end) == Tab)
            && isBatchFile(fileNameOf(line.left(end))))
            return true;
    }
    return false;
}

/// Returns the path of the file that Windows starts for `name`, or null when there is none. The
/// interpreter would look in the child's directory first, where anyone may have put a file of that
/// name.
YString findFile(const YString &name)
{
    return windows::readText([&](windows::TextBuffer *buffer) {
        return windows::callWideOrAnsi(SearchPathW, SearchPathA, nullptr,
                                       YDir::toNativeSeparators(name), nullptr, buffer->size(),
                                       buffer, nullptr);
    });
}

/// Returns why `text` cannot reach a batch file as it is, or null when it can.
using Refusal = const char *(*)(const YString &text);

// The interpreter of the NT family reads a double quote as a switch between the open state and a
// quoted one, in which "&", "|", "<", ">", "^", "(", ")" and white space are plain; so a text in
// quotes with each double quote inside doubled passes unharmed. No form keeps "%" from expanding,
// in quotes or not; a line break ends the command, and a NUL the line. "!" expands only with
// delayed expansion, which the line turns off.
const char *refusalOfInterpreter(const YString &text)
{
    for (const YChar ch : text) {
        if (ch == u'%') {
            return "A batch file cannot be started with \"%\" in its name or arguments, which "
                   "the command interpreter would expand";
        }
        if (ch == u'\n' || ch == u'\r' || ch == u'\0') {
            return "A batch file cannot be started with a line break or a NUL character in its "
                   "name or arguments";
        }
    }
    return nullptr;
}

/// The interpreter of the DOS-based family has rules of its own, under which no quoting is known
/// to keep these characters plain.
const char *refusalOfDosInterpreter(const YString &text)
{
    constexpr std::string_view Special("\"%&<>^|\r\n\0", 10);
    const YByteArray local = text.toLocal8Bit();
    if (std::string_view(local.constData(), local.size()).find_first_of(Special)
        == std::string_view::npos)
        return nullptr;
    return "A batch file on this Windows cannot be started with a double quote, \"%\", \"&\", "
           "\"<\", \">\", \"^\", \"|\" or a line break in its name or arguments";
}

const char *firstRefusal(Refusal refusalOf, const YString &name, const YStringList &arguments)
{
    const char *refusal = refusalOf(name);
    for (auto argument = arguments.begin(); !refusal && argument != arguments.end(); ++argument)
        refusal = refusalOf(*argument);
    return refusal;
}

/// The interpreter runs no longer command, and says nothing of it to its caller.
constexpr int InterpreterCommandLimit = 8191;
constexpr char CommandTooLong[] = "A batch file cannot be started with a command line longer than "
                                  "8191 characters, which the command interpreter would not run";

YString quotedForInterpreter(YString text)
{
    return Quote + text.replace(Quote, YString(2, Quote)) + Quote;
}

CommandLine interpreterCommand(const YString &script, const YStringList &arguments)
{
    // "/s" takes away the quotes around the command, and nothing else.
    YString command = Quote + quotedForInterpreter(script);
    for (const YString &argument : arguments)
        command += Blank + quotedForInterpreter(argument);
    command += Quote;
    if (command.size() > InterpreterCommandLimit)
        return {{}, {}, CommandTooLong};

    const YString directory = windows::readText([](windows::TextBuffer *buffer) {
        return windows::callWideOrAnsi(GetSystemDirectoryW, GetSystemDirectoryA, buffer,
                                       buffer->size());
    });
    if (directory.isEmpty())
        return {};
    const YString interpreter = directory + YLatin1String("\\cmd.exe");
    return {interpreter, Quote + interpreter + Quote + YLatin1String(" /v:off /s /c ") + command};
}

/// Windows itself hands the line to the interpreter of the DOS-based family, which also ends an
/// argument at ",", ";" and "=" outside quotes. No argument holds a quote.
CommandLine dosInterpreterCommand(const YString &script, const YStringList &arguments)
{
    YString line = quoteProgram(script) + Blank;
    for (const YString &argument : arguments)
        line += Blank + quotedForInterpreter(argument);
    if (line.size() > InterpreterCommandLimit)
        return {{}, {}, CommandTooLong};
    return {YString(), line};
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

CommandLine commandLineFor(const YString &program, const YStringList &arguments)
{
    const YString name = fileNameOf(program);
    if (!isBatchFile(name)) {
        if (holdsABatchFileName(program)) {
            return {{},
                    {},
                    "A batch file cannot be started under a name that is followed by "
                    "more text, which the command interpreter would take as it stands"};
        }
        return {YString(), buildCommandLine(program, arguments)};
    }

    const Refusal refusalOf =
        windows::isDosBased() ? refusalOfDosInterpreter : refusalOfInterpreter;
    if (const char *const refusal = firstRefusal(refusalOf, name, arguments))
        return {{}, {}, refusal};
    const YString script = findFile(name);
    if (script.isEmpty())
        return {};
    // A directory on the way may hold what the name does not.
    if (const char *const refusal = refusalOf(script))
        return {{}, {}, refusal};
    return windows::isDosBased() ? dosInterpreterCommand(script, arguments)
                                 : interpreterCommand(script, arguments);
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
