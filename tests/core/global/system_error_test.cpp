/*
 * Checks the texts for error codes and the warnings that append them, including where the code
 * comes from when none is passed.
 */
#include "support/messages.h"
#include "support/strings.h"

#include <tovrane/core/system_error.h>

#include <gtest/gtest.h>

#include <windows.h>

namespace Tovrane::test {
namespace {

TEST(SystemError, Texts)
{
    EXPECT_EQ(yx_error_string(0), "");
    EXPECT_EQ(yx_error_string(0x7fff1234), "");
    // 13 is EACCES to the C runtime, and its text is expected here although the code was set as a
    // Windows error.
    SetLastError(13);
    EXPECT_EQ(yx_error_string(), "Permission denied");

    // The second has an insert ("%1") for which there is no argument.
    for (const int code : {ERROR_ACCESS_DENIED, ERROR_BAD_EXE_FORMAT, ERROR_MOD_NOT_FOUND}) {
        const YString text = yx_error_string(code);
        EXPECT_GT(text.size(), 5) << code;
        // The system's messages end in a line break, which must be gone.
        EXPECT_EQ(text, text.trimmed());
    }
}

TEST(SystemError, Warnings)
{
    MessageCatcher catcher;
    // This text is not a format, so its %d stays.
    ySystemWarning("100%d", 28);
    // The argument is UTF-8, but é reaches the handler as the single byte 0xE9.
    yErrnoWarning(24, "caf%s", "\xc3\xa9");
    SetLastError(2);
    yErrnoWarning("open %d", 7);
    EXPECT_EQ(catcher.lastType(), YxCriticalMsg);
    EXPECT_EQ(catcher.take(),
              (Messages{"100%d (No space left on device)", "caf\xe9 (Too many open files)",
                        "open 7 (No such file or directory)"}));
}

} // namespace
} // namespace Tovrane::test
