// The installed translators, and the lookup through them.

#include <tovrane/object/private/core_application_private.h>

#include <tovrane/core/private/mutex_pool.h>
#include <tovrane/object/translator.h>
#include <tovrane/text/text_codec.h>

namespace Tovrane {
namespace {

using Translators = YList<YTranslator *>;

/// Calls `use` with the application's list, under its lock: every thread translates its messages.
template <typename Use>
auto withTranslators(YCoreApplication *application, Use use)
{
    Translators &translators =
        static_cast<YCoreApplicationPrivate *>(YObjectPrivate::get(application))->translators;
    const YMutexLocker locker(YMutexPool::globalInstanceGet(&translators));
    return use(translators);
}

/// Returns a copy of the list; empty without an application object.
Translators installedTranslators()
{
    YCoreApplication *const application = YCoreApplication::instance();
    if (!application)
        return {};
    return withTranslators(application, [](const Translators &list) { return list; });
}

void announceLanguageChange()
{
    YEvent change(YEvent::LanguageChange);
    YCoreApplication::sendEvent(YCoreApplication::instance(), &change);
}

YString findTranslation(const char *context, const char *sourceText, const char *comment, int count)
{
    const Translators translators = installedTranslators();
    for (const YTranslator *translator : translators) {
        const YString text = translator->translate(context, sourceText, comment, count);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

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
    return codec ? codec->toUnicode(text) : YString::fromLatin1(text);
}

} // namespace

void YCoreApplication::installTranslator(YTranslator *translator)
{
    if (!translator || !YCoreApplicationPrivate::checkInstance("installTranslator"))
        return;
    withTranslators(self, [&](Translators &list) { list.prepend(translator); });
    if (!translator->isEmpty())
        announceLanguageChange();
}

void YCoreApplication::removeTranslator(YTranslator *translator)
{
    if (!translator || !YCoreApplicationPrivate::checkInstance("removeTranslator"))
        return;
    const int removed =
        withTranslators(self, [&](Translators &list) { return list.removeAll(translator); });
    if (removed > 0 && !closingDown())
        announceLanguageChange();
}

bool YCoreApplicationPrivate::isTranslatorInstalled(YTranslator *translator)
{
    return installedTranslators().contains(translator);
}

YString YCoreApplication::translate(const char *context, const char *sourceText,
                                    const char *disambiguation, Encoding encoding, int count)
{
    if (!sourceText)
        return {};
    YString text = findTranslation(context, sourceText, disambiguation, count);
    if (text.isEmpty())
        text = decodeSource(sourceText, encoding);
    if (count >= 0)
        insertCount(text, count);
    return text;
}

} // namespace Tovrane
