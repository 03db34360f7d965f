// The process-wide allocator of timer ids: a lock-free list of free slots.
//
// An id is a slot number of 24 bits under the low 7 bits of the number of releases so far, so that
// a late event for a stopped timer does not reach the slot's next user.

#include "object/events/timer_ids.h"

#include <tovrane/object/private/abstract_event_dispatcher_private.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>

namespace Tovrane {
namespace {

constexpr int slotCount = 1 << 24;
constexpr int slotMask = slotCount - 1;
/// Slot 0 is never handed out; it ends the list.
constexpr int endOfList = 0;

/// In a free slot, the next free one. In an allocated slot, the complement of its id.
using Slot = std::atomic<int>;

/// The slots lie in buckets of growing size, made when the list first reaches them.
constexpr std::array bucketStarts = {0, 8, 72, 584, 4680, 37448, 299592, 2396744, slotCount};
constinit Slot firstBucket[bucketStarts[1]] = {1, 2, 3, 4, 5, 6, 7, 8};
constinit std::atomic<Slot *> buckets[bucketStarts.size() - 1] = {firstBucket};

/// The first free slot, under the number of releases. That count is too wide to come round while a
/// thread stands between reading the word and exchanging it, so an equal word is an unchanged list.
constinit std::atomic<yuint64> head = 1;

int bucketOf(int slot)
{
    return int(std::ranges::upper_bound(bucketStarts, slot) - bucketStarts.begin()) - 1;
}

void makeBucket(int bucket)
{
    const int start = bucketStarts[bucket];
    const int size = bucketStarts[bucket + 1] - start;
    Slot *made = new Slot[size];
    for (int i = 0; i < size; ++i)
        made[i].store((start + i + 1) & slotMask, std::memory_order_relaxed);

    Slot *published = nullptr;
    if (!buckets[bucket].compare_exchange_strong(published, made))
        delete[] made;
}

/// Returns null while the slot's bucket has not been made.
Slot *findSlot(int slot)
{
    const int bucket = bucketOf(slot);
    Slot *first = buckets[bucket];
    return first ? first + (slot - bucketStarts[bucket]) : nullptr;
}

yuint64 withFirstSlot(yuint64 word, int slot)
{
    return (word & ~yuint64(slotMask)) | (slot & slotMask);
}

} // namespace

int YAbstractEventDispatcherPrivate::allocateTimerId()
{
    for (yuint64 word = head;;) {
        const int first = int(word & slotMask);
        if (first == endOfList)
            return 0;

        Slot *slot = findSlot(first);
        if (!slot) {
            makeBucket(bucketOf(first));
        } else if (head.compare_exchange_weak(word, withFirstSlot(word, *slot))) {
            const int timerId = int(word & INT_MAX);
            *slot = ~timerId;
            return timerId;
        }
    }
}

void YAbstractEventDispatcherPrivate::releaseTimerId(int timerId)
{
    Slot *slot = timerId > 0 ? findSlot(timerId & slotMask) : nullptr;
    int allocated = ~timerId;
    if (!slot || !slot->compare_exchange_strong(allocated, endOfList))
        return;

    yuint64 word = head;
    do {
        *slot = int(word & slotMask);
    } while (!head.compare_exchange_weak(word, withFirstSlot(word + slotCount, timerId)));
}

void freeTimerIdBuckets()
{
    for (std::size_t bucket = 1; bucket < std::size(buckets); ++bucket)
        delete[] buckets[bucket].exchange(nullptr);
}

} // namespace Tovrane
