// What a document type declaration leaves behind for reading the rest of the document.

#pragma once

#include "xml/tag_stack.h"

namespace Tovrane::xml {

struct Entity {
    YString text; ///< empty for an external entity, which is never fetched
    bool isExternal = false;
    bool isUnparsed = false;
    bool isChecked = false; ///< the text is known to be well-formed content
    bool isOpen = false;    ///< the text is being read
};

struct AttributeDefinition {
    YString qualifiedName;
    int nameOffset = 0;
    YString defaultValue{}; ///< null for none
    bool isCdata = false;
    yint64 lastGivenIn = 0; ///< the number of the last start tag that had the attribute
};

/// The attribute definitions for one element.
struct AttributeList {
    NameMap<AttributeDefinition> definitions;
    std::vector<const AttributeDefinition *> defaults; ///< those with a value, in their order
};

/// Returns the entry of that name, or null.
template <typename T>
T *lookUp(NameMap<T> &table, View name)
{
    const auto found = table.find(name);
    return found == table.end() ? nullptr : &found->second;
}

struct Dtd {
    NameMap<Entity> generalEntities;
    NameMap<Entity> parameterEntities;
    NameMap<AttributeList> attributeLists;

    bool isPresent = false;
    /// There is an external subset or a parameter entity in use, which may declare anything.
    bool mayBeIncomplete = false;
    /// An external parameter entity was passed over, which might override all that follows it.
    bool hasGap = false;
};

} // namespace Tovrane::xml
