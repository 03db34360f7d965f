#include "plugin_directory.h"

#include "greeter.h"

#include <tovrane/io/dir_iterator.h>
#include <tovrane/io/file.h>
#include <tovrane/io/settings.h>

#include <gtest/gtest.h>

#include <windows.h>

namespace Tovrane::test {
namespace {

HMODULE moduleOf(const YString &path)
{
    return GetModuleHandleA(YDir::toNativeSeparators(path).toLocal8Bit());
}

} // namespace

YString builtPath(const char *name)
{
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    return YFileInfo(YString::fromLocal8Bit(program)).dir().filePath(YLatin1String(name));
}

std::string builtFile(const char *name)
{
    YFile file(builtPath(name));
    EXPECT_TRUE(file.open(YFile::ReadOnly)) << name;
    const YByteArray bytes = file.readAll();
    return std::string(bytes.constData(), bytes.size());
}

void patch(std::string &image, std::string_view mark, std::string_view text)
{
    const std::size_t at = image.find(mark);
    ASSERT_NE(at, image.npos) << mark;
    ASSERT_EQ(image.find(mark, at + 1), image.npos) << mark;
    image.replace(at, text.size() + 1, std::string(text) + '\0');
}

bool isMapped(const YString &path)
{
    return moduleOf(path);
}

void freeModule(const YString &path)
{
    while (const HMODULE module = moduleOf(path))
        FreeLibrary(module);
}

bool takeStarted()
{
    const bool hasStarted = GetEnvironmentVariableA(StartedVariable, nullptr, 0) != 0;
    SetEnvironmentVariableA(StartedVariable, nullptr);
    return hasStarted;
}

PluginDirectory::~PluginDirectory()
{
    for (YDirIterator files(canonicalPath(), YDir::Files, YDirIterator::Recursive);
         files.hasNext();) {
        freeModule(files.next());
    }

    YSettings cache(u"Brenholt"_y);
    cache.remove(u"Yx Plugin Cache 4.5.false/"_y + canonicalPath());
    cache.beginGroup(u"Yx Factory Cache 4.5"_y);
    for (const YString &interfaceId : cache.childGroups())
        cache.remove(interfaceId + u'/' + canonicalPath());
}

YString PluginDirectory::addGreeter(const YString &name) const
{
    return YFileInfo(write(name, builtFile("samples/greeter_plugin.dll"))).canonicalFilePath();
}

YString PluginDirectory::addDeclaring(const YString &name, const std::string &declaration) const
{
    std::string image = builtFile("samples/declaring_plugin.dll");
    patch(image, "<declaration>", declaration);
    return YFileInfo(write(name, image)).canonicalFilePath();
}

void touch(const YString &path)
{
    const HANDLE file = CreateFileW(systemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME time{};
    EXPECT_TRUE(GetFileTime(file, nullptr, nullptr, &time));
    ++time.dwHighDateTime;
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
    CloseHandle(file);
}

YStringList cacheEntry(const YString &key)
{
    return YSettings(u"Brenholt"_y).value(key).toStringList();
}

} // namespace Tovrane::test
