// The forms of YString::arg() that take a number.

#include <tovrane/core/string.h>

#include "core/global/plain_arithmetic.h"
#include "core/strings/escapes.h"
#include "text/locale/locale_table.h"

#include <tovrane/core/messages.h>
#include <tovrane/text/private/locale_private.h>

namespace Tovrane {
namespace {

/// Replaces the lowest escapes of `text` by what `format(row, flags)` makes of `value`. When there
/// are none, it warns with `missing`, which takes the text and the value.
template <typename Number, typename Format>
YString withNumber(const YString &text, Number value, int width, YChar fill, const char *missing,
                   Format format)
{
    const strings::LowestEscapes escapes(text);
    if (escapes.isEmpty()) {
        yWarning(missing, text.toUtf8().constData(), value);
        return text;
    }
    // The formatter puts zeros behind the sign, where plain padding would put them before it. It
    // pads only on the left, and zeros behind a number would make another number of it, so the
    // replacement adds no fill of its own then.
    const bool zeroFilled = fill == u'0';
    const unsigned flags = zeroFilled ? YLocalePrivate::PadWithZeros : YLocalePrivate::NoFlags;
    const YString plain = escapes.hasPlain() ? format(locales::cRow(), flags) : YString();
    const YString localized = escapes.hasLocalized()
                                  ? format(*YLocale().d(), flags | YLocalePrivate::GroupDigits)
                                  : YString();
    return escapes.replaced(plain, localized, zeroFilled ? 0 : width, fill);
}

} // namespace

YString YString::arg(yint64 value, int width, int base, YChar fill) const
{
    return withNumber(*this, value, width, fill, "YString::arg: Argument missing: %s, %lld",
                      [&](const YLocalePrivate &row, unsigned flags) {
                          return row.longLongToString(value, -1, base, width, flags);
                      });
}

YString YString::arg(yuint64 value, int width, int base, YChar fill) const
{
    return withNumber(*this, value, width, fill, "YString::arg: Argument missing: %s, %llu",
                      [&](const YLocalePrivate &row, unsigned flags) {
                          return row.unsLongLongToString(value, -1, base, width, flags);
                      });
}

YString YString::realArg(float value, int width, char format, int precision, YChar fill) const
{
    const PlainArithmetic arithmetic;
    PlainArithmetic::fence(value);
    return realArg(double(value), width, format, precision, fill);
}

YString YString::realArg(long double value, int width, char format, int precision, YChar fill) const
{
    const PlainArithmetic arithmetic;
    PlainArithmetic::fence(value);
    return realArg(double(value), width, format, precision, fill);
}

YString YString::realArg(double value, int width, char format, int precision, YChar fill) const
{
    const PlainArithmetic arithmetic;
    return withNumber(*this, value, width, fill, "YString::arg: Argument missing: %s, %g",
                      [&](const YLocalePrivate &row, unsigned flags) {
                          return row.doubleToString(value, precision,
                                                    YLocalePrivate::doubleFormOf(format), width,
                                                    flags | YLocalePrivate::caseFlagOf(format));
                      });
}

YString YString::arg(short value, int width, int base, YChar fill) const
{
    return arg(yint64(value), width, base, fill);
}

YString YString::arg(ushort value, int width, int base, YChar fill) const
{
    return arg(yuint64(value), width, base, fill);
}

YString YString::arg(int value, int width, int base, YChar fill) const
{
    return arg(yint64(value), width, base, fill);
}

YString YString::arg(uint value, int width, int base, YChar fill) const
{
    return arg(yuint64(value), width, base, fill);
}

YString YString::arg(long value, int width, int base, YChar fill) const
{
    return arg(yint64(value), width, base, fill);
}

YString YString::arg(ulong value, int width, int base, YChar fill) const
{
    return arg(yuint64(value), width, base, fill);
}

} // namespace Tovrane
