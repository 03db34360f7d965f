/*
 * Answers questions about a class from its integer table: it finds methods, properties,
 * enumerators and class infos by name or index, casts objects and translates texts. Public indexes
 * run over the whole inheritance chain, with the records of the root class first, whereas a table
 * knows only indexes within its own class. indexOf() turns the second kind into the first, and
 * findDeclaration() goes the other way. A lookup by name yields an index, from which handleAt() or
 * property() makes a handle to the record in the declaring class. Offsets and counts are not
 * cached but walk the superclasses on each call.
 */
#include <tovrane/object/meta_object.h>

#include "object/meta/signature.h"
#include "object/meta/table_layout.h"

#include <tovrane/object/core_application.h>
#include <tovrane/object/meta_members.h>
#include <tovrane/object/private/generated_code.h>

#include <cstring>
#include <optional>

namespace Tovrane {

using namespace meta;

// The four pointers are superclass, strings, table and extraData; another data member or a virtual
// function would stop the build here.
static_assert(sizeof(YMetaObject) == 4 * sizeof(void *));

namespace {

using Kind = std::optional<YMetaMethod::MethodType>;

/// Returns the index within the class of its last record with this name (and kind), or -1.
int ownIndexOf(const YMetaObject *metaObject, Section section, const char *name, Kind kind = {})
{
    // A null name starts the loop at -1 and so finds nothing.
    for (int index = name ? section.ownCount(metaObject) - 1 : -1; index >= 0; --index) {
        const uint position = section.position(metaObject, index);
        if (std::strcmp(name, metaObject->strings + metaObject->table[position]) == 0
            && (!kind || YMetaMethod(metaObject, position).methodType() == kind))
            return index;
    }
    return -1;
}

// Searches from the derived class towards the root, so a redeclared name gives the most derived
// record. With 5 inherited records, own index 1 becomes 6.
int indexOf(const YMetaObject *metaObject, Section section, const char *name, Kind kind = {})
{
    for (; metaObject; metaObject = metaObject->superclass) {
        const int index = ownIndexOf(metaObject, section, name, kind);
        if (index >= 0)
            return index + section.inheritedCount(metaObject);
    }
    return -1;
}

/// The class that declares an item, null when there is none, and the item's index within it.
struct Declaration {
    const YMetaObject *metaObject = nullptr;
    int index = 0;
};

Declaration findDeclaration(const YMetaObject *metaObject, Section section, int index)
{
    // A negative index could otherwise carry the loop below past the root class.
    if (index < 0)
        return {};
    index -= section.inheritedCount(metaObject);
    // Each step to a base adds the records of that base back. With 5 records in the base and 3 in
    // the class, index 3 becomes -2, then 3 within the base. The loop ends at the root at the
    // latest, because the start is never lower than minus the inherited count.
    while (index < 0) {
        metaObject = metaObject->superclass;
        index += section.ownCount(metaObject);
    }
    // Only an index too large for the starting class fails here: with the same counts, 8 becomes
    // 3, which is not below 3.
    return index < section.ownCount(metaObject) ? Declaration{metaObject, index} : Declaration{};
}

template <typename Handle>
Handle handleAt(const YMetaObject *metaObject, Section section, int index)
{
    const auto [declaring, ownIndex] = findDeclaration(metaObject, section, index);
    return declaring ? Handle(declaring, section.position(declaring, ownIndex)) : Handle();
}

const YMetaObject::ExtraData *extraDataOf(const YMetaObject *metaObject)
{
    // Below the revision with constructors, extraData is itself the list, so reading it as
    // ExtraData would take list entries for members.
    return hasConstructorSection(metaObject)
               ? static_cast<const YMetaObject::ExtraData *>(metaObject->extraData)
               : nullptr;
}

const YMetaObject *const *relatedClasses(const YMetaObject *metaObject)
{
    if (const YMetaObject::ExtraData *extra = extraDataOf(metaObject))
        return extra->related;
    // A newer table with null extraData also gets here, and the result is then null.
    return static_cast<const YMetaObject *const *>(metaObject->extraData);
}

/// Searches a class, its bases and the classes related to them. Classes may be related to each
/// other, hence `visited`.
const YMetaObject *findClass(const YMetaObject *metaObject, std::string_view name,
                             YList<const YMetaObject *> &visited)
{
    // A visited class ends the walk, since the call that recorded it covers its bases as well.
    for (; metaObject && !visited.contains(metaObject); metaObject = metaObject->superclass) {
        if (metaObject->className() == name)
            return metaObject;
        visited.append(metaObject);
        for (auto related = relatedClasses(metaObject); related && *related; ++related) {
            if (const YMetaObject *found = findClass(*related, name, visited))
                return found;
        }
    }
    return nullptr;
}

YMetaEnum enumeratorNamed(const YMetaObject *scope, const char *name)
{
    // An unknown name gives index -1, for which enumerator() returns a default handle.
    return scope ? scope->enumerator(scope->indexOfEnumerator(name)) : YMetaEnum();
}

YMetaEnum enumeratorOfType(const YMetaObject *user, const char *typeName)
{
    const QualifiedName type(typeName);
    // The whole text is tried first, in the user's own chain. Only if that fails does the scope
    // count: "Shape::Corner" is then looked up as "Corner" in the class "Shape".
    const YMetaEnum own = enumeratorNamed(user, typeName);
    if (own.isValid() || type.scope.empty())
        return own;

    YList<const YMetaObject *> visited;
    const YMetaObject *scope = type.scope == YObject::staticYxMetaObject.className()
                                   ? &YObject::staticYxMetaObject
                                   : findClass(user, type.scope, visited);
    // The name is the end of a terminated text.
    return enumeratorNamed(scope, type.name.data());
}

} // namespace

YObject *YMetaObject::cast(YObject *object) const
{
    // Compares addresses, not class names, so the cast relies on a class having one meta-object. A
    // null object gives null.
    const YMetaObject *candidate = object ? object->metaObject() : nullptr;
    while (candidate && candidate != this)
        candidate = candidate->superclass;
    return candidate ? object : nullptr;
}

YString YMetaObject::tr(const char *text, const char *comment) const
{
    // The context of the translation is the name of this class, not that of a class derived from
    // it.
    return YCoreApplication::translate(className(), text, comment,
                                       YCoreApplication::TranslationCodec);
}

YString YMetaObject::tr(const char *text, const char *comment, int count) const
{
    return YCoreApplication::translate(className(), text, comment,
                                       YCoreApplication::TranslationCodec, count);
}

YString YMetaObject::trUtf8(const char *text, const char *comment) const
{
    return YCoreApplication::translate(className(), text, comment, YCoreApplication::Utf8);
}

YString YMetaObject::trUtf8(const char *text, const char *comment, int count) const
{
    return YCoreApplication::translate(className(), text, comment, YCoreApplication::Utf8, count);
}

int YMetaObject::methodOffset() const
{
    // Also the index of the first method that the class itself declares, if it has one.
    return methods.inheritedCount(this);
}

int YMetaObject::propertyOffset() const
{
    return properties.inheritedCount(this);
}

int YMetaObject::enumeratorOffset() const
{
    return enumerators.inheritedCount(this);
}

int YMetaObject::classInfoOffset() const
{
    return classInfos.inheritedCount(this);
}

int YMetaObject::methodCount() const
{
    // One past the highest index that method() accepts.
    return methodOffset() + methods.ownCount(this);
}

int YMetaObject::propertyCount() const
{
    return propertyOffset() + properties.ownCount(this);
}

int YMetaObject::enumeratorCount() const
{
    return enumeratorOffset() + enumerators.ownCount(this);
}

int YMetaObject::classInfoCount() const
{
    return classInfoOffset() + classInfos.ownCount(this);
}

int YMetaObject::constructorCount() const
{
    // Older tables have no constructor count, so the revision is tested before the field is read.
    // Constructors are not inherited, and their indexes carry no offset.
    return hasConstructorSection(this) ? constructors.ownCount(this) : 0;
}

int YMetaObject::indexOfMethod(const char *signature) const
{
    // Texts are compared exactly, so the signature must be normalized: "moved( int )" does not
    // match "moved(int)".
    return indexOf(this, methods, signature);
}

int YMetaObject::indexOfSignal(const char *signature) const
{
    // The result counts among all methods, not just signals, and therefore fits method().
    return indexOf(this, methods, signature, YMetaMethod::KindSignal);
}

int YMetaObject::indexOfSlot(const char *signature) const
{
    return indexOf(this, methods, signature, YMetaMethod::KindSlot);
}

int YMetaObject::indexOfProperty(const char *name) const
{
    return indexOf(this, properties, name);
}

int YMetaObject::indexOfEnumerator(const char *name) const
{
    return indexOf(this, enumerators, name);
}

int YMetaObject::indexOfClassInfo(const char *name) const
{
    return indexOf(this, classInfos, name);
}

int YMetaObject::indexOfConstructor(const char *signature) const
{
    return hasConstructorSection(this) ? ownIndexOf(this, constructors, signature) : -1;
}

YMetaMethod YMetaObject::method(int index) const
{
    return handleAt<YMetaMethod>(this, methods, index);
}

YMetaEnum YMetaObject::enumerator(int index) const
{
    return handleAt<YMetaEnum>(this, enumerators, index);
}

YMetaClassInfo YMetaObject::classInfo(int index) const
{
    return handleAt<YMetaClassInfo>(this, classInfos, index);
}

YMetaMethod YMetaObject::constructor(int index) const
{
    // The count is 0 for a table without constructors, which keeps position() from reading fields
    // that are not there.
    if (index < 0 || index >= constructorCount())
        return {};
    return {this, constructors.position(this, index)};
}

YMetaProperty YMetaObject::property(int index) const
{
    const auto [declaring, ownIndex] = findDeclaration(this, properties, index);
    if (!declaring)
        return {};

    YMetaProperty property;
    property.m_metaObject = declaring;
    property.m_position = properties.position(declaring, ownIndex);
    // The index within the class is stored; YMetaProperty::call() adds the offset again.
    property.m_index = ownIndex;
    // The search starts at the declaring class, so an enumerator of the same name in a derived
    // class cannot change the property's type.
    if (property.field(PropertyFlags) & YxPrivate::enumPropertyFlag)
        property.m_enumerator = enumeratorOfType(declaring, property.typeName());
    return property;
}

YMetaProperty YMetaObject::userProperty() const
{
    // Going down from the highest index lets a user property of a derived class win over an
    // inherited one.
    for (int index = propertyCount() - 1; index >= 0; --index) {
        const YMetaProperty candidate = property(index);
        if (candidate.isUser())
            return candidate;
    }
    return {};
}

int YMetaObject::static_metacall(Call call, int id, void **arguments) const
{
    const ExtraData *extra = extraDataOf(this);
    // A class without extra data or without a static call function also answers 0.
    return extra && extra->staticMetacall ? extra->staticMetacall(call, id, arguments) : 0;
}

} // namespace Tovrane
