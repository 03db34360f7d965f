#include <tovrane/object/core_application.h>

#include <tovrane/text/text_codec.h>

namespace Tovrane {
namespace {

/// Replaces each "%n" in `text` by `count`, and each "%Ln" by its localized form.
void insertCount(YString &text, int count)
{
    const auto hasAt = [&](int i, char16_t c) { return i < text.size() && text.at(i) == YChar(c); };

    for (int at = 0; (at = text.indexOf(YChar(u'%'), at)) >= 0;) {
        const bool isLocalized = hasAt(at + 1, u'L');
        const int markerSize = isLocalized ? 2 : 1;
        if (!hasAt(at + markerSize, u'n')) {
            at += markerSize;
            continue;
        }
        const YString number = YString::fromLatin1(isLocalized ? "%L1" : "%1").arg(count);
        text.replace(at, markerSize + 1, number);
        at += number.size();
    }
}

YString decodeSource(const char *text, YCoreApplication::Encoding encoding)
{
    if (encoding == YCoreApplication::Utf8)
        return YString::fromUtf8(text);
    const YTextCodec *const codec = YTextCodec::codecForTr();
    return codec && text ? codec->toUnicode(text) : YString::fromLatin1(text);
}

} // namespace

YString YCoreApplication::translate(const char *, const char *sourceText, const char *,
                                    Encoding encoding, int count)
{
    YString text = decodeSource(sourceText, encoding);
    if (count >= 0)
        insertCount(text, count);
    return text;
}

} // namespace Tovrane
