#include "benchmark.h"

#include <tovrane/core/hash.h>
#include <tovrane/core/map.h>
#include <tovrane/core/vector.h>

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

const Row hashing("hash: insert and find", 1.0,
                  compareDictionaries<YHash<int, int>, std::unordered_map<int, int>>);

const Row mapping("map: insert and find", 2.0,
                  compareDictionaries<YMap<int, int>, std::map<int, int>>);

} // namespace
} // namespace Tovrane::bench
