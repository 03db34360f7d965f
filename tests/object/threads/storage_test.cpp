/*
 * Checks per-thread storage through a log of deleted values. A value goes when another replaces
 * it, when its thread ends or, for the main thread, with the application. The second test lets the
 * storage die before its thread, and expects a warning in place of the destructor.
 */
#include "support/events.h"
#include "support/messages.h"

#include <tovrane/object/thread_storage.h>

namespace Tovrane::test {
namespace {

/// Appends its name to a log when it is deleted.
struct Value {
    ~Value() { log += name; }

    std::string &log;
    char name;
};

TEST(ThreadStorage, KeepsAValueForEachThreadUntilItEnds)
{
    std::string log;
    YThreadStorage<Value *> older, newer;
    {
        const Application application;
        older.setLocalData(new Value{log, 'm'});
        Thread thread([&] {
            EXPECT_FALSE(older.hasLocalData());
            EXPECT_EQ(older.localData(), nullptr);
            older.setLocalData(new Value{log, 'a'});
            // Storing the pointer that is already held must not delete it, or the log would read
            // "a" two lines too early.
            older.setLocalData(older.localData());
            EXPECT_EQ(log, "");
            older.setLocalData(new Value{log, 'b'});
            newer.setLocalData(new Value{log, 'c'});
            EXPECT_EQ(log, "a");
        });
        thread.start();
        thread.wait();
        // Newer storage is emptied first: 'a' went when it was replaced, then 'c' from newer, then
        // 'b' from older.
        EXPECT_EQ(log, "acb");
        EXPECT_EQ(older.localData()->name, 'm');
    }
    EXPECT_EQ(log, "acbm");
    EXPECT_FALSE(older.hasLocalData());
}

TEST(ThreadStorage, ReportsAValueThatOutlivedItsStorage)
{
    MessageCatcher catcher;
    int id = 0;
    Thread thread([&] {
        YThreadStorageData storage([](void *) { ADD_FAILURE() << "The value was destroyed"; });
        EXPECT_EQ(YThreadStorageData(nullptr).id, storage.id - 1);
        id = storage.id;
        storage.set(&id);
    });
    thread.start();
    thread.wait();

    const YString expected = YString().sprintf(
        "YThreadStorage: Thread %p exited after YThreadStorage %d destroyed", &thread, id);
    EXPECT_EQ(catcher.take(), Messages{expected.toLatin1().constData()});
}

} // namespace
} // namespace Tovrane::test
