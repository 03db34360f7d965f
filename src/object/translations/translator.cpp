#include "object/translations/translator_private.h"

#include "core/bytes/byte_view.h"

#include <tovrane/object/private/core_application_private.h>

namespace Tovrane {
namespace {

constexpr int NoCount = -1;

translations::MessageKey keyOf(const char *context, const char *sourceText, const char *comment)
{
    return {bytes::view(context), bytes::view(sourceText), bytes::view(comment)};
}

} // namespace

YTranslator::YTranslator(YObject *parent) : YObject(*new YTranslatorPrivate, parent) {}

YTranslator::YTranslator(YObject *parent, const char *name) : YTranslator(parent)
{
    setObjectName(YString::fromAscii(name));
}

YTranslator::~YTranslator()
{
    if (YCoreApplication::instance())
        YCoreApplication::removeTranslator(this);
}

bool YTranslator::load(const uchar *data, int size)
{
    using translations::Catalogue;
    const auto parsed = Catalogue::parse(bytes::view(reinterpret_cast<const char *>(data), size));
    d_func()->catalogue = parsed.value_or(Catalogue());
    d_func()->fileContents.clear();

    if (YCoreApplicationPrivate::isTranslatorInstalled(this)) {
        YCoreApplication::postEvent(YCoreApplication::instance(),
                                    new YEvent(YEvent::LanguageChange));
    }
    return parsed.has_value();
}

YString YTranslator::translate(const char *context, const char *sourceText,
                               const char *comment) const
{
    return d_func()->catalogue.find(keyOf(context, sourceText, comment), NoCount);
}

YString YTranslator::translate(const char *context, const char *sourceText, const char *comment,
                               int count) const
{
    if (count == NoCount)
        return translate(context, sourceText, comment);
    return d_func()->catalogue.find(keyOf(context, sourceText, comment), count);
}

bool YTranslator::isEmpty() const
{
    return d_func()->fileContents.isEmpty() && d_func()->catalogue.isEmpty();
}

} // namespace Tovrane
