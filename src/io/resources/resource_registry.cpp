/*
 * Keeps the shared list of resource roots and search paths, and lets the public calls change it
 * under one mutex. Dynamic roots are taken out by kind, mount point and source, while roots given
 * as three blocks are recognized by the block pointers alone. Readers get copies of the lists, and
 * the shared pointers in them keep a root alive after it has been unregistered.
 */
#include "io/resources/resource_registry.h"

#include "io/resources/resource_names.h"

#include "windows/this_library.h"

#include <tovrane/core/messages.h>
#include <tovrane/core/mutex.h>
#include <tovrane/io/dir.h>
#include <tovrane/io/resource.h>

#include <algorithm>

namespace Tovrane {

using resources::Tree;

namespace {

struct Registry {
    YMutex mutex;
    resources::Roots roots;
    YStringList searchPaths;
};

/// Returns what `use` makes of the locked registry; an empty value once the registry is gone.
template <typename Use>
auto withRegistry(Use use) -> std::invoke_result_t<Use, Registry &>
{
    Registry *const registry = windows::sharedStatic<Registry>();
    // For the callers that return bool the empty value reads as failure, for the others as an
    // empty list.
    if (!registry)
        return std::invoke_result_t<Use, Registry &>();
    // Held until the result of `use` has been built, so copying a whole list out is covered by the
    // lock too.
    const YMutexLocker locker(&registry->mutex);
    return use(*registry);
}

/// A mount point is spelt as the lookups under it are, so that they find it.
YString normalizedMountPoint(const YString &given)
{
    // ":/a", "/a" and "//a" all become "/a". An empty path stays empty, which the roots take as
    // being mounted at the top.
    const YString path = given.startsWith(u':') ? given.mid(1) : given;
    return path.isEmpty() ? path : resources::lookupPath(path);
}

bool isAbsoluteMountPoint(const YString &given)
{
    const YString path = normalizedMountPoint(given);
    // lookupPath() adds no slash in front, so "a" and ":a" are still relative here and are
    // refused.
    return path.isEmpty() || path.startsWith(u'/');
}

bool add(std::shared_ptr<const YResourceRoot> root)
{
    return withRegistry([&](Registry &registry) {
        registry.roots.push_back(std::move(root));
        return true;
    });
}

/// Takes out the first root of this kind under the mount point whose source `matches`, and
/// returns whether that was its end.
template <typename DynamicRoot, typename Matches>
bool removeFirst(YResourceRoot::Kind kind, const YString &mountPoint, Matches matches)
{
    const YString normalized = normalizedMountPoint(mountPoint);
    return withRegistry([&](Registry &registry) {
        const auto found = std::ranges::find_if(registry.roots, [&](const auto &root) {
            // The kind has to be compared before the cast, which relies on it. It also keeps file
            // roots out of a search for buffers, although their class derives from the buffer one.
            return root->kind() == kind && root->mountPoint() == normalized
                   && matches(static_cast<const DynamicRoot &>(*root));
        });
        if (found == registry.roots.end())
            return false;
        // Must be read before the erase destroys the pointer. A count of 1 means that the registry
        // alone holds the root; while a copy from registeredRoots() is in use the count is higher,
        // and the root is taken out all the same but the result is false.
        const bool isUnused = found->use_count() == 1;
        registry.roots.erase(found);
        return isUnused;
    });
}

} // namespace

resources::Roots resources::registeredRoots()
{
    return withRegistry([](Registry &registry) { return registry.roots; });
}

bool yRegisterResourceData(int version, const uchar *tree, const uchar *names, const uchar *data)
{
    // This only stores the three pointers; nothing is read through them before the version has
    // been compared.
    const Tree blocks(tree, names, data);
    return version == resources::formatVersion && withRegistry([&](Registry &registry) {
               // Trees are equal when their pointers are, so registering the same blocks again
               // adds no second root and still returns true.
               if (std::ranges::count(registry.roots, blocks, &YResourceRoot::tree) == 0)
                   registry.roots.push_back(
                       std::make_shared<const YResourceRoot>(tree, names, data));
               return true;
           });
}

bool yUnregisterResourceData(int version, const uchar *tree, const uchar *names, const uchar *data)
{
    const Tree blocks(tree, names, data);
    return version == resources::formatVersion && withRegistry([&](Registry &registry) {
               // Having nothing to erase counts as success here, unlike in removeFirst().
               std::erase_if(registry.roots,
                             [&](const auto &root) { return root->tree() == blocks; });
               return true;
           });
}

bool YResource::registerResource(const YString &fileName, const YString &mountPoint)
{
    if (!isAbsoluteMountPoint(mountPoint)) {
        yWarning("YDir::registerResource: Registering a resource [%s] must be rooted in an "
                 "absolute path (start with /) [%s]",
                 fileName.toUtf8().constData(), mountPoint.toUtf8().constData());
        return false;
    }
    // The root is filled while no other thread can see it, so the file is read without the lock
    // and a root that fails to load is never added. Duplicates are not looked for: a file
    // registered twice has two roots and takes two calls to unregister.
    auto root = std::make_shared<YDynamicFileResourceRoot>(normalizedMountPoint(mountPoint));
    return root->loadFile(fileName) && add(std::move(root));
}

bool YResource::registerResource(const uchar *buffer, const YString &mountPoint)
{
    if (!isAbsoluteMountPoint(mountPoint)) {
        yWarning("YDir::registerResource: Registering a resource [%p] must be rooted in an "
                 "absolute path (start with /) [%s]",
                 buffer, mountPoint.toUtf8().constData());
        return false;
    }
    auto root = std::make_shared<YDynamicBufferResourceRoot>(normalizedMountPoint(mountPoint));
    return root->mapBuffer(buffer) && add(std::move(root));
}

bool YResource::unregisterResource(const YString &fileName, const YString &mountPoint)
{
    // The name is compared as it was given to registerResource(); another spelling of the same
    // file does not match.
    return removeFirst<YDynamicFileResourceRoot>(
        YResourceRoot::FileKind, mountPoint,
        [&](const YDynamicFileResourceRoot &root) { return root.mappingFile() == fileName; });
}

bool YResource::unregisterResource(const uchar *buffer, const YString &mountPoint)
{
    return removeFirst<YDynamicBufferResourceRoot>(
        YResourceRoot::BufferKind, mountPoint,
        [&](const YDynamicBufferResourceRoot &root) { return root.mappingBuffer() == buffer; });
}

YStringList YResource::searchPaths()
{
    return withRegistry([](Registry &registry) { return registry.searchPaths; });
}

void YResource::addSearchPath(const YString &path)
{
    if (!path.startsWith(u'/')) {
        yWarning(
            "YResource::addResourceSearchPath: Search paths must be absolute (start with /) [%s]",
            path.toUtf8().constData());
        return;
    }
    // The newest path comes first: adding "/a" and then "/b" gives "/b", "/a".
    withRegistry([&](Registry &registry) { registry.searchPaths.prepend(path); });
}

void YDir::addResourceSearchPath(const YString &path)
{
    YResource::addSearchPath(path);
}

} // namespace Tovrane
