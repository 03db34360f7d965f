#include "support/messages.h"

#include <cstdlib>

namespace Tovrane::test {
namespace {

TEST(Messages, ReachTheHandlerFormattedAndTyped)
{
    MessageCatcher catcher;
    yDebug("%s %d", "a", 1);
    EXPECT_EQ(catcher.lastType(), YxDebugMsg);
    yCritical(nullptr);
    EXPECT_EQ(catcher.lastType(), YxCriticalMsg);
    yx_check_pointer("f.cpp", 7);
    EXPECT_EQ(catcher.lastType(), YxWarningMsg);
    yx_message_output(YxCriticalMsg, "as it is: %d");
    EXPECT_EQ(catcher.lastType(), YxCriticalMsg);
    EXPECT_EQ(catcher.take(),
              (Messages{"a 1", "", "In file f.cpp, line 7: Out of memory", "as it is: %d"}));
}

TEST(Messages, FatalOnesEndTheProcess)
{
    EXPECT_FATAL(Y_ASSERT(1 > 2), "ASSERT: \"1 > 2\" in file ");
    EXPECT_FATAL(yx_assert_x("here", "why", "f.cpp", 7),
                 "ASSERT failure in here: \"why\", file f.cpp, line 7");
    EXPECT_FATAL((_putenv("YX_FATAL_WARNINGS=0"), yCritical("survived"), yWarning("last")), "last");
}

TEST(Messages, BoundedFormattingTerminatesWhatItCuts)
{
    char buffer[4];
    EXPECT_EQ(ysnprintf(buffer, sizeof buffer, "%d", 123), 3);
    EXPECT_EQ(ysnprintf(buffer, sizeof buffer, "%s", "abcd"), -1);
    EXPECT_STREQ(buffer, "abc");
}

} // namespace
} // namespace Tovrane::test
