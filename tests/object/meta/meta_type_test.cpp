#include "support/threads.h"

#include <tovrane/core/string.h>
#include <tovrane/object/meta_type.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace Tovrane;

TEST(MetaType, KnowsTheBuiltInNames)
{
    const std::pair<const char *, int> names[] = {
        {"void", 0},     {"bool", 1},          {"yulonglong", 5},   {"YString", 10},
        {"YRegExp", 27}, {"YVariantHash", 28}, {"YColorGroup", 63}, {"YTransform", 81},
        {"void*", 128},  {"char", 131},        {"YObject*", 136},   {"YWidget*", 137},
    };
    for (const auto &[name, id] : names) {
        EXPECT_EQ(YMetaType::type(name), id);
        EXPECT_STREQ(YMetaType::typeName(id), name);
    }
    const std::pair<const char *, int> spellings[] = {
        {"yreal", 6},
        {"unsigned", 3},
        {"unsigned  char", 134},
        {"const YString &", 10},
        {"YObject *", 136},
        {"YMap<YString, YVariant>", 8},
        {"ystring", 0},
        {nullptr, 0},
    };
    for (const auto &[name, id] : spellings)
        EXPECT_EQ(YMetaType::type(name), id);
    for (const int id : {-1, 29, 127, 200, 100'000})
        EXPECT_EQ(YMetaType::typeName(id), nullptr);
    EXPECT_TRUE(YMetaType::isRegistered(100));
    EXPECT_FALSE(YMetaType::isRegistered(-1));
}

TEST(MetaType, RegistersAndForgetsUserTypes)
{
    using Counted = std::shared_ptr<int>;
    const int id = yRegisterMetaType<Counted>("struct Counted");
    EXPECT_GE(id, 256);
    EXPECT_EQ(yRegisterMetaType<int>("Counted"), id);
    EXPECT_EQ(yRegisterMetaType<Counted>("int"), 2);
    EXPECT_EQ(yRegisterMetaType<Counted>(nullptr), -1);
    EXPECT_FALSE(YMetaType::isRegistered(yRegisterMetaType<Counted>("void")));

    const Counted original = std::make_shared<int>();
    void *copy = YMetaType::construct(id, &original);
    EXPECT_EQ(original.use_count(), 2);
    YMetaType::destroy(id, copy);
    EXPECT_EQ(original.use_count(), 1);

    YMetaType::unregisterType("Counted");
    EXPECT_EQ(YMetaType::type("Counted"), 0);
    EXPECT_EQ(YMetaType::construct(id), nullptr);
    EXPECT_GT(yRegisterMetaType<Counted>("Counted"), id);
}

TEST(MetaType, MakesGuiTypesThroughTheHelperTable)
{
    EXPECT_EQ(YMetaType::construct(YMetaType::Font), nullptr);
    YMetaTypeGuiHelper table[19] = {};
    table[1] = {YxPrivate::constructValue<YString>, YxPrivate::destroyValue<YString>, nullptr,
                nullptr};
    yMetaTypeGuiHelper = table;
    const YString name = "Serif";
    void *font = YMetaType::construct(YMetaType::Font, &name);
    EXPECT_EQ(*static_cast<YString *>(font), name);
    YMetaType::destroy(YMetaType::Font, font);
    EXPECT_TRUE(name.isDetached());
    yMetaTypeGuiHelper = nullptr;
}

TEST(MetaType, RacingRegistrationsAgree)
{
    std::set<int> ids[4];
    test::runOnThreads(4, [&](int thread) {
        for (int i = 0; i < 50; ++i)
            ids[thread].insert(yRegisterMetaType<int>(("Racing" + std::to_string(i)).c_str()));
    });
    EXPECT_EQ(ids[0].size(), 50u);
    for (const auto &other : ids)
        EXPECT_EQ(other, ids[0]);
}
