#pragma once

#include <tovrane/core/string_list.h>

#include <memory>
#include <optional>

#include <windows.h>

namespace Tovrane::settings {

/// A value as the registry holds it. Texts are UTF-16, or local 8-bit on the DOS-based family.
struct RegistryValue {
    DWORD type;
    YByteArray data;
};

/// Owns an open key of the registry, or is empty. Paths are relative and have backslashes; the
/// empty path names the key itself, and the empty value name its unnamed value.
class RegistryKey {
public:
    static constexpr REGSAM ReadAccess = KEY_READ;
    static constexpr REGSAM FullAccess = KEY_READ | KEY_WRITE;

    RegistryKey() = default;

    /// Open a key; create() makes it when it is missing. The result is empty on failure.
    static RegistryKey open(HKEY parent, const YString &path, REGSAM access);
    static RegistryKey create(HKEY parent, const YString &path, REGSAM access);

    explicit operator bool() const { return bool(m_key); }
    HKEY get() const { return m_key.get(); }

    /// Return the names inside the key, with a warning for those that cannot be had.
    YStringList valueNames() const { return listRegistryChildren(Values); }
    YStringList subkeyNames() const { return listRegistryChildren(Subkeys); }

    std::optional<RegistryValue> value(const YString &name) const;

    /// Return the system's error code. Only a key without subkeys can be deleted.
    LONG setValue(const YString &name, const RegistryValue &value) const;
    LONG deleteValue(const YString &name) const;
    LONG deleteKey(const YString &path) const;

private:
    enum Children { Values, Subkeys };

    struct Close {
        void operator()(HKEY key) const { RegCloseKey(key); }
    };

    explicit RegistryKey(HKEY key) : m_key(key) {}

    YStringList listRegistryChildren(Children kind) const;

    std::unique_ptr<std::remove_pointer_t<HKEY>, Close> m_key;
};

/// Returns the system's message for the code, ready for a warning.
YByteArray systemErrorText(LONG code);

} // namespace Tovrane::settings
