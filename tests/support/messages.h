#pragma once

#include <tovrane/core/messages.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Tovrane::test {

using Messages = std::vector<std::string>;

/// Collects the diagnostics of all threads while it lives. There is one at a time, and a message
/// that nobody took fails the test.
///
///     EXPECT_EQ(catcher.take(), Messages{"YIODevice::read: WriteOnly device"});
class MessageCatcher {
public:
    MessageCatcher();
    ~MessageCatcher();
    MessageCatcher(const MessageCatcher &) = delete;
    MessageCatcher &operator=(const MessageCatcher &) = delete;

    /// Returns the texts caught since the last call.
    Messages take();

    /// Returns the type of the latest message.
    YxMsgType lastType() const;

private:
    YxMsgHandler m_previous;
};

/// Returns a GoogleTest pattern that matches `text` literally.
std::string literalPattern(std::string_view text);

} // namespace Tovrane::test

/// Runs `statement` in a child process, which must end with a fatal message that contains `text`.
#define EXPECT_FATAL(statement, text)                                                              \
    EXPECT_EXIT(statement, testing::ExitedWithCode(1), ::Tovrane::test::literalPattern(text))
