/*
 * Prints values for debugging, mostly as a type name with the parts in parentheses. Each operator
 * takes its YDebug by value, but the copy shares the caller's record, so text and spacing changes
 * reach the caller. Most forms go through printCompact; those for lines, open modes, messages and
 * a null object begin with whatever spacing the caller has set.
 */
#include <tovrane/io/debug_forms.h>

#include <tovrane/core/bit_array.h>
#include <tovrane/core/line.h>
#include <tovrane/core/rect.h>
#include <tovrane/core/string_list.h>
#include <tovrane/object/win_main.h>
#include <tovrane/text/date_time.h>
#include <tovrane/text/locale.h>
#include <tovrane/text/regexp.h>

namespace Tovrane {
namespace {

/// Writes the pieces with nothing between them and a blank behind them.
YDebug printCompact(YDebug debug, const auto &...pieces)
{
    (debug.nospace() << ... << pieces);
    // Spacing is on afterwards even if the caller had turned it off.
    return debug.space();
}

YDebug printRect(YDebug debug, const char *opening, const auto &rect)
{
    // A YRect at 1,2 with a width of 30 and a height of 40 gives "YRect(1,2 30x40) ".
    return printCompact(debug, opening, rect.x(), ',', rect.y(), ' ', rect.width(), 'x',
                        rect.height(), ')');
}

} // namespace

YDebug operator<<(YDebug debug, const YPoint &point)
{
    return printCompact(debug, "YPoint(", point.x(), ',', point.y(), ')');
}

YDebug operator<<(YDebug debug, const YPointF &point)
{
    // Spacing stays off on return and no blank follows, so the next piece joins this one until
    // space() is called.
    return debug.nospace() << "YPointF(" << point.x() << ", " << point.y() << ')';
}

YDebug operator<<(YDebug debug, const YSize &size)
{
    return printCompact(debug, "YSize(", size.width(), ", ", size.height(), ')');
}

YDebug operator<<(YDebug debug, const YSizeF &size)
{
    return printCompact(debug, "YSizeF(", size.width(), ", ", size.height(), ')');
}

YDebug operator<<(YDebug debug, const YRect &rect)
{
    return printRect(debug, "YRect(", rect);
}

YDebug operator<<(YDebug debug, const YRectF &rect)
{
    return printRect(debug, "YRectF(", rect);
}

YDebug operator<<(YDebug debug, const YLine &line)
{
    return debug << "YLine(" << line.p1() << "," << line.p2() << ")";
}

YDebug operator<<(YDebug debug, const YLineF &line)
{
    // The first point turns spacing off, so the pieces behind it run together, and it is still off
    // on return.
    return debug << "YLineF(" << line.p1() << "," << line.p2() << ")";
}

YDebug operator<<(YDebug debug, const YBitArray &bits)
{
    debug.nospace() << "YBitArray(";
    // With spacing off, the bits 1, 0, 1 come out as 101.
    for (int i = 0; i < bits.size(); ++i)
        debug << (bits[i] ? '1' : '0');
    return printCompact(debug, ')');
}

YDebug operator<<(YDebug debug, const YDate &date)
{
    return printCompact(debug, "YDate(", date.toString(), ')');
}

YDebug operator<<(YDebug debug, const YTime &time)
{
    return printCompact(debug, "YTime(", time.toString(), ')');
}

YDebug operator<<(YDebug debug, const YDateTime &value)
{
    return printCompact(debug, "YDateTime(", value.toString(), ')');
}

YDebug operator<<(YDebug debug, const YLocale &locale)
{
    return printCompact(debug, "YLocale(", locale.name(), ')');
}

YDebug operator<<(YDebug debug, const YRegExp &regExp)
{
    return printCompact(debug, "YRegExp(", regExp.pattern(), ')');
}

YDebug operator<<(YDebug debug, const YObject *object)
{
    if (!object)
        return debug << "YObject(0x0) ";
    // The cast selects the form for plain addresses; without it the pointer would call this
    // operator again, without end.
    debug.nospace() << object->className() << '(' << static_cast<const void *>(object);
    if (const YString name = object->objectName(); !name.isEmpty())
        debug << ", name = " << name;
    return printCompact(debug, ')');
}

YDebug operator<<(YDebug debug, YIODevice::OpenMode mode)
{
    constexpr std::pair<YIODevice::OpenModeFlag, const char *> alphabeticalNames[] = {
        {YIODevice::Append, "Append"},       {YIODevice::NotOpen, "NotOpen"},
        {YIODevice::ReadOnly, "ReadOnly"},   {YIODevice::Text, "Text"},
        {YIODevice::Truncate, "Truncate"},   {YIODevice::Unbuffered, "Unbuffered"},
        {YIODevice::WriteOnly, "WriteOnly"},
    };
    YStringList names;
    // The table's order decides the order of the names, whatever the flag values: a mode with both
    // accesses gives ReadOnly|WriteOnly.
    for (const auto &[flag, name] : alphabeticalNames) {
        if (mode.testFlag(flag))
            names.append(YLatin1String(name));
    }
    return debug << "OpenMode(" << names.join(YLatin1String("|")) << ")";
}

YDebug operator<<(YDebug debug, const MSG &message)
{
    return debug << decodeMSG(message);
}

} // namespace Tovrane
