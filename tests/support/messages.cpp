/*
 * Gathers the library's diagnostics in one list that all threads share under a mutex. A
 * MessageCatcher installs the handler for its lifetime, and whatever take() has not removed by
 * then fails the test.
 */
#include "support/messages.h"

#include <mutex>
#include <utility>

namespace Tovrane::test {
namespace {

std::mutex mutex;
Messages caught;
YxMsgType latestType = YxDebugMsg;

void catchMessage(YxMsgType type, const char *text)
{
    const std::lock_guard guard(mutex);
    caught.emplace_back(text);
    latestType = type;
}

} // namespace

MessageCatcher::MessageCatcher() : m_previous(yInstallMsgHandler(catchMessage)) {}

MessageCatcher::~MessageCatcher()
{
    // Restored before the final take(), so that a later message goes to the former handler and not
    // into the next catcher's list.
    yInstallMsgHandler(m_previous);
    EXPECT_EQ(take(), Messages{}) << "Unexpected diagnostics";
}

Messages MessageCatcher::take()
{
    const std::lock_guard guard(mutex);
    return std::exchange(caught, {});
}

// take() leaves the type as it is, so it can still be asked for once the texts are gone.
YxMsgType MessageCatcher::lastType() const
{
    const std::lock_guard guard(mutex);
    return latestType;
}

std::string literalPattern(std::string_view text)
{
    constexpr std::string_view special = R"(^$.*+?()[]{}|\)";
    std::string pattern;
    for (const char c : text) {
        if (special.find(c) != special.npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

} // namespace Tovrane::test
