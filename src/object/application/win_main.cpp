#include <tovrane/object/win_main.h>

#include "core/global/default_handler.h"
#include "core/locks/once.h"
#include "object/application/command_line.h"
#include "object/application/executable_name.h"
#include "windows/module_name.h"
#include "windows/text.h"

#include <tovrane/core/c_text.h>
#include <tovrane/core/global_static.h>

#include <string_view>
#include <utility>

namespace Tovrane {

HINSTANCE appInst = nullptr;
HINSTANCE appPrevInst = nullptr;
int appCmdShow = 0;
char appFileName[];
char theAppName[];

namespace {

template <std::size_t size>
void store(char (&buffer)[size], std::string_view text)
{
    buffer[text.copy(buffer, size - 1)] = '\0';
}

std::string_view baseName(const std::string &path)
{
    // The second byte of a double-byte character may look like a backslash.
    const char *start = path.c_str();
    for (const char *c = start; *c; c = CharNextA(c)) {
        if (*c == '\\')
            start = c + 1;
    }

    constexpr std::string_view suffix = ".exe";
    std::string_view name = start;
    if (name.size() > suffix.size() && ystricmp(name.end() - suffix.size(), suffix.data()) == 0)
        name.remove_suffix(suffix.size());
    return name;
}

} // namespace

void recordExecutableName()
{
    static constinit Once once;
    once.run([] {
        const std::string path = windows::moduleFileName<char>();
        store(appFileName, path);
        store(theAppName, baseName(path));
    });
}

void yWinMain(HINSTANCE instance, HINSTANCE previousInstance, char *commandLine, int showCommand,
              int &argc, YVector<char *> &argv)
{
    static constinit bool hasRun = false;
    if (std::exchange(hasRun, true)) {
        yWarning("Yx: Internal error: yWinMain should be called only once");
        return;
    }

    setDefaultMsgHandler(yWinMsgHandler);
    yInstallMsgHandler(yWinMsgHandler);
    recordExecutableName();

    argv.clear();
    if (commandLine) {
        for (char *piece : splitCommandLine(commandLine))
            argv.append(piece);
    }
    argc = argv.size();
    argv.append(nullptr);

    appInst = instance;
    appPrevInst = previousInstance;
    appCmdShow = showCommand;
}

HINSTANCE yWinAppInst()
{
    return appInst;
}

HINSTANCE yWinAppPrevInst()
{
    return appPrevInst;
}

YString yAppFileName()
{
    const bool mayBeCut = appFileName[std::size(appFileName) - 2] != '\0';
    return YString::fromLatin1(mayBeCut ? windows::moduleFileName<char>().c_str() : appFileName);
}

void yWinMsgHandler(YxMsgType, const char *text)
{
    const std::string line = std::string(text ? text : "(null)") + '\n';
    const YString wideLine =
        windows::isDosBased() ? YString() : YString::fromLocal8Bit(line.c_str());

    const YMutexLocker locker(yGlobalStatic([] { return new YMutex(YMutex::Recursive); }));
    if (windows::isDosBased())
        OutputDebugStringA(line.c_str());
    else
        OutputDebugStringW(windows::wideText(wideLine));
}

} // namespace Tovrane
