#pragma once

#include "object/translations/catalogue.h"

#include <tovrane/object/private/object_private.h>
#include <tovrane/object/translator.h>

namespace Tovrane {

class YTranslatorPrivate : public YObjectPrivate {
public:
    Y_PUBLIC_PART(YTranslator)

    /// The bytes behind `catalogue` when they came from a file.
    YByteArray fileContents;
    translations::Catalogue catalogue;
};

} // namespace Tovrane
