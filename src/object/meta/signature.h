#pragma once

// Taking signatures, type names and keys apart.

#include <tovrane/object/meta_members.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace Tovrane::meta {

/// Returns the position of the first of `stops` outside angle brackets, or the size of `text`.
std::size_t findOutsideBrackets(std::string_view text, std::string_view stops);

/// Calls `visit` with each parameter type of a normalized `signature`, which may be null.
template <typename Visit>
void forEachParameter(const char *signature, Visit visit)
{
    std::string_view rest = signature ? signature : "";
    rest.remove_prefix(std::min(rest.find('('), rest.size()));
    if (rest.starts_with("()"))
        return;
    while (rest.starts_with('(') || rest.starts_with(',')) {
        rest.remove_prefix(1);
        const std::size_t end = findOutsideBrackets(rest, ",)");
        visit(rest.substr(0, end));
        rest.remove_prefix(end);
    }
}

/// A name split at its last "::". The scope is empty when the name has none.
struct QualifiedName {
    explicit QualifiedName(std::string_view text) : name(text)
    {
        constexpr std::string_view separator = "::";
        const std::size_t position = text.rfind(separator);
        if (position == std::string_view::npos || position == 0)
            return;
        scope = text.substr(0, position);
        name = text.substr(position + separator.size());
    }

    std::string_view scope;
    std::string_view name;
};

/// YMetaEnum::keyToValue() and keysToValue(), telling an unknown key from the value -1.
std::optional<int> findKey(const YMetaEnum &enumerator, std::string_view key);
std::optional<int> findKeys(const YMetaEnum &enumerator, std::string_view keys);

inline YByteArray toByteArray(std::string_view text)
{
    return YByteArray(text.data(), static_cast<int>(text.size()));
}

} // namespace Tovrane::meta
