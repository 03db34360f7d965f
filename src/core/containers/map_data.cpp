#include <tovrane/core/private/map_data.h>

#include "core/containers/allocation.h"

#include <tovrane/core/memory.h>
#include <tovrane/core/numeric.h>

#include <algorithm>
#include <bit>
#include <new>

namespace Tovrane {
namespace {

using Node = YMapData::Node;

constexpr char containerName[] = "YMap";
static_assert(sizeof(void *) != 4 || sizeof(YMapData) == 72);

/// One node in eight reaches the next level.
constexpr int BitsPerLevel = 3;

/// A node of this level makes the counter jump, so that no order of insertions keeps in step with
/// it.
constexpr int ReseedingLevel = 3;

/// Returns the level for the next node: the number of all-ones groups at the low end of a counter.
int drawLevel(YMapData &map)
{
    const int level =
        std::min(std::countr_one(map.randomBits) / BitsPerLevel, YMapData::LevelCount - 1);
    ++map.randomBits;
    if (level == ReseedingLevel && !map.insertInOrder)
        map.randomBits = uint(yrand());
    return level;
}

void freeNode(Node *node, int payload)
{
    yFree(reinterpret_cast<char *>(node) - payload);
}

} // namespace

constinit YMapData YMapData::shared_null = {&shared_null, {&shared_null}, {1}, 0, 0, 0, false,
                                            true};

YMapData *YMapData::createData()
{
    void *const block = containers::allocate(containerName, sizeof(YMapData));
    auto *const map = new (block) YMapData{nullptr, {}, {1}, 0, 0, 0, false, true};
    map->backward = map->forward[0] = map;
    return map;
}

Node *YMapData::node_create(Node *update[], int payload)
{
    int level = drawLevel(*this);
    if (level > topLevel) {
        level = ++topLevel;
        forward[level] = this;
        update[level] = endNode();
    }

    const int bytes = payload + int(sizeof(Node)) + level * int(sizeof(Node *));
    auto *const block = static_cast<char *>(containers::allocate(containerName, bytes));
    auto *const node = reinterpret_cast<Node *>(block + payload);
    node->backward = update[0];
    update[0]->forward[0]->backward = node;
    for (int i = 0; i <= level; ++i) {
        node->forward[i] = update[i]->forward[i];
        update[i]->forward[i] = node;
        update[i] = node;
    }
    ++size;
    return node;
}

void YMapData::node_delete(Node *update[], int payload, Node *node)
{
    node->forward[0]->backward = node->backward;
    for (int i = 0; i <= topLevel && update[i]->forward[i] == node; ++i)
        update[i]->forward[i] = node->forward[i];
    --size;
    freeNode(node, payload);
}

void YMapData::continueFreeData(int payload)
{
    for (Node *node = endNode()->forward[0]; node != endNode();) {
        Node *const next = node->forward[0];
        freeNode(node, payload);
        node = next;
    }
    yFree(this);
}

} // namespace Tovrane
