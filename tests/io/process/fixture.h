/*
 * Runs the helper program under a YProcess and records what happens to it. A test starts a child
 * with startChild() or itemsOf(), lets it run through a wait or the event loop, and then compares
 * its output and the text from LifeLog::take(). The process and its log live as long as the test,
 * so entries and settings carry over from one child to the next within it.
 */
#pragma once

#include "support/bytes.h"
#include "support/events.h"
#include "support/messages.h"
#include "support/strings.h"

#include <tovrane/io/process.h>

#include <gtest/gtest.h>

#include <string>

namespace Tovrane::test {

// The helper has to lie in the directory of the test program. The path has forward slashes, which
// one of the launch tests relies on.
inline YString childProgram()
{
    return YCoreApplication::applicationDirPath() + u"/child_program.exe"_y;
}

/// Starts the helper program with a task and the task's arguments.
inline void startChild(YProcess &process, const char *task, YStringList arguments = {})
{
    // The list is a copy, so the caller's own arguments stay without the task.
    arguments.prepend(YString::fromLatin1(task));
    process.start(childProgram(), arguments);
}

/// Writes down the signals that tell of a child's life.
class LifeLog : public YObject {
    Y_META_OBJECT

public:
    explicit LifeLog(const YProcess *process)
    {
        connect(process, SIGNAL(started()), SLOT(started()));
        connect(process, SIGNAL(stateChanged(YProcess::ProcessState)),
                                SLOT(state(YProcess::ProcessState)));
        connect(process, SIGNAL(error(YProcess::ProcessError)),
                                SLOT(error(YProcess::ProcessError)));
        connect(process, SIGNAL(readChannelFinished()), SLOT(endOfData()));
        // Both forms of finished() are connected, so one end gives two entries, such as "code0
        // status0", in the order in which the signals come.
        connect(process, SIGNAL(finished(int)), SLOT(finished(int)));
        connect(process, SIGNAL(finished(int, YProcess::ExitStatus)),
                                SLOT(status(int, YProcess::ExitStatus)));
    }

    /// Returns the entries since the last call.
    std::string take() { return std::exchange(m_text, {}); }

private:
    Y_SLOT void started() { add("started"); }
    // Enumerators are written as numbers: a start that succeeds reads "state1 state2 started", and
    // "state0" means not running.
    Y_SLOT void state(YProcess::ProcessState value) { add("state" + std::to_string(value)); }
    Y_SLOT void error(YProcess::ProcessError value) { add("error" + std::to_string(value)); }
    Y_SLOT void endOfData() { add("end"); }
    Y_SLOT void finished(int code) { add("code" + std::to_string(code)); }
    Y_SLOT void status(int, YProcess::ExitStatus value) { add("status" + std::to_string(value)); }

    void add(const std::string &entry) { m_text += (m_text.empty() ? "" : " ") + entry; }

    std::string m_text;
};

class ProcessFixture : public testing::Test {
protected:
    /// Runs a task to its end and returns the 0-terminated items that it printed.
    YStringList itemsOf(const char *task, const YStringList &arguments = {})
    {
        startChild(process, task, arguments);
        return finishAndReadItems();
    }

    YStringList finishAndReadItems()
    {
        // The output is read after the end, when all of it has arrived.
        EXPECT_TRUE(process.waitForFinished());
        YStringList items;
        for (const YByteArray &item : process.readAll().split('\0'))
            items.append(YString::fromUtf8(item.constData()));
        // Each item has a 0 behind it, so "a\0b\0" splits into "a", "b" and an empty rest, which
        // is dropped here. An empty item in the middle stays.
        items.removeLast();
        return items;
    }

    // The order of these members matters: the application is made first and destroyed last, and
    // the log needs the address of a process that exists already.
    Application application;
    MessageCatcher catcher;
    YProcess process;
    LifeLog log{&process};
};

} // namespace Tovrane::test
