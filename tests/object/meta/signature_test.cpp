#include "support/mutation.h"

#include <tovrane/object/meta_object.h>

#include <gtest/gtest.h>

#include <string>

using namespace Tovrane;

TEST(Signature, Normalizes)
{
    constexpr auto Signature = YMetaObject::normalizedSignature;
    constexpr auto Type = YMetaObject::normalizedType;
    const struct {
        YByteArray (*normalize)(const char *);
        const char *text;
        const char *expected;
    } cases[] = {
        {Signature, nullptr, ""},
        {Type, nullptr, ""},
#include "normalization_cases.inc"
    };
    for (const auto &[normalize, text, expected] : cases)
        EXPECT_STREQ(normalize(text).constData(), expected);
}

TEST(Signature, SurvivesDeepNestingAndDamage)
{
    std::string deep;
    for (int i = 0; i < 20'000; ++i)
        deep += "A<";
    deep += std::string(20'000, '>');
    EXPECT_EQ(YMetaObject::normalizedType(deep.c_str()).count('>'), 20'000);

    test::forEachMutation(
        "f(const YMap<unsigned, A<char const*>> &, struct B)", 2000,
        [](auto text) { YMetaObject::normalizedSignature(std::string(text).c_str()); });
}

TEST(Signature, AMethodTakesALeadingPartOfTheArguments)
{
    const struct {
        const char *signal;
        const char *method;
        bool fits;
    } cases[] = {
        {"s(int,int)", "m(int)", true},
        {"s(int,int)", "m(int,int)", true},
        {"s(YString)", "m()", true},
        {"s(int)", "m(int,int)", false},
        {"s(int,int)", "m(in)", false},
        {"s(YStringList)", "m(YString)", false},
        {"s(YString)", "m(int)", false},
        {"s", "m()", false},
        {"s()", "m", false},
    };
    for (const auto &[signal, method, fits] : cases)
        EXPECT_EQ(YMetaObject::checkConnectArgs(signal, method), fits) << signal << method;
}
