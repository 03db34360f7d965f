/*
 * Fills the attribute records of a text by running the analyses in turn, and creates and deletes
 * the face records that pair a font with its table reader.
 */
#include <tovrane/text/shaping.h>

#include "text/boundaries/analysis.h"

namespace Tovrane {

// The alignment of 1 lets YTextBoundaryFinder put records into a plain byte buffer.
static_assert(sizeof(HB_CharAttributes) == 4 && alignof(HB_CharAttributes) == 1);
static_assert(sizeof(HB_ScriptItem) == 16);

struct HB_FaceRec_ {
    void *font;
    FontTableReader getFontTable;
};

void boundaries::markWhiteSpace(strings::View text, HB_CharAttributes *attributes)
{
    for (const YChar ch : text) {
        *attributes = {};
        attributes++->whiteSpace = ch.isSpace();
    }
}

// Leaves the word and sentence bits cleared; YTextBoundaryFinder adds them afterwards.
void yGetCharAttributes(const ushort *string, uint length, const HB_ScriptItem *, uint,
                        HB_CharAttributes *attributes)
{
    const strings::View text(reinterpret_cast<const char16_t *>(string), length);
    boundaries::markWhiteSpace(text, attributes);
    boundaries::markGraphemes(text, attributes);
    boundaries::markLineBreaks(text, attributes);
}

HB_FaceRec_ *yHBNewFace(void *font, FontTableReader getFontTable)
{
    return new HB_FaceRec_{font, getFontTable};
}

void yHBFreeFace(HB_FaceRec_ *face)
{
    delete face;
}

uchar yShapeItem(HB_ShaperItem *)
{
    return false;
}

} // namespace Tovrane
