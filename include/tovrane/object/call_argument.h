#pragma once

#include <array>
#include <concepts>
#include <type_traits>

namespace Tovrane {

/// An argument of a call by name: a type name and a pointer to a value of that type, neither of
/// them owned. An argument without a name ends the argument list. Make one with Y_ARGUMENT.
class YGenericArgument {
public:
    constexpr YGenericArgument(const char *name = nullptr, const void *data = nullptr)
        : m_data(data), m_name(name)
    {}

    constexpr void *data() const { return const_cast<void *>(m_data); }
    constexpr const char *name() const { return m_name; }

private:
    const void *m_data;
    const char *m_name;
};

/// The place that receives the result of a call by name. Make one with Y_RESULT.
class YGenericReturnArgument {
public:
    constexpr YGenericReturnArgument(const char *name = nullptr, void *data = nullptr)
        : m_data(data), m_name(name)
    {}

    constexpr void *data() const { return m_data; }
    constexpr const char *name() const { return m_name; }

private:
    void *m_data;
    const char *m_name;
};

namespace YxPrivate {

inline constexpr int maxCallArguments = 10;

/// The arguments of one call; those not given are nameless.
using CallArguments = std::array<YGenericArgument, maxCallArguments>;

template <typename T>
concept CallArgument = std::derived_from<T, YGenericArgument>;

template <typename T>
YGenericArgument makeArgument(const char *name, const std::remove_cvref_t<T> &value)
{
    return {name, &value};
}

template <typename T>
YGenericReturnArgument makeResult(const char *name, std::remove_cvref_t<T> &place)
{
    return {name, &place};
}

} // namespace YxPrivate
} // namespace Tovrane

/// Passes `value` as a `Type` in a call by name. A temporary lasts to the end of the statement.
#define Y_ARGUMENT(Type, value) ::Tovrane::YxPrivate::makeArgument<Type>(#Type, value)

/// Receives the `Type` that a call by name returns in the variable `place`.
#define Y_RESULT(Type, place) ::Tovrane::YxPrivate::makeResult<Type>(#Type, place)
