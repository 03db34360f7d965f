/*
 * Builds a small tree of named objects and a variant holding a pattern, and checks which objects a
 * pattern selects by name and when two stored patterns are equal.
 */
#include <tovrane/object/object.h>
#include <tovrane/object/variant.h>
#include <tovrane/text/regexp.h>

#include <gtest/gtest.h>

namespace Tovrane {
namespace {

YObject *addChild(YObject *parent, const char *name)
{
    auto *const child = new YObject(parent);
    child->setObjectName(name);
    return child;
}

TEST(ObjectRegExp, FindsDescendantsByAPatternAnywhereInTheirNames)
{
    YObject root;
    YObject *const first = addChild(&root, "row1");
    YObject *const inner = addChild(first, "arrow22");
    YObject *const plain = addChild(&root, "row.");
    YObject *const last = addChild(&root, "row3");

    // "arrow22" counts because "row2" lies inside it, and it precedes "row3" because the
    // descendants of a child come before its next sibling.
    EXPECT_EQ(root.findChildren<YObject *>(YRegExp("row\\d")), (YObjectList{first, inner, last}));
    EXPECT_EQ(root.queryList(nullptr, "^row."), (YObjectList{first, plain, last}));
    // With false the name is plain text, so the dot stands for itself and "row1" is left out.
    EXPECT_EQ(root.queryList("YObject", "row.", false), YObjectList{plain});
    EXPECT_EQ(root.queryList(nullptr, nullptr, true, false), root.children());
    EXPECT_TRUE(root.queryList("YTimer", "row").isEmpty());
}

TEST(VariantRegExp, HoldsAndComparesPatterns)
{
    const YRegExp pattern("*.h", Yx::CaseInsensitive, YRegExp::Wildcard);
    const YVariant variant = pattern;
    EXPECT_TRUE(variant.toRegExp().exactMatch("A.H"));
    EXPECT_TRUE(variant == YVariant(pattern));
    // The text is the same, but syntax and case sensitivity count too.
    EXPECT_FALSE(variant == YVariant(YRegExp("*.h")));
    EXPECT_TRUE(YVariant(YString("a")).toRegExp().isEmpty());
}

} // namespace
} // namespace Tovrane
