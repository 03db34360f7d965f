#include "benchmark.h"

#include <tovrane/core/bit_array.h>
#include <tovrane/core/hash.h>
#include <tovrane/core/list.h>
#include <tovrane/core/map.h>
#include <tovrane/core/vector.h>

#include <deque>
#include <map>
#include <random>
#include <unordered_map>
#include <vector>

namespace Tovrane::bench {
namespace {

template <class Vector>
void appendNumbers()
{
    Vector vector;
    for (int i = 0; i < 1'000'000; ++i)
        vector.push_back(i);
    keep(vector);
}

/// A queue of a thousand items, used from one end and then from the other.
template <class Queue>
void queueNumbers()
{
    constexpr int held = 1'000;
    constexpr int rounds = 500'000;
    Queue queue;
    for (int i = 0; i < held; ++i)
        queue.push_back(i);
    for (int i = 0; i < rounds; ++i) {
        queue.push_back(i);
        keep(queue.front());
        queue.pop_front();
    }
    for (int i = 0; i < rounds; ++i) {
        queue.push_front(i);
        keep(queue.back());
        queue.pop_back();
    }
    keep(queue);
}

template <class Dictionary>
void insertAndFind(const std::vector<int> &keys)
{
    Dictionary dictionary;
    for (int key : keys)
        dictionary[key] = key;
    for (int key : keys)
        keep(*std::as_const(dictionary).find(key));
}

template <class Ours, class Peer>
Timing compareDictionaries()
{
    std::vector<int> keys(50'000);
    std::ranges::generate(keys, std::minstd_rand());
    return compare([&] { insertAndFind<Ours>(keys); }, [&] { insertAndFind<Peer>(keys); });
}

const Row appending("vector: append", 1.5, [] {
    return compare(appendNumbers<YVector<int>>, appendNumbers<std::vector<int>>);
});

const Row queueing("list: queue / std::deque", 1.5,
                   [] { return compare(queueNumbers<YList<int>>, queueNumbers<std::deque<int>>); });

const Row counting("bit array: set and count bits / std::vector<bool>", 1.0, [] {
    constexpr int size = 1'000'000;
    constexpr int rounds = 10;
    return compare(
        [] {
            YBitArray bits(size);
            for (int i = 0; i < size; i += 3)
                bits.setBit(i);
            for (int round = 0; round < rounds; ++round)
                keep(bits.count(true));
        },
        [] {
            std::vector<bool> bits(size);
            for (int i = 0; i < size; i += 3)
                bits[i] = true;
            for (int round = 0; round < rounds; ++round)
                keep(std::ranges::count(bits, true));
        });
});

const Row hashing("hash: insert and find", 1.0,
                  compareDictionaries<YHash<int, int>, std::unordered_map<int, int>>);

const Row mapping("map: insert and find", 2.0,
                  compareDictionaries<YMap<int, int>, std::map<int, int>>);

} // namespace
} // namespace Tovrane::bench
