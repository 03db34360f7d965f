/*
 * Checks that variables can be set, read back and removed, and that a missing variable reads as
 * null while an empty one is merely empty.
 */
#include <tovrane/core/environment.h>

#include "support/bytes.h"

#include <cstdlib>

#include <windows.h>

namespace Tovrane::test {
namespace {

TEST(Environment, SetsReadsAndRemovesVariables)
{
    const char *const name = "TOVRANE_TEST_VARIABLE";
    EXPECT_TRUE(ygetenv(name).isNull());

    // Long enough that the value cannot come back through a small buffer of fixed size.
    const YByteArray value(3000, 'v');
    EXPECT_TRUE(yputenv(name, value));
    EXPECT_EQ(ygetenv(name), value);
    // No terminator follows the third byte, so the length of the array has to decide where the
    // value ends.
    EXPECT_TRUE(yputenv(name, YByteArray::fromRawData("cut here", 3)));
    EXPECT_EQ(ygetenv(name), "cut");

    EXPECT_TRUE(yputenv(name, YByteArray()));
    EXPECT_TRUE(ygetenv(name).isNull());
    EXPECT_FALSE(yputenv(nullptr, value));
}

TEST(Environment, AVariableMayBeInheritedEmpty)
{
    // The C runtime cannot make an empty variable, but a process may inherit one.
    const char *const name = "TOVRANE_EMPTY_VARIABLE";
    ASSERT_TRUE(SetEnvironmentVariableA(name, ""));
    // The check runs in a child process, which starts with the empty variable in its inherited
    // environment and reports the outcome by its exit code.
    EXPECT_EXIT(
        {
            const YByteArray value = ygetenv(name);
            std::exit(value.isEmpty() && !value.isNull() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    SetEnvironmentVariableA(name, nullptr);
}

} // namespace
} // namespace Tovrane::test
