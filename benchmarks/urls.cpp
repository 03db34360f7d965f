#include "benchmark.h"

#include <tovrane/io/url.h>

#include <windows.h>

#include <wininet.h>

#include <string>

namespace Tovrane::bench {
namespace {

constexpr int Rounds = 10'000;
constexpr wchar_t Address[] =
    L"http://user:secret@www.example.org:8080/docs/guide/index.html?lang=en&page=12#contents";

void readParts(const YString &text, bool validates)
{
    const YUrl url(text);
    for (const auto part : {&YUrl::scheme, &YUrl::userName, &YUrl::password, &YUrl::host,
                            &YUrl::path, &YUrl::query, &YUrl::fragment})
        keep((url.*part)());
    keep(validates ? url.port() : url.port(-1));
}

void crackParts()
{
    // A length without a buffer asks for a pointer into the text.
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = parts.dwUserNameLength = parts.dwPasswordLength = 1;
    parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
    if (!InternetCrackUrlW(Address, 0, 0, &parts))
        std::abort();
    keep(std::wstring(parts.lpszScheme, parts.dwSchemeLength));
    keep(std::wstring(parts.lpszUserName, parts.dwUserNameLength));
    keep(std::wstring(parts.lpszPassword, parts.dwPasswordLength));
    keep(std::wstring(parts.lpszHostName, parts.dwHostNameLength));
    keep(std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength));
    keep(std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength));
    keep(parts.nPort);
}

Timing measure(bool validates)
{
    const YString text = YString::fromWCharArray(Address);
    return compare(
        [&] {
            for (int i = 0; i < Rounds; ++i)
                readParts(text, validates);
        },
        [] {
            for (int i = 0; i < Rounds; ++i)
                crackParts();
        });
}

// port() validates, which puts the text together and parses it a second time; port(-1) does not.
const Row parsing("url: parse and read the parts", 3.0, [] { return measure(true); });
const Row unvalidated("url: the same without validation", 3.0, [] { return measure(false); });

} // namespace
} // namespace Tovrane::bench
