/*
 * Answers questions about a file or directory from a YFileInfoPrivate record that copies can share
 * and that relies on a file engine. Queries go through record(), which supplies a record where
 * there is none, and mostly pick out a flag, a time or a form of the name. Changes either swap in
 * a new record, as setFile() does, or work on an unshared one from ownRecord(), so other objects
 * that shared the old record are not affected. Equality weighs engines, sizes and paths in turn.
 */
#include <tovrane/io/file_info.h>

#include "io/files/file_info_private.h"
#include "io/files/native/system_path.h"
#include "windows/text.h"

#include <algorithm>
#include <utility>

#include <io.h>

namespace Tovrane {
namespace {

using Engine = YAbstractFileEngine;

/// Whether the engine grants `permission` and, for a local file, the system agrees.
bool hasAccess(const YFileInfoPrivate &info, Engine::FileFlag permission, int accessMode)
{
    if (!info.flags(permission))
        return false;
    // Other files are not looked up through the system, so the engine's word is final for them.
    if (!info.flags(Engine::IsOnLocalDisk))
        return true;
    const YString path = io::toSystemPath(info.name(Engine::AsFilePath));
    return windows::callWideOrAnsi(_waccess, _access, path, accessMode) == 0;
}

// Lowers character by character without building new strings, so C:/Temp equals c:/temp when case
// does not count.
bool isSamePath(const YString &a, const YString &b, bool isCaseSensitive)
{
    const auto lowered = [](YChar ch) { return ch.toLower(); };
    return isCaseSensitive ? a == b : std::ranges::equal(a, b, {}, lowered, lowered);
}

/// Returns what follows the dot at `position`, or nothing for -1.
YString behindDot(const YString &name, int position)
{
    // For archive.tar.gz the last dot yields gz and the first yields tar.gz; a name ending in that
    // dot yields an empty string.
    return position == -1 ? YFileInfoPrivate::emptyName() : name.mid(position + 1);
}

} // namespace

YFileInfo::YFileInfo() : d(new YFileInfoPrivate) {}
YFileInfo::YFileInfo(const YString &path) : d(new YFileInfoPrivate(path, true)) {}
YFileInfo::YFileInfo(const YFile &file) : YFileInfo(file.fileName()) {}
YFileInfo::YFileInfo(const YDir &dir, const YString &name) : YFileInfo(dir.filePath(name)) {}
YFileInfo::YFileInfo(const YFileInfo &other) noexcept = default;
YFileInfo::YFileInfo(YFileInfo &&other) noexcept = default;
YFileInfo::~YFileInfo() = default;
YFileInfo &YFileInfo::operator=(const YFileInfo &other) noexcept = default;
YFileInfo &YFileInfo::operator=(YFileInfo &&other) noexcept = default;

const YFileInfoPrivate &YFileInfo::record() const
{
    // Filling d in here spares the callers a null check. constData() below reads without
    // detaching, so copies go on sharing one record.
    if (!d)
        d = new YFileInfoPrivate;
    return *d.constData();
}

YFileInfoPrivate &YFileInfo::ownRecord()
{
    // Makes sure d is not null; the dereference that follows then detaches it from other copies.
    record();
    return *d;
}

bool YFileInfo::operator==(const YFileInfo &other) const
{
    const YFileInfoPrivate &ours = record();
    const YFileInfoPrivate &theirs = other.record();
    if (&ours == &theirs)
        return true;
    // Two objects without an engine are therefore equal only if they share a record.
    if (!ours.engine || !theirs.engine)
        return false;
    const bool isCaseSensitive = theirs.engine->caseSensitive();
    // A difference in size rules out the same file before the paths have to be worked out.
    if (ours.engine->caseSensitive() != isCaseSensitive || size() != other.size())
        return false;

    const YString ourPath = canonicalFilePath();
    const YString theirPath = other.canonicalFilePath();
    // If just one path is empty, isSamePath() finds them different. Two empty ones lead on to the
    // absolute paths, cleaned so that C:/a/../b matches C:/b.
    if (!ourPath.isEmpty() || !theirPath.isEmpty())
        return isSamePath(ourPath, theirPath, isCaseSensitive);
    return isSamePath(YDir::cleanPath(absoluteFilePath()),
                      YDir::cleanPath(other.absoluteFilePath()), isCaseSensitive);
}

bool YFileInfo::operator!=(const YFileInfo &other) const
{
    return !(*this == other);
}

bool YFileInfo::operator==(const YFileInfo &other)
{
    // as_const() selects the const overload; without it this one would call itself without end.
    return std::as_const(*this) == other;
}

bool YFileInfo::operator!=(const YFileInfo &other)
{
    return std::as_const(*this) != other;
}

// Changes

void YFileInfo::setFile(const YString &path)
{
    // caching() is read before the old record is replaced, so the setting carries over to the new
    // one.
    d = new YFileInfoPrivate(path, caching());
}

void YFileInfo::setFile(const YFile &file)
{
    setFile(file.fileName());
}

void YFileInfo::setFile(const YDir &dir, const YString &name)
{
    setFile(dir.filePath(name));
}

bool YFileInfo::makeAbsolute()
{
    // False means that nothing changed. The engine is tested separately because isRelative() is
    // true without one.
    if (!record().engine || !isRelative())
        return false;
    setFile(absoluteFilePath());
    return true;
}

void YFileInfo::refresh()
{
    // Detaches first, so copies keep the answers they have.
    ownRecord().forgetAnswers();
}

bool YFileInfo::caching() const
{
    return record().caching;
}

void YFileInfo::setCaching(bool enabled)
{
    ownRecord().caching = enabled;
}

void YFileInfo::detach()
{
    d.detach();
}

// Facts

bool YFileInfo::exists() const
{
    return record().flags(Engine::DoesExist);
}

bool YFileInfo::isFile() const
{
    return record().flags(Engine::IsFile);
}

bool YFileInfo::isDir() const
{
    return record().flags(Engine::IsDirectory);
}

bool YFileInfo::isSymLink() const
{
    return record().flags(Engine::IsLink);
}

bool YFileInfo::isBundle() const
{
    return record().flags(Engine::IsBundle);
}

bool YFileInfo::isHidden() const
{
    return record().flags(Engine::IsHidden);
}

bool YFileInfo::isRoot() const
{
    // An object without an engine counts as a root, and by isRelative() as relative too.
    return !record().engine || record().flags(Engine::IsRoot);
}

bool YFileInfo::isRelative() const
{
    return !record().engine || record().engine->isRelativePath();
}

bool YFileInfo::isReadable() const
{
    return hasAccess(record(), Engine::UserCanRead, R_OK);
}

bool YFileInfo::isWritable() const
{
    return hasAccess(record(), Engine::UserCanWrite, W_OK);
}

bool YFileInfo::isExecutable() const
{
    // Relies on the engine's flag alone, unlike isReadable() and isWritable().
    return record().flags(Engine::UserCanExecute);
}

bool YFileInfo::permission(YFile::Permissions permissions) const
{
    // The requested bits must be granted together: asking for read and write where only read is
    // set leaves read, which differs from the request.
    return record().engine && record().flags(YFlag(permissions)) == int(permissions);
}

YFile::Permissions YFileInfo::permissions() const
{
    return YFlag(record().flags(Engine::PermissionBits));
}

yint64 YFileInfo::size() const
{
    return record().size();
}

YDateTime YFileInfo::created() const
{
    return record().time(Engine::WhenCreated);
}

YDateTime YFileInfo::lastModified() const
{
    return record().time(Engine::WhenModified);
}

YDateTime YFileInfo::lastRead() const
{
    return record().time(Engine::WhenRead);
}

YString YFileInfo::owner() const
{
    return record().owner(Engine::OwningUser);
}

YString YFileInfo::group() const
{
    return record().owner(Engine::OwningGroup);
}

uint YFileInfo::ownerId() const
{
    return record().ownerId(Engine::OwningUser);
}

uint YFileInfo::groupId() const
{
    return record().ownerId(Engine::OwningGroup);
}

// Names

YString YFileInfo::filePath() const
{
    return record().name(Engine::AsFilePath);
}

YString YFileInfo::fileName() const
{
    return record().name(Engine::AsFileName);
}

YString YFileInfo::path() const
{
    return record().name(Engine::AsPath);
}

YString YFileInfo::absoluteFilePath() const
{
    return record().name(Engine::AsAbsoluteFilePath);
}

YString YFileInfo::absolutePath() const
{
    return record().name(Engine::AsAbsolutePath);
}

YString YFileInfo::canonicalFilePath() const
{
    return record().name(Engine::AsCanonicalFilePath);
}

YString YFileInfo::canonicalPath() const
{
    return record().name(Engine::AsCanonicalPath);
}

YString YFileInfo::readLink() const
{
    return record().name(Engine::AsLinkTarget);
}

YString YFileInfo::bundleName() const
{
    return record().name(Engine::AsBundleName);
}

YString YFileInfo::baseName() const
{
    const YString name = fileName();
    // Cuts at the first dot: archive.tar.gz gives archive, and .profile gives an empty string.
    return name.left(name.indexOf(u'.'));
}

YString YFileInfo::completeBaseName() const
{
    const YString name = fileName();
    // Cuts at the last dot: archive.tar.gz gives archive.tar.
    return name.left(name.lastIndexOf(u'.'));
}

YString YFileInfo::suffix() const
{
    const YString name = fileName();
    return behindDot(name, name.lastIndexOf(u'.'));
}

YString YFileInfo::completeSuffix() const
{
    const YString name = fileName();
    return behindDot(name, name.indexOf(u'.'));
}

YDir YFileInfo::dir() const
{
    // Built from path() as it stands, which may be relative; absoluteDir() starts from the
    // absolute path.
    return YDir(path());
}

YDir YFileInfo::absoluteDir() const
{
    return YDir(absolutePath());
}

YDir YFileInfo::dir(bool absolute) const
{
    return absolute ? absoluteDir() : dir();
}

} // namespace Tovrane
