/*
 * Creates a directory of its own below the system's temporary path, reads and writes entries in
 * it, and removes the whole tree at the end. Paths are kept with "/" and pass through systemPath()
 * on their way to the calls that handle entries.
 */
#include "support/temporary_directory.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include <windows.h>

namespace Tovrane::test {
namespace {

YString directoryFrom(DWORD(WINAPI *get)(DWORD, wchar_t *))
{
    wchar_t path[MAX_PATH + 1] = {};
    get(MAX_PATH, path);
    return YString::fromWCharArray(path).replace(YChar(u'\\'), YChar(u'/'));
}

bool setCurrent(const YString &path)
{
    return SetCurrentDirectoryW(reinterpret_cast<const wchar_t *>(path.utf16()));
}

bool removeTree(const std::wstring &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Windows refuses to delete a read-only file, so the attributes are reset, but only after they
    // have been read to tell a directory from a file.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return DeleteFileW(path.c_str());

    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &entry);
    for (bool found = search != INVALID_HANDLE_VALUE; found;
         found = FindNextFileW(search, &entry)) {
        // Following "." or ".." would leave the subtree or never end. A failure inside needs no
        // check here: what remains keeps the directory from being removed, and so the result is
        // false up to the top.
        if (const std::wstring name = entry.cFileName; name != L"." && name != L"..")
            removeTree(path + L'\\' + name);
    }
    // Closed first, as an open search can keep the directory in use.
    FindClose(search);
    return RemoveDirectoryW(path.c_str());
}

} // namespace

std::wstring systemPath(const YString &path)
{
    std::wstring native = reinterpret_cast<const wchar_t *>(path.utf16());
    std::ranges::replace(native, L'/', L'\\');
    return LR"(\\?\)" + native;
}

TemporaryDirectory::TemporaryDirectory() : m_previousCurrent(directoryFrom(GetCurrentDirectoryW))
{
    static std::atomic<int> count = 0;
    // Tries the next number only while the name is taken, for example by a directory left from a
    // process with the same identifier; any other error ends the loop.
    do {
        m_path = directoryFrom(GetTempPathW)
                 + YString("tovrane-%1-%2").arg(GetCurrentProcessId()).arg(++count);
    } while (!CreateDirectoryW(systemPath(m_path).c_str(), nullptr)
             && GetLastError() == ERROR_ALREADY_EXISTS);
}

TemporaryDirectory::~TemporaryDirectory()
{
    // Must come first, since Windows does not remove a directory that is the current one of a
    // process.
    setCurrent(m_previousCurrent);
    EXPECT_TRUE(removeTree(systemPath(m_path))) << "Cannot remove " << m_path.toUtf8().constData();
}

YString TemporaryDirectory::makeDirectory(const YString &name) const
{
    // Parents are made first: "a/b/c" makes "a", then "a/b". The result of the creation is not
    // checked, so parents that exist do no harm.
    if (const int separator = name.lastIndexOf(u'/'); separator != -1)
        makeDirectory(name.left(separator));
    CreateDirectoryW(systemPath(path(name)).c_str(), nullptr);
    return path(name);
}

YString TemporaryDirectory::write(const YString &name, std::string_view contents) const
{
    if (const int separator = name.lastIndexOf(u'/'); separator != -1)
        makeDirectory(name.left(separator));
    FILE *const file = _wfopen(systemPath(path(name)).c_str(), L"wb");
    EXPECT_TRUE(file) << "Cannot create " << name.toUtf8().constData();
    if (file) {
        std::fwrite(contents.data(), 1, contents.size(), file);
        std::fclose(file);
    }
    return path(name);
}

YByteArray TemporaryDirectory::read(const YString &name) const
{
    FILE *const file = _wfopen(systemPath(path(name)).c_str(), L"rb");
    if (!file)
        return {};
    // Starts empty but not null, so an empty file differs from one that cannot be opened.
    YByteArray bytes("");
    char block[4096];
    while (const int count = int(std::fread(block, 1, sizeof block, file)))
        bytes.append(block, count);
    std::fclose(file);
    return bytes;
}

// True for directories as well as files, since both have attributes.
bool TemporaryDirectory::contains(const YString &name) const
{
    return GetFileAttributesW(systemPath(path(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void TemporaryDirectory::enter() const
{
    EXPECT_TRUE(setCurrent(m_path));
}

} // namespace Tovrane::test
