#include "benchmark.h"

#include <tovrane/io/private/conf_file.h>
#include <tovrane/io/settings.h>
#include <tovrane/io/temporary_file.h>

#include <string>
#include <vector>

#include <windows.h>

namespace Tovrane::bench {
namespace {

constexpr int SectionCount = 20;
constexpr int KeysPerSection = 50;

std::wstring toWide(const YString &text)
{
    return {text.utf16(), text.utf16() + text.size()};
}

const Row reading("settings: open and read 1,000 keys", 1.0, [] {
    YTemporaryFile file;
    file.open();
    std::vector<YString> keys;
    std::vector<std::pair<std::wstring, std::wstring>> peerKeys;
    for (int s = 0; s < SectionCount; ++s) {
        const YString section = "Section" + YString::number(s);
        file.write(("[" + section + "]\r\n").toLatin1());
        for (int k = 0; k < KeysPerSection; ++k) {
            const YString name = "Key" + YString::number(k);
            file.write((name + "=a value of ordinary length\r\n").toLatin1());
            keys.push_back(section + "/" + name);
            peerKeys.emplace_back(toWide(section), toWide(name));
        }
    }
    file.close();
    const std::wstring peerPath = toWide(file.fileName());

    return compare(
        [&] {
            YConfFile::clearCache();
            const YSettings settings(file.fileName(), YSettings::IniFile);
            for (const YString &key : keys)
                keep(settings.value(key).toString());
        },
        [&] {
            wchar_t text[MAX_PATH];
            for (const auto &[section, name] : peerKeys) {
                GetPrivateProfileStringW(section.c_str(), name.c_str(), L"", text, MAX_PATH,
                                         peerPath.c_str());
                keep(std::wstring(text));
            }
        });
});

/// Reads 100 registry keys with names of about `nameLength` characters, from one group.
Timing readRegistryKeys(int nameLength)
{
    constexpr int KeyCount = 100;
    const YString organization = "Tovrane Benchmark " + YString::number(GetCurrentProcessId());
    const std::wstring top = L"Software\\" + toWide(organization);
    const std::wstring group = top + L"\\A\\Group";
    std::vector<YString> keys;
    std::vector<std::wstring> peerNames;
    YSettings settings(organization, "A");
    for (int k = 0; k < KeyCount; ++k) {
        const YString name = YString(nameLength, u'k') + YString::number(k);
        settings.setValue("Group/" + name, "a value of ordinary length");
        keys.push_back("Group/" + name);
        peerNames.push_back(toWide(name));
    }

    const Timing timing = compare(
        [&] {
            for (const YString &key : keys)
                keep(settings.value(key).toString());
        },
        [&] {
            wchar_t text[MAX_PATH];
            for (const std::wstring &name : peerNames) {
                DWORD size = sizeof text;
                RegGetValueW(HKEY_CURRENT_USER, group.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr,
                             text, &size);
                keep(std::wstring(text));
            }
        });
    RegDeleteTreeW(HKEY_CURRENT_USER, top.c_str());
    return timing;
}

const Row registry("settings: read 100 registry keys", 2.0, [] { return readRegistryKeys(8); });
const Row longNames("settings: read 100 registry keys, names ten times as long", 2.0,
                    [] { return readRegistryKeys(80); });

} // namespace
} // namespace Tovrane::bench
