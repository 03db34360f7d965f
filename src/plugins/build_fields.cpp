#include "plugins/build_fields.h"

#include "build_texts.h"

namespace Tovrane::plugins {
namespace {

constexpr int TagSize = 12;
constexpr int AreaSize = 528;

/// In the order of BuildField. Volatile, or the compiler would answer from the texts as written.
constinit const volatile char areas[][AreaSize] = {
    "yx_lcnsuser=" BUILD_LICENSEE,
    "yx_lcnsprod=" BUILD_LICENSED_PRODUCTS,
    "yx_prfxpath=" BUILD_PREFIX,
    "yx_docspath=" BUILD_PREFIX "\\doc",
    "yx_hdrspath=" BUILD_PREFIX "\\include",
    "yx_libspath=" BUILD_PREFIX "\\lib",
    "yx_binspath=" BUILD_PREFIX "\\bin",
    "yx_plugpath=" BUILD_PREFIX "\\plugins",
    "yx_datapath=" BUILD_PREFIX,
    "yx_trnspath=" BUILD_PREFIX "\\translations",
    "yx_demopath=" BUILD_PREFIX "\\demos",
    "yx_xmplpath=" BUILD_PREFIX "\\examples",
};

static_assert(std::size(areas) == std::size_t(BuildField::Examples) + 1);

} // namespace

YByteArray readBuildField(BuildField field)
{
    const volatile char *const area = areas[int(field)];
    YByteArray text;
    for (int i = TagSize; i < AreaSize && area[i] != '\0'; ++i)
        text += char(area[i]);
    return text;
}

} // namespace Tovrane::plugins
