/*
 * Keeps the built-in types in one table of macro rows and derives code from it, so that an
 * enumerator, its id and its C++ type cannot drift apart. A user passes the name of a
 * three-parameter macro to one of the lists, which expands it once for each row. The code below
 * does this twice: to declare the GUI classes, and to specialize a variable template that turns a
 * type into its id at compile time. The declarations have to come before that second step, which
 * names each listed type but needs none of them to be complete.
 */
#pragma once

// The types with fixed meta-type ids, as lists of ROW(enumerator, id, type). The enumerators are
// those of YMetaType::Type and YVariant::Type, and the spelling of a type is its registered name.
// The ids appear in stored data.

#include <tovrane/core/global.h>

// Rows follow each other without a separator, so the macro passed as ROW must bring its own comma
// or semicolon. A type has to be a single macro argument: YMap<YString, YVariant> would split at
// its comma, which is why the row says YVariantMap. A class added here also needs a declaration
// further down. Because stored data holds the ids, a new row takes an unused number and the
// existing ones keep theirs.
#define Y_FOR_EACH_CORE_TYPE(ROW)                                                                  \
    ROW(Bool, 1, bool)                                                                             \
    ROW(Int, 2, int)                                                                               \
    ROW(UInt, 3, uint)                                                                             \
    ROW(LongLong, 4, ylonglong)                                                                    \
    ROW(ULongLong, 5, yulonglong)                                                                  \
    ROW(Double, 6, double)                                                                         \
    ROW(Char, 7, YChar)                                                                            \
    ROW(Map, 8, YVariantMap)                                                                       \
    ROW(List, 9, YVariantList)                                                                     \
    ROW(String, 10, YString)                                                                       \
    ROW(StringList, 11, YStringList)                                                               \
    ROW(ByteArray, 12, YByteArray)                                                                 \
    ROW(BitArray, 13, YBitArray)                                                                   \
    ROW(Date, 14, YDate)                                                                           \
    ROW(Time, 15, YTime)                                                                           \
    ROW(DateTime, 16, YDateTime)                                                                   \
    ROW(Url, 17, YUrl)                                                                             \
    ROW(Locale, 18, YLocale)                                                                       \
    ROW(Rect, 19, YRect)                                                                           \
    ROW(RectF, 20, YRectF)                                                                         \
    ROW(Size, 21, YSize)                                                                           \
    ROW(SizeF, 22, YSizeF)                                                                         \
    ROW(Line, 23, YLine)                                                                           \
    ROW(LineF, 24, YLineF)                                                                         \
    ROW(Point, 25, YPoint)                                                                         \
    ROW(PointF, 26, YPointF)                                                                       \
    ROW(RegExp, 27, YRegExp)                                                                       \
    ROW(Hash, 28, YVariantHash)

/// Values of these exist only when the GUI library is loaded.
#define Y_FOR_EACH_GUI_TYPE(ROW)                                                                   \
    ROW(ColorGroup, 63, YColorGroup)                                                               \
    ROW(Font, 64, YFont)                                                                           \
    ROW(Pixmap, 65, YPixmap)                                                                       \
    ROW(Brush, 66, YBrush)                                                                         \
    ROW(Color, 67, YColor)                                                                         \
    ROW(Palette, 68, YPalette)                                                                     \
    ROW(Icon, 69, YIcon)                                                                           \
    ROW(Image, 70, YImage)                                                                         \
    ROW(Polygon, 71, YPolygon)                                                                     \
    ROW(Region, 72, YRegion)                                                                       \
    ROW(Bitmap, 73, YBitmap)                                                                       \
    ROW(Cursor, 74, YCursor)                                                                       \
    ROW(SizePolicy, 75, YSizePolicy)                                                               \
    ROW(KeySequence, 76, YKeySequence)                                                             \
    ROW(Pen, 77, YPen)                                                                             \
    ROW(TextLength, 78, YTextLength)                                                               \
    ROW(TextFormat, 79, YTextFormat)                                                               \
    ROW(Matrix, 80, YMatrix)                                                                       \
    ROW(Transform, 81, YTransform)

