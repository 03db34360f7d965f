#pragma once

#include <tovrane/core/string.h>
#include <tovrane/core/type_info.h>

#include <guiddef.h>

namespace Tovrane {

class YDataStream;

/// A universally unique identifier (RFC 4122): a plain value with the layout of a `GUID`.
struct Y_CORE_EXPORT YUuid {
    enum Variant { UnknownVariant = -1, Ncs = 0, Dce = 2, Microsoft = 6, Reserved = 7 };
    enum Version { UnknownVersion = -1, TimeBased = 1, DceSecurity, NameBased, Random };

    /// Makes the null identifier.
    constexpr YUuid() = default;
    /// Takes the groups in order.
    constexpr YUuid(uint first, ushort second, ushort third, uchar b0, uchar b1, uchar b2, uchar b3,
                    uchar b4, uchar b5, uchar b6, uchar b7)
        : firstGroup(first), secondGroup(second),
          thirdGroup(third), lastGroup{b0, b1, b2, b3, b4, b5, b6, b7}
    {}
    /// Read the form of toString(), with or without braces, in either case and with any character
    /// for a hyphen. Another text gives the null identifier.
    YUuid(const YString &text);
    YUuid(const char *text);

    /// Copy from and to the system's type.
    YUuid(const GUID &guid);
    YUuid &operator=(const GUID &guid) { return *this = YUuid(guid); }
    operator GUID() const;

    /// Returns a new identifier from the system's generator, or the null one if that fails.
    static YUuid createUuid();

    /// Return the text, as "{f81d4fae-7dec-11d0-a765-00a0c91e6bf6}".
    YString toString() const;
    operator YString() const { return toString(); }

    /// Returns whether all groups are 0.
    constexpr bool isNull() const { return *this == YUuid(); }
    /// Returns the layout that the identifier claims; unknown for the null one.
    Variant variant() const;
    /// Returns how an identifier of the DCE variant was made; unknown for all others.
    Version version() const;

    /// Compare all groups.
    constexpr bool operator==(const YUuid &other) const = default;
    bool operator==(const GUID &guid) const { return *this == YUuid(guid); }
    /// Order by variant, then group by group.
    bool operator<(const YUuid &other) const;
    bool operator>(const YUuid &other) const { return other < *this; }

    uint firstGroup = 0;
    ushort secondGroup = 0;
    ushort thirdGroup = 0;
    uchar lastGroup[8] = {};
};

Y_DECLARE_MOVABLE_TYPE(YUuid);

/// Write and read the groups as integers in the stream's byte order: 16 bytes.
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YUuid &id);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YUuid &id);

} // namespace Tovrane
