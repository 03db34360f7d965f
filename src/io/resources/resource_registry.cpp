#include "io/resources/resource_registry.h"

#include "windows/this_library.h"

#include <tovrane/core/messages.h>
#include <tovrane/core/mutex.h>
#include <tovrane/io/dir.h>
#include <tovrane/io/resource.h>

#include <algorithm>

namespace Tovrane {

using resources::Root;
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
    if (!registry)
        return std::invoke_result_t<Use, Registry &>();
    const YMutexLocker locker(&registry->mutex);
    return use(*registry);
}

YString normalizedMountPoint(const YString &given)
{
    const YString path = given.startsWith(u':') ? given.mid(1) : given;
    return path.isEmpty() ? path : YDir::cleanPath(path);
}

bool isAbsoluteMountPoint(const YString &given)
{
    const YString path = normalizedMountPoint(given);
    return path.isEmpty() || path.startsWith(u'/');
}

bool add(Root root)
{
    return withRegistry([&](Registry &registry) {
        registry.roots.push_back(std::make_shared<const Root>(std::move(root)));
        return true;
    });
}

/// Takes out the first such root whose source `matches`, and returns whether that was its end.
template <typename Matches>
bool removeFirst(Root::Kind kind, const YString &mountPoint, Matches matches)
{
    const YString normalized = normalizedMountPoint(mountPoint);
    return withRegistry([&](Registry &registry) {
        const auto found = std::ranges::find_if(registry.roots, [&](const auto &root) {
            return root->kind == kind && root->mountPoint == normalized && matches(*root);
        });
        if (found == registry.roots.end())
            return false;
        const bool isUnused = found->use_count() == 1;
        registry.roots.erase(found);
        return isUnused;
    });
}

} // namespace

std::optional<Tree::Node> Root::locateNode(const YString &path) const
{
    YString inner = YDir::cleanPath(path);
    if (inner.startsWith(YLatin1String("//")))
        inner.remove(0, 1);
    if ((inner + u'/').startsWith(mountPoint + u'/'))
        inner.remove(0, mountPoint.size());
    return tree.find(inner, YLocale());
}

std::optional<YString> Root::stepToMountPoint(const YString &path) const
{
    if (mountPoint.isEmpty())
        return std::nullopt;
    const YStringList way = mountPoint.split(u'/', YString::SkipEmptyParts);
    const YStringList taken = path.split(u'/', YString::SkipEmptyParts);
    if (std::ranges::mismatch(taken, way).in1 != taken.end())
        return std::nullopt;
    return way.value(taken.size());
}

resources::Roots resources::registeredRoots()
{
    return withRegistry([](Registry &registry) { return registry.roots; });
}

bool yRegisterResourceData(int version, const uchar *tree, const uchar *names, const uchar *data)
{
    const Tree blocks(tree, names, data);
    return version == resources::formatVersion && withRegistry([&](Registry &registry) {
               if (std::ranges::count(registry.roots, blocks, &Root::tree) == 0)
                   registry.roots.push_back(
                       std::make_shared<const Root>(Root{Root::CompiledInKind, blocks}));
               return true;
           });
}

bool yUnregisterResourceData(int version, const uchar *tree, const uchar *names, const uchar *data)
{
    const Tree blocks(tree, names, data);
    return version == resources::formatVersion && withRegistry([&](Registry &registry) {
               std::erase_if(registry.roots,
                             [&](const auto &root) { return root->tree == blocks; });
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
    YFile file(fileName);
    if (!file.exists() || !file.open(YIODevice::ReadOnly))
        return false;
    const YByteArray contents = file.readAll();
    const auto tree = Tree::fromUntrusted(
        {reinterpret_cast<const uchar *>(contents.constData()), std::size_t(contents.size())});
    return tree
           && add({Root::FileKind, *tree, normalizedMountPoint(mountPoint), fileName, contents});
}

bool YResource::registerResource(const uchar *buffer, const YString &mountPoint)
{
    if (!isAbsoluteMountPoint(mountPoint)) {
        yWarning("YDir::registerResource: Registering a resource [%p] must be rooted in an "
                 "absolute path (start with /) [%s]",
                 buffer, mountPoint.toUtf8().constData());
        return false;
    }
    const auto tree = Tree::fromBuffer(buffer);
    return tree && add({Root::BufferKind, *tree, normalizedMountPoint(mountPoint), {}, {}, buffer});
}

bool YResource::unregisterResource(const YString &fileName, const YString &mountPoint)
{
    return removeFirst(Root::FileKind, mountPoint,
                       [&](const Root &root) { return root.fileName == fileName; });
}

bool YResource::unregisterResource(const uchar *buffer, const YString &mountPoint)
{
    return removeFirst(Root::BufferKind, mountPoint,
                       [&](const Root &root) { return root.buffer == buffer; });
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
    withRegistry([&](Registry &registry) { registry.searchPaths.prepend(path); });
}

void YDir::addResourceSearchPath(const YString &path)
{
    YResource::addSearchPath(path);
}

} // namespace Tovrane