// clang-format off
#define Y_FOR_EACH_FURTHER_TYPE(ROW)                                                               \
    ROW(VoidPointer, 128, void*)                                                                   \
    ROW(Long, 129, long)                                                                           \
    ROW(Short, 130, short)                                                                         \
    ROW(PlainChar, 131, char)                                                                      \
    ROW(ULong, 132, ulong)                                                                         \
    ROW(UShort, 133, ushort)                                                                       \
    ROW(UChar, 134, uchar)                                                                         \
    ROW(Float, 135, float)                                                                         \
    ROW(ObjectPointer, 136, YObject*)                                                              \
    ROW(WidgetPointer, 137, YWidget*)
// clang-format on

#define Y_FOR_EACH_BUILTIN_TYPE(ROW)                                                               \
    Y_FOR_EACH_CORE_TYPE(ROW) Y_FOR_EACH_GUI_TYPE(ROW) Y_FOR_EACH_FURTHER_TYPE(ROW)

// For use inside the braces of an enum: the row for Bool becomes "Bool = 1,", and the comma after
// the last row is allowed there. The type is dropped, so the enum does not depend on the
// declarations below. Unlike the two helper macros further down, this one stays defined for files
// that include the header.
#define Y_TYPE_ENUMERATOR(Name, id, Type) Name = id,

namespace Tovrane {

// Declarations are enough here, because a type may be a template argument while it is still
// incomplete.
class YBitArray;
class YByteArray;
class YChar;
class YDate;
class YDateTime;
class YLine;
class YLineF;
class YLocale;
// Needed for the pointer row YObject*; the class itself has no id.
class YObject;
class YPoint;
class YPointF;
class YRect;
class YRectF;
class YRegExp;
class YSize;
class YSizeF;
class YString;
// Being declared as a class, it cannot be turned into an alias of YList<YString> without a
// conflict here.
class YStringList;
class YTime;
class YUrl;
// Has no row of its own; it is the value type of the three container aliases below.
class YVariant;
// Written by hand because its row holds the type YWidget*, from which no class declaration can be
// formed.
class YWidget;

// Fits the GUI list because each of its rows names a plain class: the row for Font becomes "class
// YFont;". The core list could not be used this way, since it also holds bool and aliases such as
// YVariantMap.
#define Y_DECLARE_CLASS(Name, id, Type) class Type;
Y_FOR_EACH_GUI_TYPE(Y_DECLARE_CLASS)
#undef Y_DECLARE_CLASS

template <typename T>
class YList;
template <typename Key, typename T>
class YMap;
// YVariantHash and YVariantMap both lead from YString to YVariant, yet they are distinct types
// with separate ids, 28 and 8.
template <typename Key, typename T>
class YHash;

using YVariantList = YList<YVariant>;
using YVariantMap = YMap<YString, YVariant>;
using YVariantHash = YHash<YString, YVariant>;

namespace YxPrivate {

/// The fixed id of `T`, or 0 when it has none.
template <typename T>
inline constexpr int builtinTypeId = 0;

// A specialization does not inherit "inline" from the primary template, so it is repeated here.
// The match is exact: builtinTypeId<int> is 2, but builtinTypeId<const int> and builtinTypeId<int
// &> fall back to 0, so qualifiers and references must be stripped first. Listing a type twice
// fails to compile as a redefinition, whereas giving two types the same id goes unnoticed here.
#define Y_DEFINE_TYPE_ID(Name, id, Type)                                                           \
    template <>                                                                                    \
    inline constexpr int builtinTypeId<Type> = id;
// Covers all three lists, so long yields 129 and int yields 2 even where both have the same size.
// No row uses 0, which keeps that value free to mean "no fixed id". A specialization must be seen
// before the first use of builtinTypeId for its type, so code that asks for an id has to include
// this header rather than declare the template itself.
Y_FOR_EACH_BUILTIN_TYPE(Y_DEFINE_TYPE_ID)
#undef Y_DEFINE_TYPE_ID

} // namespace YxPrivate
} // namespace Tovrane
