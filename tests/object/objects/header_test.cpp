// What a caller can do with an object when it includes nothing but the object's header.

#include <tovrane/object/object.h>

#include <gtest/gtest.h>

namespace {

TEST(ObjectHeader, IsEnoughForProperties)
{
    Tovrane::YObject object;
    object.setObjectName("knob");
    EXPECT_FALSE(object.setProperty("turns", 3)); // not declared, so kept as a dynamic one
    EXPECT_EQ(object.property("turns").toInt(), 3);
    EXPECT_EQ(object.property("objectName").toString(), "knob");
}

} // namespace
