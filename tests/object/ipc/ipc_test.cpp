#include "support/application.h"
#include "support/messages.h"
#include "support/strings.h"

#include <tovrane/core/cryptographic_hash.h>
#include <tovrane/io/process.h>
#include <tovrane/object/shared_memory.h>
#include <tovrane/object/system_semaphore.h>

#include <gtest/gtest.h>

#include <climits>

#include <windows.h>

namespace Tovrane::test {
namespace {

/// Returns a key that no other run of the tests uses.
YString ownKey()
{
    return u"k\u00e9y, No. "_y + YString::number(uint(GetCurrentProcessId()));
}

YByteArray nameOfOwnKey(const char *prefix)
{
    return YByteArray(prefix) + "kyNo"
           + YCryptographicHash::hash(ownKey().toUtf8(), YCryptographicHash::Sha1).toHex();
}

/// Returns the count of the semaphore of ownKey() as Windows sees it; -1 when there is none.
int freeUnits()
{
    const HANDLE semaphore =
        OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, nameOfOwnKey("yipc_systemsem_").constData());
    if (!semaphore)
        return -1;
    LONG count = 0;
    ReleaseSemaphore(semaphore, 1, &count);
    WaitForSingleObject(semaphore, 0);
    CloseHandle(semaphore);
    return count;
}

TEST(SystemSemaphore, ObjectsOfOneKeyShareOneCount)
{
    {
        YSystemSemaphore first(ownKey(), 2);
        YSystemSemaphore second(ownKey(), 9, YSystemSemaphore::Create);
        EXPECT_TRUE(first.acquire() && second.acquire());
        EXPECT_EQ(freeUnits(), 0);
        EXPECT_TRUE(second.release(3) && second.release(0));
        EXPECT_EQ(freeUnits(), 3);
    }
    EXPECT_EQ(freeUnits(), -1);
}

TEST(SystemSemaphore, Failures)
{
    MessageCatcher catcher;
    YSystemSemaphore semaphore{YString()};
    EXPECT_FALSE(semaphore.acquire() || semaphore.release() || semaphore.release(-1));
    EXPECT_EQ(semaphore.error(), YSystemSemaphore::NoError);
    EXPECT_EQ(catcher.take(), Messages{"YSystemSemaphore::release: n is negative."});

    semaphore.setKey(ownKey(), 1);
    EXPECT_FALSE(semaphore.release(INT_MAX));
    semaphore.setKey(ownKey(), 5, YSystemSemaphore::Open);
    EXPECT_EQ(semaphore.error(), YSystemSemaphore::UnknownError);
    EXPECT_EQ(semaphore.errorString(), u"YSystemSemaphore::modifySemaphore: unknown error 298"_y);

    semaphore.setKey(ownKey(), 5, YSystemSemaphore::Create);
    EXPECT_EQ(semaphore.error(), YSystemSemaphore::NoError);
    EXPECT_EQ(freeUnits(), 5);
}

TEST(SharedMemory, TheBlockHasAFixedName)
{
    YSharedMemory memory(u"abc"_y);
    ASSERT_TRUE(memory.create(1) || memory.attach());
    const HANDLE mapping = OpenFileMappingA(
        FILE_MAP_READ, FALSE, "yipc_sharedmemory_abca9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_TRUE(mapping);
    CloseHandle(mapping);
}

TEST(SharedMemory, TheBlockLastsUntilTheLastOneDetaches)
{
    YSharedMemory first(ownKey());
    SetLastError(ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(first.create(100));
    EXPECT_EQ(first.error(), YSharedMemory::NoError);
    EXPECT_EQ(first.size(), 4096);
    EXPECT_FALSE(first.attach());
    EXPECT_FALSE(first.create(100));
    first.setKey(ownKey());
    *static_cast<int *>(first.data()) = 42;

    YSharedMemory second(ownKey());
    EXPECT_FALSE(second.create(100));
    EXPECT_EQ(second.error(), YSharedMemory::AlreadyExists);
    EXPECT_EQ(second.errorString(), u"YSharedMemory::create: already exists"_y);
    ASSERT_TRUE(second.attach(YSharedMemory::ReadOnly));
    first.setKey(u"another"_y);
    EXPECT_FALSE(first.isAttached());
    EXPECT_EQ(*static_cast<const int *>(second.constData()), 42);
    MEMORY_BASIC_INFORMATION region;
    VirtualQuery(second.constData(), &region, sizeof region);
    EXPECT_EQ(region.Protect, DWORD(PAGE_READONLY));

    EXPECT_TRUE(second.detach());
    EXPECT_EQ(second.size(), 0);
    EXPECT_FALSE(second.detach() || second.attach());
    EXPECT_EQ(second.error(), YSharedMemory::NotFound);
    EXPECT_EQ(second.errorString(), u"YSharedMemory::handle: doesn't exists"_y);
}

TEST(SharedMemory, BadKeysAndSizesAreRefused)
{
    YSharedMemory memory;
    const auto expectError = [&](bool result, int error, const YString &text) {
        EXPECT_FALSE(result);
        EXPECT_EQ(memory.error(), error);
        EXPECT_EQ(memory.errorString(), u"YSharedMemory::"_y + text);
    };
    expectError(memory.create(1), YSharedMemory::KeyError, u"create: key error"_y);
    expectError(memory.attach(), YSharedMemory::KeyError, u"handle: unable to make key"_y);
    expectError(memory.lock(), YSharedMemory::LockError, u"lock: unable to lock"_y);
    memory.setKey(ownKey());
    expectError(memory.create(0), YSharedMemory::InvalidSize,
                u"create: create size is less then 0"_y);
}

TEST(SharedMemory, MoreThanTheAddressSpaceHoldsIsOutOfResources)
{
    if (sizeof(void *) > 4)
        GTEST_SKIP() << "a 64-bit process has room for it";
    YSharedMemory memory(ownKey());
    EXPECT_FALSE(memory.create(INT_MAX));
    EXPECT_EQ(memory.error(), YSharedMemory::OutOfResources);
    EXPECT_EQ(memory.errorString(), u"YSharedMemory::attach: out of resources"_y);
    EXPECT_FALSE(memory.isAttached());
    EXPECT_TRUE(memory.create(1));
}

TEST(SharedMemory, ACallersLockOutlastsOperationsButNotTheKey)
{
    MessageCatcher catcher;
    YSharedMemory memory(ownKey());
    EXPECT_FALSE(memory.unlock());
    ASSERT_TRUE(memory.lock() && memory.lock());
    EXPECT_EQ(catcher.take(), Messages{"YSharedMemory::lock: already locked"});
    EXPECT_TRUE(memory.create(1) && memory.detach() && !memory.attach());
    EXPECT_EQ(freeUnits(), 0);

    const YSystemSemaphore keeper(ownKey());
    memory.setKey(YString());
    ASSERT_EQ(freeUnits(), 1);
    EXPECT_TRUE(YSharedMemory(ownKey()).lock());
    EXPECT_EQ(freeUnits(), 1);
}

TEST(SharedCounter, TwoProcessesCountUnderTheLock)
{
    const Application application;
    YSharedMemory memory(u"counter"_y + YString::number(uint(GetCurrentProcessId())));
    ASSERT_TRUE(memory.create(sizeof(int)));

    YProcess counters[2];
    memory.lock();
    for (YProcess &counter : counters) {
        counter.start(YCoreApplication::applicationDirPath() + u"/shared_counter.exe"_y,
                      YStringList() << memory.key() << u"300"_y);
    }
    memory.unlock();
    for (YProcess &counter : counters)
        EXPECT_TRUE(counter.waitForFinished());
    EXPECT_EQ(*static_cast<const int *>(memory.constData()), 600);
}

} // namespace
} // namespace Tovrane::test
