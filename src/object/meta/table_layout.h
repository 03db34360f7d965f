#pragma once

// The layout of a meta-object's integer table, which tools/meta_tables.py writes:
//
//     header           revision, class name, then a count and a position for each Section
//     class info       InfoField...
//     methods          MethodField...
//     properties       PropertyField...; when any has a notify signal, one method index each
//     follows enumerators      EnumField...; then the pairs of key and value of each constructors
//     as methods
//     0
//
// Positions count integers from the start of the table. Texts are offsets into the string block.

#include <tovrane/object/meta_object.h>

namespace Tovrane::meta {

/// Tables below this revision have no constructors, and their extra data is a plain list.
constexpr uint revisionWithConstructors = 2;

enum InfoField { InfoName, InfoValue, InfoSize };
enum MethodField { Signature, ParameterNames, ResultType, Tag, MethodFlags, MethodSize };
enum PropertyField { PropertyName, PropertyType, PropertyFlags, PropertySize };
enum EnumField { EnumName, EnumIsFlag, EnumKeyCount, EnumFirstPair, EnumSize };
enum PairField { PairKey, PairValue, PairSize };

/// The flags of a method hold its access, its kind and its attributes.
constexpr uint accessMask = 0x3;
constexpr uint kindMask = 0x3;
constexpr int kindShift = 2;
constexpr int attributeShift = 4;

/// The flags of a property, besides those of its type (see generated_code.h).
enum PropertyFlag : uint {
    Readable = 0x1,
    Writable = 0x2,
    Resettable = 0x4,
    StandardSetter = 0x100,
    Designable = 0x1000,
    Scriptable = 0x4000,
    Stored = 0x10000,
    Editable = 0x40000,
    User = 0x100000,
    HasNotifySignal = 0x400000,
};

inline bool hasConstructorSection(const YMetaObject *metaObject)
{
    return metaObject->table[0] >= revisionWithConstructors;
}

/// The records of one kind. The first field of each is its name.
struct Section {
    int countField;
    int recordSize;

    /// The number of records that the class itself declares.
    int ownCount(const YMetaObject *metaObject) const
    {
        return static_cast<int>(metaObject->table[countField]);
    }

    /// The number of records that its base classes declare.
    int inheritedCount(const YMetaObject *metaObject) const
    {
        int count = 0;
        while ((metaObject = metaObject->superclass))
            count += ownCount(metaObject);
        return count;
    }

    /// Convert between an index within the class and the position of its record.
    uint position(const YMetaObject *metaObject, int index) const
    {
        return metaObject->table[countField + 1] + static_cast<uint>(index * recordSize);
    }
    int indexAt(const YMetaObject *metaObject, uint recordPosition) const
    {
        return static_cast<int>(recordPosition - position(metaObject, 0)) / recordSize;
    }
};

constexpr Section classInfos = {2, InfoSize};
constexpr Section methods = {4, MethodSize};
constexpr Section properties = {6, PropertySize};
constexpr Section enumerators = {8, EnumSize};
constexpr Section constructors = {10, MethodSize};

} // namespace Tovrane::meta
