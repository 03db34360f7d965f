// The searches among the descendants of an object.

#include <tovrane/core/c_text.h>
#include <tovrane/object/object.h>
#include <tovrane/text/regexp.h>

namespace Tovrane {
namespace {

/// Calls `isWanted` for the descendants, each before its children, until it returns true.
template <typename Test>
YObject *findDepthFirst(const YObject *parent, bool recursive, Test isWanted)
{
    for (YObject *child : parent->children()) {
        // The list of children can hold null entries.
        if (!child)
            continue;
        // If A has the children B and D, and B has the child C, the order is B, C, D.
        if (isWanted(child))
            return child;
        if (YObject *found = recursive ? findDepthFirst(child, recursive, isWanted) : nullptr)
            return found;
    }
    return nullptr;
}

template <typename Test>
void collectDescendants(const YObject *parent, bool recursive, YObjectList &found, Test isWanted)
{
    // The test always returns false, so the walk never stops early and `found` gets every match in
    // the order of the walk.
    findDepthFirst(parent, recursive, [&](YObject *descendant) {
        if (isWanted(descendant))
            found.append(descendant);
        return false;
    });
}

/// A `pattern` takes the place of the name; the null name stands for any.
bool hasName(const YObject *object, const YString &name, const YRegExp *pattern = nullptr)
{
    // The pattern need only match somewhere within the name: "ton" finds "button1".
    if (pattern)
        return pattern->indexIn(object->objectName()) >= 0;
    // An empty name that is not null matches only objects without a name.
    return name.isNull() || object->objectName() == name;
}

bool isOfType(const YObject *object, const char *type)
{
    // "YWidget" is answered from the object's flag, not from its class. A null `type` accepts any
    // object.
    return ystrcmp(type, "YWidget") == 0 ? object->isWidgetType() : !type || object->inherits(type);
}

} // namespace

// Tries all direct children first, then searches below each child in turn by the same rule. This
// is not a search level by level: a match three levels down under the first child is found before
// one two levels down under the second.
YObject *yx_yFindChild_helper(const YObject *parent, const YString &name, const YMetaObject &type)
{
    // Also catches the null children that the loop below passes on.
    if (!parent)
        return nullptr;
    const auto isWanted = [&](YObject *child) { return type.cast(child) && hasName(child, name); };
    if (YObject *child = findDepthFirst(parent, false, isWanted))
        return child;
    for (const YObject *child : parent->children()) {
        if (YObject *found = yx_yFindChild_helper(child, name, type))
            return found;
    }
    return nullptr;
}

// Appends to `found` without clearing it, so a caller can gather several searches in one list.
void yx_yFindChildren_helper(const YObject *parent, const YString &name, const YRegExp *pattern,
                             const YMetaObject &type, YObjectList *found)
{
    if (!parent || !found)
        return;
    collectDescendants(parent, true, *found, [&](const YObject *child) {
        return type.cast(child) && hasName(child, name, pattern);
    });
}

YObject *YObject::child(const char *name, const char *type, bool recursive) const
{
    const YString wanted = YString::fromLatin1(name);
    // Unlike `yx_yFindChild_helper`, this goes strictly depth first: a match deep below the first
    // child comes before a match among the later direct children.
    return findDepthFirst(this, recursive, [&](const YObject *child) {
        return isOfType(child, type) && hasName(child, wanted);
    });
}

YObjectList YObject::queryList(const char *type, const char *name, bool nameIsPattern,
                               bool recursive) const
{
    const YString wanted = YString::fromLatin1(name);
    // Built once for the whole search, though used only if `nameIsPattern` is set.
    const YRegExp pattern(wanted);
    YObjectList found;
    collectDescendants(this, recursive, found, [&](const YObject *child) {
        return isOfType(child, type) && hasName(child, wanted, nameIsPattern ? &pattern : nullptr);
    });
    return found;
}

} // namespace Tovrane
