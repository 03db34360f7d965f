#include "text/locale/windows_settings.h"

#include "core/bytes/byte_view.h"
#include "text/datetime/format_text.h"
#include "text/locale/locale_table.h"
#include "windows/text.h"

#include <tovrane/core/environment.h>
#include <tovrane/core/messages.h>

namespace Tovrane::locales {
namespace {

using dates::Quote;
using windows::callWideOrAnsi;
using windows::TextBuffer;

constexpr int TextSize = 255;

/// Returns the text that `call` writes into a buffer of `size` characters, unless it returns 0.
YString textOf(int size, auto call)
{
    TextBuffer buffer(size);
    return call(&buffer, size) != 0 ? buffer.text() : YString();
}

YString localeInfo(LCID lcid, LCTYPE type, int size = TextSize)
{
    return textOf(size, [&](TextBuffer *buffer, int room) {
        return callWideOrAnsi(GetLocaleInfoW, GetLocaleInfoA, lcid, type, buffer, room);
    });
}

YByteArray nameFromLcid(LCID lcid)
{
    const auto row = std::ranges::lower_bound(lcidToName, lcid, {}, &LcidName::lcid);
    return row != lcidToName.end() && row->lcid == lcid ? row->name : "";
}

YByteArray languageCodeOf(LCID lcid)
{
    // Windows has one code for both written forms of Norwegian.
    constexpr LANGID nynorsk = MAKELANGID(LANG_NORWEGIAN, SUBLANG_NORWEGIAN_NYNORSK);
    if (YLocale::c().toUInt(localeInfo(lcid, LOCALE_ILANGUAGE), nullptr, 16) == nynorsk)
        return "nn";
    return localeInfo(lcid, LOCALE_SISO639LANGNAME).toLatin1();
}

/// Takes one quoted text or one run of a letter off `picture`, and returns its counterpart.
YString convertItem(strings::View &picture)
{
    if (picture.front() == Quote) {
        YString text = dates::readQuotedText(picture);
        const bool isLoneQuote = text == YString(Quote);
        text.replace(YChar(Quote), YLatin1String("''"));
        return isLoneQuote ? text : Quote + text + Quote;
    }

    const auto take = [&](int count, const char *counterpart) {
        picture.remove_prefix(count);
        return YString::fromLatin1(counterpart);
    };
    const int run = dates::runLength(picture, 5);
    switch (picture.front()) {
    case u'y':
        return run >= 4 ? take(run, "yyyy") : take(std::min(run, 2), "yy");
    case u'g': // the era
        return run >= 2 ? take(2, "") : take(1, "g");
    case u't':
        return take(std::min(run, 2), "AP");
    default:
        return strings::toString(std::exchange(picture, picture.substr(run)).substr(0, run));
    }
}

} // namespace

YByteArray windowsLocaleName(LCID lcid)
{
    if (lcid == LOCALE_USER_DEFAULT) {
        const YByteArray name = ygetenv("LANG");
        if (name == "C" || splitName(bytes::view(name)))
            return name;
        lcid = GetUserDefaultLCID();
    }
    if (YSysInfo::windowsVersion() == YSysInfo::Windows95)
        return nameFromLcid(lcid);

    const YByteArray country = localeInfo(lcid, LOCALE_SISO3166CTRYNAME).toLatin1();
    YByteArray name = languageCodeOf(lcid);
    return country.isEmpty() ? name : name.append('_').append(country);
}

YString windowsLocaleInfo(LCTYPE type)
{
    const LCID lcid = GetUserDefaultLCID();
    const int size = callWideOrAnsi(GetLocaleInfoW, GetLocaleInfoA, lcid, type, nullptr, 0);
    const YString text = size > 0 ? localeInfo(lcid, type, size) : YString();
    if (text.isNull())
        yWarning("YLocale: empty windows locale info (%d)", int(type));
    return text;
}

YString wideLocaleInfo(LCTYPE type)
{
    wchar_t text[15];
    if (GetLocaleInfoW(GetUserDefaultLCID(), type, text, std::size(text)) == 0)
        return {};
    return windows::toString(text);
}

bool isDayBeforeMonth()
{
    return localeInfo(LOCALE_USER_DEFAULT, LOCALE_ILDATE) == YLatin1String("1");
}

YString windowsDateText(YDate date, YLocale::FormatType type)
{
    if (!std::in_range<WORD>(date.year()))
        return {};
    SYSTEMTIME parts = {};
    parts.wYear = WORD(date.year());
    parts.wMonth = WORD(date.month());
    parts.wDay = WORD(date.day());
    const DWORD flags = type == YLocale::LongForm ? DATE_LONGDATE : DATE_SHORTDATE;
    return textOf(TextSize, [&](TextBuffer *buffer, int room) {
        return callWideOrAnsi(GetDateFormatW, GetDateFormatA, GetUserDefaultLCID(), flags, &parts,
                              nullptr, buffer, room);
    });
}

YString windowsTimeText(YTime time)
{
    SYSTEMTIME parts = {};
    parts.wHour = WORD(time.hour());
    parts.wMinute = WORD(time.minute());
    parts.wSecond = WORD(time.second());
    return textOf(TextSize, [&](TextBuffer *buffer, int room) {
        return callWideOrAnsi(GetTimeFormatW, GetTimeFormatA, GetUserDefaultLCID(), DWORD(0),
                              &parts, nullptr, buffer, room);
    });
}

YString convertWindowsPicture(const YString &picture)
{
    strings::Builder format;
    for (strings::View rest = strings::view(picture); !rest.empty();)
        format.append(convertItem(rest));
    return format.take();
}

} // namespace Tovrane::locales
