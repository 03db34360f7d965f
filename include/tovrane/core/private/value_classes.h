#pragma once

// Names the value classes of the core area, for headers that declare operators on all of them.

namespace Tovrane {

class YBitArray;
class YByteArray;
class YChar;
class YLine;
class YLineF;
class YPoint;
class YPointF;
class YRect;
class YRectF;
class YSize;
class YSizeF;
class YString;
class YStringRef;

template <class T>
class YLinkedList;
template <class T>
class YList;
template <class T>
class YSet;
template <class T>
class YVector;
template <class Key, class Value>
class YHash;
template <class Key, class Value>
class YMap;
template <class First, class Second>
struct YPair;

} // namespace Tovrane
