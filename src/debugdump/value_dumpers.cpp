// Strings, objects and the values that are described through their own members.

#include "debugdump/dumpers.h"
#include "debugdump/probe.h"

#include <tovrane/io/dir.h>
#include <tovrane/io/file_info.h>
#include <tovrane/object/meta_members.h>
#include <tovrane/object/private/object_private.h>
#include <tovrane/object/variant.h>
#include <tovrane/text/date_time.h>

namespace Tovrane::debugdump {
namespace {

/// The fixed hint of directories, file infos and date-times that they can be expanded.
constexpr int someChildren = 3;

template <typename Value>
void begin(DumpRequest &out, const Value &value, const char *type, int childCount)
{
    out.nameAndAddress();
    out.attribute("value", value);
    out.attribute("type", type);
    out.attribute("numchild", childCount);
}

/// Returns the implicitly shared value at `address`, or null when its record cannot be read.
template <typename T>
const T *probeShared(const void *address)
{
    static_assert(sizeof(T) == sizeof(void *));
    return probeRecord<void *>(address) ? static_cast<const T *>(address) : nullptr;
}

/// Returns the object at `address`, or null unless its private part points back at it.
const YObject *probeObject(const void *address)
{
    const auto *object = probe<YObject>(address);
    const bool hasVirtualTable = object && probeRecord<void *>(address);
    const auto *part =
        hasVirtualTable ? probe<YObjectPrivate>(YObjectPrivate::get(object)) : nullptr;
    return part && part->owner == object ? object : nullptr;
}

const YVariant *probeVariant(const void *address)
{
    const auto *variant = probe<YVariant>(address);
    if (!variant)
        return nullptr;
    const auto &stored = *static_cast<const YVariant::Private *>(address);
    if (stored.isShared && !isReadable(stored.data.shared, sizeof *stored.data.shared))
        return nullptr;
    if (stored.type == YVariant::String)
        return probeString(stored.value()) ? variant : nullptr;
    if (stored.type == YVariant::StringList)
        return probeRecord<YListData::Data>(stored.value()) ? variant : nullptr;
    return probe<char>(stored.value()) ? variant : nullptr;
}

/// Writes a child of an object that stands for `count` further values.
void collection(DumpRequest &out, const char *name, const char *expBefore, const char *expAfter,
                const char *type, int count)
{
    out.child([&] {
        out.attribute("name", name);
        out.attribute("exp", expBefore, out.address, expAfter);
        out.attribute("type", type);
        out.attribute("value", "<", count, " items>");
        out.attribute("numchild", count);
    });
}

void writeProperty(DumpRequest &out, const YObject &object, const YMetaProperty &property)
{
    const auto known = [&](const auto &value) {
        out.attribute("value", value);
        out.attribute("numchild", 0);
    };
    const std::string_view type = property.typeName();
    out.attribute("name", property.name());
    if (type == "YString")
        known(property.read(&object).toString());
    else if (type == "bool")
        known(property.read(&object).toBool());
    else if (type == "int")
        known(property.read(&object).toInt());
    else
        out.attribute("exp", "((", object.className(), "*)", out.address, ")->", property.name(),
                      "()");
    out.attribute("type", type);
    out.attribute("numchild", 1);
}

template <typename Result>
struct FileFact {
    const char *name;
    Result (YFileInfo::*get)() const;
};

constexpr FileFact<YString> fileTexts[] = {
    {"absolutePath", &YFileInfo::absolutePath},
    {"absoluteFilePath", &YFileInfo::absoluteFilePath},
    {"canonicalPath", &YFileInfo::canonicalPath},
    {"canonicalFilePath", &YFileInfo::canonicalFilePath},
    {"completeBaseName", &YFileInfo::completeBaseName},
    {"completeSuffix", &YFileInfo::completeSuffix},
    {"baseName", &YFileInfo::baseName},
    {"completeSuffix", &YFileInfo::completeSuffix}, // Debuggers expect it twice.
    {"fileName", &YFileInfo::fileName},
    {"filePath", &YFileInfo::filePath},
    {"group", &YFileInfo::group},
    {"owner", &YFileInfo::owner},
    {"path", &YFileInfo::path},
};

constexpr FileFact<bool> fileFlags[] = {
    {"caching", &YFileInfo::caching},           {"exists", &YFileInfo::exists},
    {"isAbsolute", &YFileInfo::isAbsolute},     {"isDir", &YFileInfo::isDir},
    {"isExecutable", &YFileInfo::isExecutable}, {"isFile", &YFileInfo::isFile},
    {"isHidden", &YFileInfo::isHidden},         {"isReadable", &YFileInfo::isReadable},
    {"isRelative", &YFileInfo::isRelative},     {"isRoot", &YFileInfo::isRoot},
    {"isSymLink", &YFileInfo::isSymLink},       {"isWritable", &YFileInfo::isWritable},
};

constexpr FileFact<YDateTime> fileTimes[] = {
    {"created", &YFileInfo::created},
    {"lastModified", &YFileInfo::lastModified},
    {"lastRead", &YFileInfo::lastRead},
};

/// Returns the text of the types that have one; it is written without escapes.
YByteArray textOf(const YVariant &variant)
{
    switch (variant.type()) {
    case YVariant::Invalid:
        return "<invalid>";
    case YVariant::Int:
        return YByteArray::number(variant.toInt());
    case YVariant::Double:
        return YByteArray::number(variant.toDouble());
    case YVariant::String:
        return '"' + variant.toString().toLocal8Bit() + '"';
    default:
        return {};
    }
}

} // namespace

bool dumpString(DumpRequest &out)
{
    const YString *const string = probeString(out.address);
    if (string)
        begin(out, *string, "YString", 0);
    return string;
}

bool dumpObject(DumpRequest &out)
{
    const YObject *const object = probeObject(out.address);
    if (!object)
        return false;

    constexpr int childCount = 4;
    begin(out, out.address, "YObject", childCount);
    out.children([&] {
        out.leaf("objectName", object->objectName(), "YString");
        collection(out, "properties", "*(class YObject*)", "", "YPropertyList",
                   object->metaObject()->propertyCount());
        collection(out, "children", "((class YObject*)", ")->children()", "YList<YObject *>",
                   object->children().size());
        out.child([&] {
            out.attribute("name", "parent");
            out.attribute("exp", "((class YObject*)", out.address, ")->parent()");
            out.attribute("type", "YObject *");
            out.attribute("numchild", object->parent() ? 1 : 0);
        });
    });
    return true;
}

bool dumpPropertyList(DumpRequest &out)
{
    const YObject *const object = probeObject(out.address);
    if (!object)
        return false;

    const YMetaObject &description = *object->metaObject();
    out.attribute("iname", out.iname);
    out.attribute("addr", "<synthetic>");
    out.attribute("type", "YObject");
    out.attribute("numchild", description.propertyCount());
    out.children([&] {
        for (int i = description.propertyCount() - 1; i >= 0; --i)
            out.child([&] { writeProperty(out, *object, description.property(i)); });
    });
    return true;
}

bool dumpDir(DumpRequest &out)
{
    const auto *dir = probeShared<YDir>(out.address);
    if (!dir)
        return false;

    begin(out, dir->path(), "YDir", someChildren);
    out.children([&] {
        out.leaf("absolutePath", dir->absolutePath(), "YString");
        out.leaf("canonicalPath", dir->canonicalPath(), "YString");
    });
    return true;
}

bool dumpFileInfo(DumpRequest &out)
{
    const auto *info = probeShared<YFileInfo>(out.address);
    if (!info)
        return false;

    begin(out, info->filePath(), "YFileInfo", someChildren);
    out.children([&] {
        for (const auto &[name, get] : fileTexts)
            out.leaf(name, (info->*get)(), "YString");
        out.leaf("groupid", int(info->groupId()), "int");
        out.leaf("ownerid", int(info->ownerId()), "int");
        out.leaf("permissions", int(info->permissions()), "int");
        for (const auto &[name, get] : fileFlags)
            out.leaf(name, (info->*get)(), "bool");
        for (const FileFact<YDateTime> &time : fileTimes) {
            out.child([&] {
                out.attribute("name", time.name);
                out.attribute("value", (info->*time.get)().toString());
                out.attribute("exp", "((YFileInfo*)", out.address, ")->", time.name, "()");
                out.attribute("type", "YDateTime");
                out.attribute("numchild", 1);
            });
        }
    });
    return true;
}

bool dumpDateTime(DumpRequest &out)
{
    const auto *time = probeShared<YDateTime>(out.address);
    if (!time)
        return false;

    const auto converted = [&](const char *name, const char *spec) {
        out.child([&] {
            out.attribute("name", name);
            out.attribute("exp", "((YDateTime*)", out.address, ")->toTimeSpec(Yx::", spec, ")");
            out.attribute("type", "YDateTime");
            out.attribute("numchild", 1);
        });
    };
    begin(out, time->toString(), "YDateTime", someChildren);
    out.children([&] {
        out.leaf("isNull", time->isNull(), "bool");
        out.leaf("toTime_t", int(time->toTime_t()), "int");
        out.leaf("toString", time->toString(), "YString");
        out.leaf("toString_(ISO)", time->toString(Yx::IsoDateFormat), "YString");
        out.leaf("toString_(SystemLocale)", time->toString(Yx::SystemLocaleFormat), "YString");
        out.leaf("toString_(Locale)", time->toString(Yx::DefaultLocaleFormat), "YString");
        out.leaf("toString", time->toString(), "YString"); // Debuggers expect it twice.
        converted("toUTC", "UTC");
        converted("toLocalTime", "LocalTime");
    });
    return true;
}

bool dumpVariant(DumpRequest &out)
{
    const YVariant *const variant = probeVariant(out.address);
    if (!variant)
        return false;

    const YByteArray bytes = textOf(*variant);
    const std::string_view text(bytes.constData(), bytes.size());
    const bool isList = variant->type() == YVariant::StringList;
    out.nameAndAddress();
    out.attribute("value", "(", variant->typeName(), ") ", text);
    out.attribute("type", "YVariant");
    out.attribute("numchild", 1);
    out.children([&] {
        out.child([&] {
            out.attribute("name", "value");
            if (isList)
                out.attribute("exp", "((YVariant*)", yuint64(yuintptr(out.address)), ")->d.data.c");
            if (!text.empty())
                out.attribute("value", text);
            out.attribute("type", variant->typeName());
            out.attribute("numchild", isList ? variant->toStringList().size() : 0);
        });
    });
    return true;
}

} // namespace Tovrane::debugdump
