// The entry points through which the graphical library analyses and shapes text.

#pragma once

#include <tovrane/core/unicode_tables.h>

namespace Tovrane {

/// Describes one UTF-16 unit and the place before it. The record may lie at any address.
struct HB_CharAttributes {
    enum LineBreak : uchar { NoBreak = 0, BreakAllowed = 2, BreakForced = 3 };

    uchar lineBreak : 2; ///< a LineBreak
    uchar whiteSpace : 1;
    uchar cursorStop : 1; ///< a grapheme cluster begins
    uchar wordBoundary : 1;
    uchar sentenceBoundary : 1;
    uchar reserved[3];
};

/// A run of units in one script.
struct HB_ScriptItem {
    uint position;
    uint length;
    YUnicodeTables::Script script;
    uchar bidiLevel;
};

/// Fills one record for each of the `length` units with line breaks, white space and cursor stops;
/// its other bits are cleared. The rules are the same for all scripts, so `items` may be null.
Y_CORE_EXPORT void yGetCharAttributes(const ushort *string, uint length, const HB_ScriptItem *items,
                                      uint itemCount, HB_CharAttributes *attributes);

struct HB_ShaperItem;
struct HB_FaceRec_;

/// The result of a font's callback; its values are the graphical library's.
enum HB_Error : int {};
using FontTableReader = HB_Error (*)(void *font, uint tag, uchar *buffer, uint *length);

/// Returns a face that keeps a font and the reader of its tables. Release it with yHBFreeFace().
Y_CORE_EXPORT HB_FaceRec_ *yHBNewFace(void *font, FontTableReader getFontTable);

/// Releases a face, which may be null.
Y_CORE_EXPORT void yHBFreeFace(HB_FaceRec_ *face);

/// Returns 0, for failure, and leaves `item` alone: this library shapes no glyphs.
Y_CORE_EXPORT uchar yShapeItem(HB_ShaperItem *item);

} // namespace Tovrane
