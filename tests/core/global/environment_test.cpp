#include <tovrane/core/environment.h>

#include "support/bytes.h"

namespace Tovrane::test {
namespace {

TEST(Environment, SetsReadsAndRemovesVariables)
{
    const char *const name = "TOVRANE_TEST_VARIABLE";
    EXPECT_TRUE(ygetenv(name).isNull());

    const YByteArray value(3000, 'v');
    EXPECT_TRUE(yputenv(name, value));
    EXPECT_EQ(ygetenv(name), value);
    EXPECT_TRUE(yputenv(name, YByteArray::fromRawData("cut here", 3)));
    EXPECT_EQ(ygetenv(name), "cut");

    EXPECT_TRUE(yputenv(name, YByteArray()));
    EXPECT_TRUE(ygetenv(name).isNull());
    EXPECT_FALSE(yputenv(nullptr, value));
}

} // namespace
} // namespace Tovrane::test
