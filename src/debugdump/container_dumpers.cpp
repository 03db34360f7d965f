// Containers are read in place. Their elements' types are known only by name, so most children are
// expressions for the debugger to evaluate.

#include "debugdump/dumpers.h"
#include "debugdump/probe.h"

#include <tovrane/core/private/hash_data.h>
#include <tovrane/core/private/list_data.h>
#include <tovrane/core/private/map_data.h>
#include <tovrane/core/private/vector_data.h>

#include <algorithm>
#include <span>

namespace Tovrane::debugdump {
namespace {

constexpr int maxListed = 100;
constexpr int wordSize = sizeof(void *);

using Slots = std::span<void *const>;

// Returns the slots in use, from begin to end, or nothing when the list cannot be read. The check
// covers the array from its start, which includes the slots before begin: with begin 2 and end 5
// it tests five words and returns three.
std::optional<Slots> probeSlots(const void *address)
{
    const auto *list = probeRecord<YListData::Data>(address);
    if (!list || list->begin < 0 || list->end < list->begin)
        return std::nullopt;
    const auto bytes = YxPrivate::checkedSize(list->end, wordSize);
    if (!bytes || !isReadable(list->array, *bytes))
        return std::nullopt;
    return Slots(list->array + list->begin, list->array + list->end);
}

/// Writes a size as a value that cannot be edited.
void summary(DumpRequest &out, int size, int childCount)
{
    out.attribute("value", "<", size, " items>");
    out.attribute("valuedisabled", "true");
    out.attribute("numchild", childCount);
}

/// Writes a child named by its position, whose other attributes `write` gives.
template <typename Write>
void element(DumpRequest &out, int index, Write write)
{
    out.child([&] {
        out.attribute("name", "[", index, "]");
        write();
    });
}

/// Lists the first elements by `write(index)`, and marks the rest with the help of `writeRest`.
template <typename Write>
void firstElements(DumpRequest &out, int size, Write write,
                   void (*writeRest)(DumpRequest &) = nullptr)
{
    out.children([&] {
        for (int i = 0; i < std::min(size, maxListed); ++i)
            element(out, i, [&] { write(i); });
        // A size of 250 gives the children [0] to [99] and one without a name that says the list
        // is incomplete.
        if (size <= maxListed)
            return;
        out.child([&] {
            out.attribute("value", "<incomplete>");
            if (writeRest)
                writeRest(out);
        });
    });
}

/// Calls `visit(index, node)` for at most the hash's size of nodes. Returns false at one that
/// cannot be read.
template <typename Visit>
bool forEachNode(const YHashData &hash, Visit visit)
{
    // Counts across all buckets, so a damaged chain that loops back on itself still ends after
    // hash.size nodes.
    int index = 0;
    for (const YHashData::Node *node : std::span(hash.buckets, hash.numBuckets)) {
        // A chain ends at the address of the hash itself, so a bucket that holds this address is
        // empty. Only the link of a node is probed, because the loop reads nothing else and the
        // key's type is unknown here.
        for (; static_cast<const void *>(node) != &hash && index < hash.size; node = node->next) {
            if (!probe<YHashData::Node *>(node))
                return false;
            visit(index++, node);
        }
    }
    return true;
}

template <typename Visit>
bool forEachNode(const YMapData &map, Visit visit)
{
    // Follows the links at level 0 until they lead back to the map itself or size nodes were
    // visited. Each node is probed before its link is read.
    const void *next = map.forward[0];
    for (int index = 0; index < map.size && next != &map; ++index) {
        const auto *node = probe<YMapData::Node>(next);
        if (!node)
            return false;
        visit(index, node);
        next = node->forward[0];
    }
    return true;
}

template <typename Data>
bool hasReadableNodes(const Data &data)
{
    // Walks the nodes with a visitor that does nothing, to learn whether they can be read. The
    // dumpers need the answer before they write, because they must return false with nothing
    // written; allNodes can then ignore the result of its own walk.
    return data.size >= 0 && forEachNode(data, [](int, const void *) {});
}

const YHashData *probeHash(const void *address)
{
    // The order matters: the record must be readable before its bucket count is used, and the
    // bucket array before forEachNode goes through it.
    const auto *hash = probeRecord<YHashData>(address);
    const auto bytes = hash ? YxPrivate::checkedSize(hash->numBuckets, wordSize) : std::nullopt;
    return bytes && isReadable(hash->buckets, *bytes) && hasReadableNodes(*hash) ? hash : nullptr;
}

/// Lists every node by `write(node)`.
template <typename Data, typename Write>
void allNodes(DumpRequest &out, const Data &data, Write write)
{
    // No maxListed applies here, so the children can be as many as the container's size.
    out.children([&] {
        forEachNode(
            data, [&](int index, const void *node) { element(out, index, [&] { write(node); }); });
    });
}

template <typename Data>
void beginTable(DumpRequest &out, const Data &data)
{
    out.nameAndAddress();
    out.attribute("value", "<", data.size, " items>");
    out.attribute("numchild", data.size);
}

/// Returns whether keys of this type share their word in a node with the hash code.
bool isOwnHash(std::string_view type)
{
    // dumpHashNode picks its offsets by this answer. Names are compared as text, so another name
    // for int does not count as one of these types.
    return type == "int" || type == "uint" || type == "short" || type == "ushort";
}

void beginNode(DumpRequest &out)
{
    out.nameAndAddress();
    out.attribute("value");
    out.attribute("numchild", 2);
}

/// Writes the member of a node that lies at the offset which the pieces spell.
template <typename... Pieces>
void nodeMember(DumpRequest &out, const char *name, const char *type, const Pieces &...offset)
{
    out.child([&] {
        out.attribute("name", name);
        out.attribute("type", type);
        // For type int, offset 8 and a node at 0x1000 the expression amounts to
        // *(int*)(8+(char*)0x1000), which is left to the debugger to evaluate.
        out.attribute("exp", "*(", type, "*)(", offset..., "+(char*)", out.address, ")");
    });
}

} // namespace

bool dumpStringList(DumpRequest &out)
{
    const auto slots = probeSlots(out.address);
    const int size = slots ? int(slots->size()) : 0;
    // A string is a single pointer to its record, so a slot's own address serves as the address of
    // a YString.
    const auto isString = [](void *const &slot) { return probeString(&slot); };
    // Only the strings that will be listed are probed. writeString relies on this when it
    // dereferences the result of probeString without a test.
    if (!slots || !std::ranges::all_of(slots->first(std::min(size, maxListed)), isString))
        return false;

    out.nameAndAddress();
    summary(out, size, size);
    const auto writeString = [&](int i) {
        out.attribute("value", *probeString(&(*slots)[i]));
        out.attribute("type", "YString");
        out.attribute("numchild", 0);
    };
    firstElements(out, size, writeString, [](DumpRequest &rest) {
        rest.attribute("type", " ");
        rest.attribute("numchild", 0);
    });
    return true;
}

bool dumpList(DumpRequest &out)
{
    const auto slots = probeSlots(out.address);
    if (!slots)
        return false;

    const int size = int(slots->size());
    const char *const type = out.innerTypes[0];
    out.attribute("iname", out.iname);
    summary(out, size, size);
    firstElements(out, size, [&](int i) {
        const void *const slot = &(*slots)[i];
        // A type larger than a word is reached through a pointer in the slot; any other lies in
        // the slot itself. With words of 8 bytes, a 16-byte type takes the first branch. The
        // debugger decides, as the size of the type is not known here.
        out.attribute("exp", "(sizeof(", type, ")>", wordSize, "?(**(", type, "**)(", slot,
                      ")):(*(", type, "*)(", slot, ")))");
        out.attribute("type", type);
    });
    return true;
}

bool dumpVector(DumpRequest &out)
{
    // The elements' type is known only by name. Whatever it is, the elements from the first to
    // the last fill at least a byte each behind the header.
    const auto *vector = probeRecord<YVectorData>(out.address);
    // The sign is tested first, since a negative size would become a huge one in the cast.
    if (!vector || vector->size < 0 || !isReadable(vector + 1, std::size_t(vector->size)))
        return false;

    out.nameAndAddress();
    summary(out, vector->size, vector->size);
    firstElements(out, vector->size, [&](int i) {
        out.attribute("exp", "(", out.exp, ".d->array[", i, "])");
        out.attribute("type", out.innerTypes[0]);
    });
    return true;
}

bool dumpSet(DumpRequest &out)
{
    const YHashData *const hash = probeHash(out.address);
    // The child count below is twice the size and would overflow an int beyond this.
    if (!hash || hash->size > INT_MAX / 2)
        return false;

    const char *const type = out.innerTypes[0];
    out.nameAndAddress();
    summary(out, hash->size, 2 * hash->size);
    allNodes(out, *hash, [&](const void *node) {
        out.attribute("type", type);
        out.attribute("exp", "(('YHashNode<", type, ",YHashDummyValue>'*)", node, ")->key");
    });
    return true;
}

bool dumpHash(DumpRequest &out)
{
    const YHashData *const hash = probeHash(out.address);
    if (!hash)
        return false;

    const char *const key = out.innerTypes[0], *const value = out.innerTypes[1];
    beginTable(out, *hash);
    allNodes(out, *hash, [&](const void *node) {
        out.attribute("type", "YHashNode<", key, ",", value, " >");
        out.attribute("exp", "*(YHashNode<", key, ",", value, " >*)", node);
    });
    return true;
}

bool dumpHashNode(DumpRequest &out)
{
    if (!probe<YHashData::Node *>(out.address))
        return false;

    const char *const key = out.innerTypes[0], *const value = out.innerTypes[1];
    beginNode(out);
    out.children([&] {
        if (isOwnHash(key)) {
            using Narrow = YHashNode<int, int>;
            using Wide = YHashNode<int, yint64>;
            // The size of the value affects where the members lie, so the debugger picks between
            // two offsets that are computed here from sample nodes: with a value of 8 bytes it
            // takes those of Wide.
            nodeMember(out, "key", key, "((sizeof(", value, ")>4)?", int(offsetof(Wide, key)), ":",
                       int(offsetof(Narrow, key)), ")");
            nodeMember(out, "value", value, "((sizeof(", value, ")>4)?", int(offsetof(Wide, value)),
                       ":", int(offsetof(Narrow, value)), ")");
            // Leaves the lambda only; the dumper still returns true.
            return;
        }
        using NarrowKey = YHashNode<float, int>;
        using WideKey = YHashNode<yint64, int>;
        constexpr int narrowKeyAt = offsetof(NarrowKey, key), wideKeyAt = offsetof(WideKey, key);
        nodeMember(out, "key", key, "((sizeof(", key, ")>4)?", wideKeyAt, ":((sizeof(", value,
                   ")>4)?", narrowKeyAt, ":", narrowKeyAt, "))");
        // No constant will do here: the value follows a key of any size.
        nodeMember(out, "value", value, "(size_t)&(('YHashNode<", key, ",", value,
                   " >'*)0)->value");
    });
    return true;
}

bool dumpMap(DumpRequest &out)
{
    const auto *map = probeRecord<YMapData>(out.address);
    if (!map || !hasReadableNodes(*map))
        return false;

    const char *const key = out.innerTypes[0], *const value = out.innerTypes[1];
    beginTable(out, *map);
    allNodes(out, *map, [&](const void *node) {
        out.attribute("type", "YMap<", key, ",", value, ">::Node");
        out.attribute("exp", "*('YMap<", key, ",", value, ">::Node'*)", node);
    });
    return true;
}

bool dumpMapNode(DumpRequest &out)
{
    const auto *node = probe<YMapData::Node>(out.address);
    if (!node || !probe<void *>(node->backward) || !probe<void *>(node->forward[0]))
        return false;

    // The address is that of the links, with which the node ends.
    constexpr int links = sizeof(YMapData::Node);
    const char *const key = out.innerTypes[0], *const value = out.innerTypes[1];
    beginNode(out);
    out.children([&] {
        // The key lies at the start of the node, before the links. If the links take 16 bytes and
        // the whole node 40, the offset is 16 - 40 = -24.
        nodeMember(out, "key", key, links, "-sizeof('YMap<", key, ",", value, ">::Node')");
        // Adds the value's own offset in the node: if that is 8, the sum is 8 + 16 - 40 = -16 from
        // the links.
        nodeMember(out, "value", value, "(size_t)&(('YMap<", key, ",", value,
                   ">::Node'*)0)->value+", links, "-sizeof('YMap<", key, ",", value, ">::Node')");
    });
    return true;
}

} // namespace Tovrane::debugdump
