// The forms of a native engine's name.

#include <tovrane/io/private/fs_file_engine_private.h>

#include "core/global/nesting.h"
#include "io/files/native/shell_link.h"
#include "io/files/native/system_path.h"
#include "io/files/path_text.h"

namespace Tovrane {
namespace {

YString lastComponentOf(const YString &path)
{
    const int separator = path.lastIndexOf(u'/');
    return path.mid((separator == -1 ? path.lastIndexOf(u':') : separator) + 1);
}

YString givenDirectoryOf(const YString &path)
{
    if (path.contains(u'/'))
        return io::directoryPart(path);
    if (path.isEmpty())
        return path;
    return io::hasDrive(path) ? path.left(io::DriveLength) : YString(u'.');
}

YString absoluteDirectoryOf(const YString &absolutePath)
{
    return absolutePath.contains(u'/') ? io::directoryPart(absolutePath) : absolutePath;
}

/// Returns the path with its first link replaced by the target, empty when that link leads nowhere,
/// or nothing when the path holds no link.
std::optional<YString> withFirstLinkResolved(const YString &path)
{
    for (int end = io::serverLength(path); end < path.size();) {
        end = io::endOfComponent(path, end + 1);
        const YString prefix = path.left(end);
        if (!io::isLinkName(prefix))
            continue;
        // With more behind it, a name without a target is that of a plain directory.
        const YString target = io::shellLinkTarget(prefix);
        if (!target.isEmpty() || end == path.size())
            return YDir::cleanPath(io::joinPath(target, path.mid(end + 1)));
    }
    return std::nullopt;
}

/// Returns null when the links form a cycle, or make the path longer for ever.
YString resolveLinksInPath(YString path)
{
    YStringSet known;
    while (!known.contains(path) && known.size() < maxNestingDepth) {
        known.insert(path);
        const std::optional<YString> resolved = withFirstLinkResolved(path);
        if (!resolved)
            return YDir::cleanPath(path);
        path = *resolved;
    }
    return {};
}

} // namespace

YString YFSFileEngine::fileName(FileName form) const
{
    const YString &path = d_func()->filePath;
    const auto canonicalPath = [&] {
        return fileFlags(DoesExist) & DoesExist ? resolveLinksInPath(io::absolutePathOf(path))
                                                : YString();
    };
    switch (form) {
    case AsFileName:
        return lastComponentOf(path);
    case AsPath:
        return givenDirectoryOf(path);
    case AsAbsoluteFilePath:
        return io::absolutePathOf(path);
    case AsAbsolutePath:
        return absoluteDirectoryOf(io::absolutePathOf(path));
    case AsLinkTarget:
        return io::shellLinkTarget(path);
    case AsCanonicalFilePath:
        return canonicalPath();
    case AsCanonicalPath: {
        const YString canonical = canonicalPath();
        const bool isBareDrive = !canonical.isEmpty() && !canonical.contains(u'/');
        return isBareDrive ? currentPath() : absoluteDirectoryOf(canonical);
    }
    case AsBundleName:
        return {};
    case AsFilePath:
        break;
    }
    return path;
}

bool YFSFileEngine::isRelativePath() const
{
    return io::isRelativePathName(d_func()->filePath);
}

} // namespace Tovrane
