#include "kettle.h"

#include <tovrane/object/meta_members.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kitchen;

namespace {

const YMetaObject &kettle = Kettle::staticMetaObject;

// Runs before main(), and before the initializers of the file with the class's tables.
const int inheritedAtLoad = Kettle::staticMetaObject.methodOffset();

YMetaEnum enumerator(const YMetaObject &metaObject, const char *name)
{
    return metaObject.enumerator(metaObject.indexOfEnumerator(name));
}

} // namespace

TEST(MetaObject, TablesOfYObjectAreExact)
{
    constexpr char strings[] = "YObject\0\0destroyed(YObject*)\0destroyed()\0deleteLater()\0"
                               "_y_reregisterTimers(void*)\0YString\0objectName\0parent\0"
                               "YObject(YObject*)\0YObject()";
    const std::vector<uint> table = {
        2, 0, 0, 0,  4,  12, 1, 32, 0, 0,  2,  35,         9,   8,   8, 8, 5,  29,  8, 8, 8, 37, 41,
        8, 8, 8, 10, 55, 8,  8, 8,  8, 90, 82, 0x0a095103, 108, 101, 8, 8, 14, 126, 8, 8, 8, 46, 0};
    const YMetaObject &meta = YObject::staticMetaObject;
    EXPECT_EQ(std::string(meta.strings, sizeof strings), std::string(strings, sizeof strings));
    EXPECT_EQ(std::vector(meta.table, meta.table + table.size()), table);
    EXPECT_EQ(meta.superClassName(), nullptr);
}

TEST(MetaObject, NumbersSignalsThenSlotsThenMethods)
{
    std::vector<std::string> methods;
    for (int i = kettle.methodOffset(); i < kettle.methodCount(); ++i) {
        const YMetaMethod method = kettle.method(i);
        methods.push_back(std::string(method.typeName()) + ' ' + method.signature() + ' '
                          + std::to_string(method.access()) + std::to_string(method.methodType())
                          + std::to_string(method.attributes()));
    }
    const std::vector<std::string> expected = {
        " emptied() 110",
        " heated(int) 110",
        " setHeat(int) 220",
        " setHeat(YString) 220",
        "int addHeat(int,int) 221",
        "int addHeat(int) 223",
        "int addHeat() 223",
        " _y_store(YMap<YString,int>*,Unregistered) 020",
        "YString describe(YString,uint) 200",
    };
    EXPECT_EQ(methods, expected);
    EXPECT_EQ(inheritedAtLoad, 4);
    EXPECT_STREQ(kettle.className(), "kitchen::Kettle");
    EXPECT_STREQ(kettle.classInfo(kettle.indexOfClassInfo("maker")).value(), "Smith \"&\" Sons");
}

TEST(MetaObject, DescribesParameters)
{
    using List = YList<YByteArray>;
    const auto method = [](const char *text) { return kettle.method(kettle.indexOfMethod(text)); };
    const YMetaMethod store = method("_y_store(YMap<YString,int>*,Unregistered)");
    EXPECT_EQ(store.parameterTypes(), (List{"YMap<YString,int>*", "Unregistered"}));
    EXPECT_EQ(method("describe(YString,uint)").parameterNames(), (List{"prefix", ""}));
    EXPECT_EQ(method("destroyed(YObject*)").parameterNames(), List{""});
    EXPECT_EQ(method("emptied()").parameterNames(), List());
    EXPECT_EQ(YMetaMethod().parameterTypes(), List());
}

TEST(MetaObject, LooksUpTheMostDerivedDeclarationExactly)
{
    const YMetaObject &travel = TravelKettle::staticMetaObject;
    EXPECT_EQ(travel.indexOfSlot("setHeat(int)"), kettle.methodCount());
    EXPECT_EQ(travel.indexOfSlot("deleteLater()"), 2);
    EXPECT_EQ(travel.indexOfSignal("deleteLater()"), -1);
    EXPECT_EQ(travel.indexOfMethod("destroyed(YObject *)"), -1);
    EXPECT_EQ(travel.method(0).enclosingMetaObject(), &YObject::staticMetaObject);
    EXPECT_EQ(travel.method(travel.methodCount()).signature(), nullptr);
    EXPECT_EQ(travel.method(-1).signature(), nullptr);
    EXPECT_EQ(travel.constructorCount(), 0);
    EXPECT_EQ(kettle.indexOfConstructor("Kettle()"), 1);
    EXPECT_EQ(kettle.constructor(2).signature(), nullptr);
}

TEST(MetaObject, CastsToClassesAndInterfaces)
{
    TravelKettle travel;
    YObject plain;
    YObject *object = &travel;
    EXPECT_EQ(yObjectCast<Kettle *>(object), &travel);
    EXPECT_EQ(yObjectCast<const Kettle *>(&std::as_const(plain)), nullptr);
    EXPECT_EQ(yObjectCast<Appliance *>(object), static_cast<Appliance *>(&travel));
    EXPECT_EQ(yObjectCast<Heater *>(&plain), nullptr);
    EXPECT_EQ(object->yx_metacast("Heater"), static_cast<Heater *>(&travel));
    EXPECT_TRUE(object->inherits("YObject"));
    EXPECT_FALSE(object->inherits(nullptr));
    EXPECT_FALSE(object->isA("kitchen::Kettle"));
}

TEST(MetaObject, TranslatesInTheEncodingAsked)
{
    EXPECT_EQ(Kettle::trUtf8("\xc3\xa9"), YString(YChar(u'\xe9')));
    EXPECT_EQ(Kettle::tr("\xc3\xa9").size(), 2);
}

TEST(MetaObject, ReadsTablesOfTheFirstRevision)
{
    const YMetaObject *const related[] = {&Water::staticMetaObject, nullptr};
    const char strings[] = "Old\0kitchen::Water::Hardness";
    const uint table[] = {1, 0, 0, 0, 0, 0, 1, 10, 0, 0, 0, 4, 0x9, 0};
    const YMetaObject old = {&YObject::staticMetaObject, strings, table, related};
    EXPECT_EQ(old.constructorCount(), 0);
    EXPECT_EQ(old.newInstance(), nullptr);
    EXPECT_STREQ(old.property(1).enumerator().name(), "Hardness");
}

TEST(MetaEnum, ConvertsBetweenKeysAndValues)
{
    const YMetaEnum lamps = enumerator(kettle, "Lamps");
    EXPECT_TRUE(lamps.isFlag());
    EXPECT_EQ(lamps.valueToKeys(1), "Red|Danger");
    EXPECT_EQ(lamps.valueToKeys(3), "Red|Green|Both");
    EXPECT_EQ(lamps.valueToKeys(0), "Dark");
    EXPECT_STREQ(lamps.valueToKey(1), "Red");
    EXPECT_EQ(lamps.valueToKey(9), nullptr);
    EXPECT_EQ(lamps.keysToValue(" Red | kitchen::Kettle::Green"), 3);
    for (const char *keys : {"", "Red||Green", "Red|Blue", "Kettle::Red"})
        EXPECT_EQ(lamps.keysToValue(keys), -1) << keys;
    EXPECT_EQ(lamps.value(lamps.keyCount()), -1);
    EXPECT_EQ(YMetaEnum().value(0), 0);

    const YMetaEnum types = enumerator(YObject::staticYxMetaObject, "ConnectionType");
    EXPECT_EQ(types.keyCount(), 5);
    EXPECT_EQ(types.keyToValue("Yx::BlockingQueuedConnection"), 4);
    EXPECT_EQ(enumerator(Water::staticMetaObject, "Hardness").keyToValue("Hard"), 16);
}
