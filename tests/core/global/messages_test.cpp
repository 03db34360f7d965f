/*
 * Follows messages from the printf-like calls to the handler, checks which ones end the process,
 * and compares the bounded formatter with the C runtime. The formatter tests run from one short
 * buffer, through cuts at every possible size, to a direct comparison with msvcrt. In each of them
 * a result that does not fit is cut, terminated and reported as -1.
 */
#include "support/messages.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <windows.h>

namespace Tovrane::test {
namespace {

TEST(Messages, ReachTheHandlerFormattedAndTyped)
{
    MessageCatcher catcher;
    yDebug("%s %d", "a", 1);
    EXPECT_EQ(catcher.lastType(), YxDebugMsg);
    // A null format must arrive as an empty message.
    yCritical(nullptr);
    EXPECT_EQ(catcher.lastType(), YxCriticalMsg);
    yx_check_pointer("f.cpp", 7);
    EXPECT_EQ(catcher.lastType(), YxWarningMsg);
    // This call passes its text on without formatting, so the %d survives.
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
    // Setting the variable is enough, even to 0, for a warning to end the process. The critical
    // message before it must return, or "last" would never be reached.
    EXPECT_FATAL((_putenv("YX_FATAL_WARNINGS=0"), yCritical("survived"), yWarning("last")), "last");
}

TEST(Messages, BoundedFormattingTerminatesWhatItCuts)
{
    char buffer[4];
    EXPECT_EQ(ysnprintf(buffer, sizeof buffer, "%d", 123), 3);
    // Three characters and the terminator fill the buffer, so the fourth is cut and the length is
    // lost.
    EXPECT_EQ(ysnprintf(buffer, sizeof buffer, "%s", "abcd"), -1);
    EXPECT_STREQ(buffer, "abc");
}

TEST(Messages, BoundedFormattingCutsPaddingInsideTheBuffer)
{
    // The runtime loses count when the padding of a character runs past the end; a 0 character
    // then makes the buffer look whole.
    struct Case {
        const char *format;
        char character;
        // The complete output. Rows with a 0 character give its length explicitly, since the
        // literal would otherwise end there.
        std::string_view whole;
    };
    const Case cases[] = {
        {"%5c", 'A', "    A"},
        {"ab%-5c", 'A', "abA    "},
        {"%-5c", 'A', "A    "},
        {"a%4cbc", 'A', "a   Abc"},
        {"x%*c", 'B', "x   B"},
        {"%5cz", 'A', "    Az"},
        {"ab%-5c", '\0', {"ab\0    ", 7}},
        {"%-3c", '\0', {"\0  ", 3}},
        {"%5c", '\0', {"    \0", 5}},
    };
    constexpr char Untouched = '#';
    for (const Case &c : cases) {
        const int length = static_cast<int>(c.whole.size());
        // Covers every cut, and at length + 1 the first size that holds everything. For "%5c" in 3
        // bytes, two blanks are kept, buffer[2] is the terminator and the result is -1.
        for (int size = 1; size <= length + 1; ++size) {
            char buffer[16];
            std::memset(buffer, Untouched, sizeof buffer);
            // A '*' takes its width from an additional int argument, here 4, ahead of the
            // character.
            const int result = std::strchr(c.format, '*')
                                   ? ysnprintf(buffer, size, c.format, 4, c.character)
                                   : ysnprintf(buffer, size, c.format, c.character);
            const int kept = std::min(length, size - 1);
            EXPECT_EQ(result, kept == length ? length : -1) << c.format << " in " << size;
            ASSERT_EQ(buffer[kept], '\0') << c.format << " in " << size << ": no terminator";
            EXPECT_EQ(std::string_view(buffer, kept), c.whole.substr(0, kept))
                << c.format << " in " << size;
            // The byte just behind the given size must keep its filling. The largest index used is
            // 8, well inside the 16 bytes.
            EXPECT_EQ(buffer[size], Untouched) << c.format << " in " << size;
        }
    }
}

/// Formats with the C runtime's own bounded formatter, as ysnprintf does.
int formatAsTheRuntime(char *buffer, std::size_t size, const char *format, ...)
{
    using Formatter = int(__cdecl *)(char *, std::size_t, std::size_t, const char *, va_list);
    // Looked up on the first call only and kept for the later ones.
    static const auto formatter = reinterpret_cast<Formatter>(
        reinterpret_cast<void (*)()>(GetProcAddress(LoadLibraryA("msvcrt.dll"), "_vsnprintf_s")));
    va_list arguments;
    va_start(arguments, format);
    // The count is one less than the buffer size, so that a long result is cut and terminated with
    // -1 returned. With a count equal to the size, _vsnprintf_s would treat the overflow as an
    // invalid parameter.
    const int length = formatter(buffer, size, size - 1, format, arguments);
    va_end(arguments);
    return length;
}

/// Expects ysnprintf to give what the C runtime gives, whole and cut short.
template <typename... Arguments>
void expectFormattedAsByTheRuntime(const char *format, Arguments... arguments)
{
    // The first size has room for the whole output, the second forces a cut after five characters
    // in the longer cases.
    for (const std::size_t size : {64, 6}) {
        char ours[64];
        char runtimes[64];
        const int length = ysnprintf(ours, size, format, arguments...);
        EXPECT_EQ(length, formatAsTheRuntime(runtimes, size, format, arguments...)) << format;
        EXPECT_EQ(std::string(ours), std::string(runtimes)) << format;
    }
}

TEST(Messages, BoundedFormattingIsTheRuntimes)
{
    char buffer[64];
    ysnprintf(buffer, sizeof buffer, "%e|%g|%E", 1e10, 1e-20, 2.5);
    // Spelled out once, because the comparisons below only show that both sides agree. The
    // exponents have three digits, as msvcrt writes them.
    EXPECT_STREQ(buffer, "1.000000e+010|1e-020|2.500000E+000");

    expectFormattedAsByTheRuntime("%e|%g|%E|%G", 1e10, 1e-20, 2.5, 1e300);
    expectFormattedAsByTheRuntime("%f|%.3f|%10.2f|%-8.1f|", 3.14159, -0.0005, 1e6, 2.25);
    expectFormattedAsByTheRuntime("%#g|%.0e|%+.2e|% g", 1.0, 12345.0, 6.02e23, 0.0001);
    // Infinities and NaN have no portable spelling, so they are left to the comparison.
    expectFormattedAsByTheRuntime("%g|%f|%e", INFINITY, -INFINITY, NAN);
    expectFormattedAsByTheRuntime("%d|%5d|%-5d|%05d|%+d|% d", -42, 42, 42, -42, 0, 7);
    expectFormattedAsByTheRuntime("%x|%X|%#x|%#o|%u", 255u, 255u, 255u, 8u, 4000000000u);
    // The extreme values need all 64 bits; I64 is the runtime's own length prefix.
    expectFormattedAsByTheRuntime("%lld|%I64x|%llu", INT64_MIN, INT64_MAX, UINT64_MAX);
    expectFormattedAsByTheRuntime("%s|%.2s|%6s|%-6s|%c%%", "text", "text", "ab", "ab", 'z');
    expectFormattedAsByTheRuntime("%p", static_cast<void *>(buffer));
}

} // namespace
} // namespace Tovrane::test
