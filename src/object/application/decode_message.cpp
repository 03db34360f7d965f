#include <tovrane/object/win_main.h>

#include "object/application/message_names.h"

#include <algorithm>
#include <span>

namespace Tovrane {
namespace {

using Names = std::span<const names::Name>;

constexpr int nameWidth = 20;
constexpr int hexadecimal = 16;

YString format(const char *pattern, auto... arguments)
{
    return YString().sprintf(pattern, arguments...);
}

/// A message parameter as "%p" takes it.
void *address(LONG_PTR parameter)
{
    return reinterpret_cast<void *>(parameter);
}

/// The name of `value`; empty when it has none.
const char *nameOf(LONGLONG value, Names names)
{
    const auto found = std::ranges::find(names, value, &names::Name::value);
    return found == names.end() ? "" : found->text;
}

/// The names of all flags that lie wholly within `value`.
YString flagsOf(DWORD value, Names names)
{
    YString text;
    for (const auto &[mask, name] : names) {
        if ((value & DWORD(mask)) == DWORD(mask))
            text += format(text.isEmpty() ? "%s" : " | %s", name);
    }
    return text;
}

YString latin1Text(const wchar_t *text)
{
    return text ? YString::fromLatin1(YString::fromWCharArray(text).toLatin1().constData())
                : YString();
}

/// Empty for a message that Windows does not name.
YString systemMessageName(UINT message)
{
    for (const auto &[first, last] : names::messageRanges) {
        if (message > first.value && message < last)
            return format("%s + %u", first.text, message - UINT(first.value));
    }
    return YString::fromLatin1(nameOf(message, names::messages));
}

YString messageName(UINT message)
{
    if (message > WM_APP)
        return format("WM_APP + %u", message - WM_APP);
    if (message > WM_USER)
        return format("WM_USER + %u", message - WM_USER);
    const YString name = systemMessageName(message);
    return name.isEmpty() ? format("WM_(%u)", message) : name;
}

YString geometry(int x, int y, int width, int height)
{
    return format("x,y(%4d,%4d) w,h(%4d,%4d)", x, y, width, height);
}

YString creationDetail(const CREATESTRUCTW *creation)
{
    if (!creation)
        return {};
    const YString className =
        IS_INTRESOURCE(creation->lpszClass)
            ? YString::number(yuint64(yuintptr(creation->lpszClass)), hexadecimal)
            : latin1Text(creation->lpszClass);
    return format("%%1 className(%%2) windowName(%%3) parent(0x%p) style(%%4) exStyle(%%5)",
                  creation->hwndParent)
        .arg(geometry(creation->x, creation->y, creation->cx, creation->cy), className,
             latin1Text(creation->lpszName), flagsOf(creation->style, names::styles),
             flagsOf(creation->dwExStyle, names::extendedStyles));
}

YString positionDetail(const WINDOWPOS *position)
{
    if (!position)
        return {};
    const auto place = reinterpret_cast<yintptr>(position->hwndInsertAfter);
    YString after = YString::fromLatin1(nameOf(place, names::stackingPlaces));
    if (after.isEmpty())
        after = YString::number(yuint64(yuintptr(place)), hexadecimal);
    return format("%%1 flags(%%2) hwndAfter(%%3)")
        .arg(geometry(position->x, position->y, position->cx, position->cy),
             flagsOf(position->flags, names::positionFlags), after);
}

YString keyDetail(WPARAM key, LPARAM state)
{
    const WORD flags = HIWORD(state);
    return format("Virual-key(0x%x) Scancode(%d) Rep(%d) Contextcode(%d), Prev state(%d), "
                  "Trans state(%d)",
                  UINT(key), LOBYTE(flags), LOWORD(state), bool(flags & KF_ALTDOWN),
                  bool(flags & KF_REPEAT), bool(flags & KF_UP));
}

YString detail(const MSG &message)
{
    const WPARAM wParam = message.wParam;
    const LPARAM lParam = message.lParam;
    const WORD low = LOWORD(lParam);
    const WORD high = HIWORD(lParam);

    if ((message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSEWHEEL)
        || message.message == WM_MOUSEHOVER) {
        return format("x,y(%4d,%4d) Virtual Keys(%%1)", short(low), short(high))
            .arg(flagsOf(DWORD(wParam), names::mouseKeys));
    }

    switch (message.message) {
    case WM_CREATE:
        return creationDetail(reinterpret_cast<const CREATESTRUCTW *>(lParam));
    case WM_DESTROY:
        return format("Destroy hwnd (0x%p)", message.hwnd);
    case WM_MOVE:
        return format("x,y(%4d,%4d)", low, high);
    case WM_SIZE:
        return format("w,h(%4d,%4d) showmode(%s)", low, high, nameOf(wParam, names::sizeModes));
    case WM_ACTIVATE:
        return format("%s Hwnd (0x%p)", nameOf(wParam, names::activations), message.hwnd);
    case WM_SETFOCUS:
        return format("Lost Focus (0x%p)", address(wParam));
    case WM_KILLFOCUS:
        return format("Hwnd gaining keyboard focus (0x%p)", address(wParam));
    case WM_SETTEXT:
        return format("Set Text (%%1)").arg(latin1Text(reinterpret_cast<const wchar_t *>(lParam)));
    case WM_PAINT:
    case WM_ERASEBKGND:
        return format("hdc(0x%p)", address(wParam));
    case WM_SETCURSOR:
        return format("HitTestCode(0x%x) MouseMsg(%%1)", low).arg(systemMessageName(high));
    case WM_MOUSEACTIVATE:
        return format("TLW(0x%p) HittestCode(0x%x) MouseMsg(%%1)", address(wParam), low)
            .arg(systemMessageName(high));
    case WM_WINDOWPOSCHANGED:
        return positionDetail(reinterpret_cast<const WINDOWPOS *>(lParam));
    case WM_NCACTIVATE:
        return format(wParam ? "Active Titlebar" : "Inactive Titlebar");
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_IME_CHAR:
        return keyDetail(wParam, lParam);
    case WM_CAPTURECHANGED:
        return format("Hwnd gaining capture (0x%p)", address(lParam));
    case WM_IME_SETCONTEXT:
        return format("Input context(%s) Show flags(%%1)", wParam ? "Active" : "Inactive")
            .arg(flagsOf(DWORD(lParam), names::inputMethodWindows));
    case WM_IME_NOTIFY:
        return format("Command(%s : 0x%p)", nameOf(wParam, names::inputMethodCommands),
                      address(lParam));
    case WM_MOUSELEAVE:
    case WM_QUERYNEWPALETTE:
        return {};
    default:
        return format("wParam(0x%p) lParam(0x%p)", address(wParam), address(lParam));
    }
}

} // namespace

YString decodeMSG(const MSG &message)
{
    return messageName(message.message).rightJustified(nameWidth)
           + format(": hwnd(0x%p) ", message.hwnd) + detail(message);
}

} // namespace Tovrane
