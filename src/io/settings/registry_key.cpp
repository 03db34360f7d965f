#include "io/settings/registry_key.h"

#include "core/bytes/byte_view.h"
#include "windows/system_message.h"
#include "windows/text.h"

#include <tovrane/core/messages.h>

namespace Tovrane::settings {

using windows::callWideOrAnsi;

RegistryKey RegistryKey::open(HKEY parent, const YString &path, REGSAM access)
{
    HKEY key = nullptr;
    const LONG error = callWideOrAnsi(RegOpenKeyExW, RegOpenKeyExA, parent, path, 0, access, &key);
    return RegistryKey(error ? nullptr : key);
}

RegistryKey RegistryKey::create(HKEY parent, const YString &path, REGSAM access)
{
    if (RegistryKey existing = open(parent, path, access))
        return existing;
    HKEY key = nullptr;
    const LONG error = callWideOrAnsi(RegCreateKeyExW, RegCreateKeyExA, parent, path, 0, nullptr,
                                      REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr);
    return RegistryKey(error ? nullptr : key);
}

YStringList RegistryKey::listRegistryChildren(Children kind) const
{
    struct {
        DWORD count = 0;
        DWORD longestName = 0;
    } subkeys, values;
    if (const LONG error =
            callWideOrAnsi(RegQueryInfoKeyW, RegQueryInfoKeyA, get(), nullptr, nullptr, nullptr,
                           &subkeys.count, &subkeys.longestName, nullptr, &values.count,
                           &values.longestName, nullptr, nullptr, nullptr)) {
        yWarning("YSettings: RegQueryInfoKey() failed: %s", systemErrorText(error).constData());
        return {};
    }

    const auto [count, longestName] = kind == Values ? values : subkeys;
    // The length may count characters that take two bytes each in an ANSI call.
    windows::TextBuffer name(2 * (int(longestName) + 1));
    YStringList names;
    for (DWORD index = 0; index < count; ++index) {
        DWORD length = name.size();
        const auto enumerate = [&](auto wide, auto ansi) {
            return callWideOrAnsi(wide, ansi, get(), index, &name, &length, nullptr, nullptr,
                                  nullptr, nullptr);
        };
        if (const LONG error = kind == Values ? enumerate(RegEnumValueW, RegEnumValueA)
                                              : enumerate(RegEnumKeyExW, RegEnumKeyExA))
            yWarning("YSettings: RegEnumValue failed: %s", systemErrorText(error).constData());
        else
            names.append(name.text());
    }
    return names;
}

std::optional<RegistryValue> RegistryKey::value(const YString &name) const
{
    RegistryValue value = {};
    DWORD size = 0;
    const auto query = [&](void *data) {
        return callWideOrAnsi(RegQueryValueExW, RegQueryValueExA, get(), name, nullptr, &value.type,
                              static_cast<BYTE *>(data), &size);
    };
    if (query(nullptr) != ERROR_SUCCESS)
        return std::nullopt;

    // Another process may make the value longer between two calls.
    for (LONG error = ERROR_MORE_DATA; error != ERROR_SUCCESS;) {
        value.data = bytes::allocate(size);
        if (error != ERROR_MORE_DATA || DWORD(value.data.size()) != size)
            return std::nullopt;
        error = query(value.data.data());
    }
    value.data.truncate(int(size));
    return value;
}

LONG RegistryKey::setValue(const YString &name, const RegistryValue &value) const
{
    return callWideOrAnsi(RegSetValueExW, RegSetValueExA, get(), name, 0, value.type,
                          bytes::unsignedData(value.data), value.data.size());
}

LONG RegistryKey::deleteValue(const YString &name) const
{
    return callWideOrAnsi(RegDeleteValueW, RegDeleteValueA, get(), name);
}

LONG RegistryKey::deleteKey(const YString &path) const
{
    return callWideOrAnsi(RegDeleteKeyW, RegDeleteKeyA, get(), path);
}

YByteArray systemErrorText(LONG code)
{
    YByteArray text = windows::systemMessage(code).toLocal8Bit();
    if (text.endsWith('\n'))
        text.chop(1);
    return text;
}

} // namespace Tovrane::settings
