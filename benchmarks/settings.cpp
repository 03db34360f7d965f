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

} // namespace
} // namespace Tovrane::bench
