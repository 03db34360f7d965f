/*
 * Checks the Windows start-up code: how yWinMain splits a command line, what the message handler
 * sends to the debugger, and the text that decodeMSG makes of a window message. Debugger text is
 * captured by catching the exception that carries it, so it can be compared exactly. The first
 * test works on state of the whole process, so it needs to make the first call of yWinMain there.
 * The second is a table of messages with their expected texts.
 */
#include "support/messages.h"
#include "support/strings.h"

#include <tovrane/object/win_main.h>

#include <windows.h>

#include <imm.h>

namespace Tovrane::test {
namespace {

/// Returns what `write` sends to the debugger.
std::string debuggerOutput(void (*write)())
{
    // Static because the handler below has to be a plain function and can capture nothing.
    static std::string output;
    void *handler = AddVectoredExceptionHandler(TRUE, [](EXCEPTION_POINTERS *caught) WINAPI {
        const EXCEPTION_RECORD &record = *caught->ExceptionRecord;
        // Exceptions of other kinds go on to their own handlers.
        if (record.ExceptionCode != DBG_PRINTEXCEPTION_C)
            return LONG(EXCEPTION_CONTINUE_SEARCH);
        // The second parameter of this exception points to the text, the first holds its length.
        output += reinterpret_cast<const char *>(record.ExceptionInformation[1]);
        return LONG(EXCEPTION_CONTINUE_EXECUTION);
    });
    write();
    RemoveVectoredExceptionHandler(handler);
    return std::exchange(output, "");
}

TEST(WinMain, SplitsTheCommandLineAndTurnsToTheDebuggerOnce)
{
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    // Blanks at both ends, a tab, a quoted space, and a byte above 0x7f that must not split its
    // word.
    char commandLine[] = " one 'two three'\tfo\xa0ur ";
    int argc = 0;
    YVector<char *> argv;
    yWinMain(instance, nullptr, commandLine, SW_SHOW, argc, argv);

    // The second call passes null and SW_HIDE, so the checks further down also prove that it left
    // the instance and the show command of the first alone.
    EXPECT_EQ(debuggerOutput([] {
                  int count = 0;
                  YVector<char *> pieces;
                  yWinMain(nullptr, nullptr, nullptr, SW_HIDE, count, pieces);
              }),
              "Yx: Internal error: yWinMain should be called only once\n");
    EXPECT_EQ(debuggerOutput([] { yWinMsgHandler(YxDebugMsg, nullptr); }), "(null)\n");

    ASSERT_EQ(argc, 3);
    EXPECT_EQ(Messages(argv.begin(), argv.begin() + argc),
              (Messages{"one", "two three", "fo\xa0ur"}));
    // The vector holds one entry more than argc, a null that ends the list.
    EXPECT_EQ(argv.at(argc), nullptr);
    EXPECT_EQ(yWinAppInst(), instance);
    EXPECT_EQ(appCmdShow, SW_SHOW);
    EXPECT_TRUE(yAppFileName().endsWith(YString("\\") + theAppName + ".exe"));

    // Null brings back the default handler, which the next call then returns as the previous one.
    yInstallMsgHandler(nullptr);
    // Leaves the later tests of this process a handler that they can see.
    EXPECT_EQ(yInstallMsgHandler([](YxMsgType, const char *text) { ADD_FAILURE() << text; }),
              &yWinMsgHandler);
}

TEST(DecodeMessage, NamesMessagesAndTheirParameters)
{
    CREATESTRUCTW creation{};
    creation.x = 1;
    creation.cy = 40;
    // An atom in place of a pointer to a name; it has to be printed as a number and not read as
    // text.
    creation.lpszClass = MAKEINTRESOURCEW(0xc01a);
    // The percent sign must come out unchanged and not act as a place marker.
    creation.lpszName = L"100%1";
    creation.style = WS_CHILD | WS_VISIBLE;
    creation.dwExStyle = WS_EX_TOPMOST;
    const WINDOWPOS position{nullptr, HWND_TOPMOST, 1, 2, 3, 4, SWP_NOSIZE | SWP_NOMOVE};
    const auto at = [](const void *record) { return reinterpret_cast<LPARAM>(record); };

    // "@" stands for a null pointer.
    const struct {
        UINT message;
        WPARAM wParam;
        // For WM_KEYUP, 0xa01e0001 splits into repeat count 1, scan code 0x1e = 30, context bit 29
        // set, previous state bit 30 clear and transition bit 31 set.
        LPARAM lParam;
        const char *name;
        // Flags with the value zero, such as WS_OVERLAPPED, are listed too, and the names are
        // sorted.
        const char *detail;
    } cases[] = {
        {WM_USER, 0, 0, "WM_USER", "wParam(@) lParam(@)"},
        {1025, 0, 0, "WM_USER + 1", "wParam(@) lParam(@)"},
        {0xc000, 0, 0, "WM_APP + 16384", "wParam(@) lParam(@)"},
        {734, 0, 0, "WM_TABLET_FIRST + 30", "wParam(@) lParam(@)"},
        {9, 0, 0, "WM_(9)", "wParam(@) lParam(@)"},
        {WM_MOUSELEAVE, 1, 1, "WM_MOUSELEAVE", ""},
        {WM_CREATE, 0, 0, "WM_CREATE", ""},
        {WM_CREATE, 0, at(&creation), "WM_CREATE",
         "x,y(   1,   0) w,h(   0,  40) className(c01a) windowName(100%1) parent(@) "
         "style(WS_CHILD | WS_OVERLAPPED | WS_TILED | WS_VISIBLE) "
         "exStyle(WS_EX_LEFT | WS_EX_LTRREADING | WS_EX_RIGHTSCROLLBAR | WS_EX_TOPMOST)"},
        {WM_SETTEXT, 0, 0, "WM_SETTEXT", "Set Text ()"},
        {WM_SETTEXT, 0, at(L"a\u20ac"), "WM_SETTEXT", "Set Text (a?)"},
        {WM_WINDOWPOSCHANGED, 0, at(&position), "WM_WINDOWPOSCHANGED",
         "x,y(   1,   2) w,h(   3,   4) flags(SWP_NOMOVE | SWP_NOSIZE) hwndAfter(HWND_TOPMOST)"},
        {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 65535), "WM_SIZE",
         "w,h( 640,65535) showmode(SIZE_MAXIMIZED)"},
        {WM_MOUSEWHEEL, MK_SHIFT | MK_CONTROL, MAKELPARAM(-3, 7), "WM_MOUSEWHEEL",
         "x,y(  -3,   7) Virtual Keys(MK_CONTROL | MK_SHIFT)"},
        {WM_SETCURSOR, 0, MAKELPARAM(HTCLOSE, WM_MOUSEMOVE), "WM_SETCURSOR",
         "HitTestCode(0x14) MouseMsg(WM_MOUSEMOVE)"},
        {WM_KEYUP, 'A', LPARAM(0xa01e0001), "WM_KEYUP",
         "Virual-key(0x41) Scancode(30) Rep(1) Contextcode(1), Prev state(0), Trans state(1)"},
        {WM_IME_SETCONTEXT, 1, LPARAM(0x80000002), "WM_IME_SETCONTEXT",
         "Input context(Active) Show flags(ISC_SHOWUICOMPOSITIONWINDOW | "
         "ISC_SHOWUICANDIDATEWINDOW << 1)"},
        {WM_IME_NOTIFY, IMN_GUIDELINE, 0, "WM_IME_NOTIFY", "Command(IMN_GUIDELINE : @)"},
    };
    // The number of digits depends on the pointer size, so the text is made here and not written
    // into the table.
    const YString null = YString().sprintf("0x%p", nullptr);
    for (const auto &[message, wParam, lParam, name, detail] : cases) {
        const YString expected = YString().sprintf("%20s: hwnd(@) %s", name, detail);
        EXPECT_EQ(decodeMSG({nullptr, message, wParam, lParam, 0, {}}),
                  YString(expected).replace("@", null));
    }
}

} // namespace
} // namespace Tovrane::test
