// shared_counter KEY COUNT: adds COUNT, one by one, to the int in the shared memory of KEY.

#include <tovrane/object/shared_memory.h>
#include <tovrane/object/thread.h>

#include <cstdlib>

using namespace Tovrane;

int main(int, char **argv)
{
    YSharedMemory memory(YString::fromLatin1(argv[1]));
    if (!memory.attach())
        return EXIT_FAILURE;

    volatile int &counter = *static_cast<int *>(memory.data());
    for (int left = std::atoi(argv[2]); left > 0; --left) {
        memory.lock();
        const int value = counter;
        YThread::msleep(1);
        counter = value + 1;
        memory.unlock();
    }
    return EXIT_SUCCESS;
}
