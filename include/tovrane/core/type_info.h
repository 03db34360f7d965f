#pragma once

#include <type_traits>

namespace Tovrane {

/// Whether a T may be moved in memory by a plain copy of its bytes, with no constructor run at the
/// new place and no destructor at the old one. That holds for every type that keeps no pointer to
/// itself, but the compiler can tell only for trivially copyable types; other types say so with
/// Y_DECLARE_MOVABLE_TYPE.
template <class T>
inline constexpr bool yIsMovable = std::is_trivially_copyable_v<T>;

/// Declares `Type` movable. Write it in the namespace Tovrane, right below the class and before any
/// container of it is used: the declaration decides how the containers lay the type out.
#define Y_DECLARE_MOVABLE_TYPE(Type)                                                               \
    template <>                                                                                    \
    inline constexpr bool yIsMovable<Type> = true

/// What the containers need to know about an element type.
template <class T>
struct YTypeInfo {
    /// Has constructors or a destructor that must run.
    static constexpr bool isComplex = !std::is_trivial_v<T>;
    /// Can change its address only by way of a constructor.
    static constexpr bool isStatic = !yIsMovable<T>;
    /// Does not fit into a pointer.
    static constexpr bool isLarge = sizeof(T) > sizeof(void *);
};

} // namespace Tovrane
