#pragma once

#include <tovrane/core/atomic.h>
#include <tovrane/core/bit_array.h>
#include <tovrane/core/hash.h>
#include <tovrane/core/map.h>
#include <tovrane/core/namespace.h>
#include <tovrane/core/string_list.h>
#include <tovrane/object/builtin_types.h>

#include <utility>

namespace Tovrane {

class YDataStream;
class YDebug;

/// A value of any type that YMetaType knows, or the invalid variant, which holds none.
///
/// A core value of up to 8 bytes lies in the variant itself; any other lies in a block that copies
/// share until one of them is written. Copies may live in different threads, but one variant is not
/// thread-safe.
class Y_CORE_EXPORT YVariant {
public:
    /// The meta-type ids. A variant also holds the further ids of YMetaType::Type.
    enum Type : int {
        /// The type of a property that is itself a variant.
        AnyType = -1,
        Invalid = 0,
        Y_FOR_EACH_CORE_TYPE(Y_TYPE_ENUMERATOR) Y_FOR_EACH_GUI_TYPE(Y_TYPE_ENUMERATOR)
        /// Stands for every user type.
        UserType = 127,
        LastCoreType = Hash,
        LastGuiType = Transform,
    };

    struct SharedValue {
        void *value;
        YAtomicInt ref = 1;
    };

    /// The whole state of a variant.
    struct Private {
        union Data {
            yulonglong ull;
            ylonglong ll;
            double d;
            uint u;
            int i;
            bool b;
            char c;
            void *pointer;
            SharedValue *shared;
        };

        const void *value() const { return isShared ? data.shared->value : &data; }
        void *value() { return isShared ? data.shared->value : &data; }

        Data data = {};
        uint type : 30 = Invalid;
        uint isShared : 1 = false;
        uint isNull : 1 = true;
    };

    /// Everything that depends on the held type. The GUI library installs a table of its own.
    struct Handler {
        /// Makes a value of the record's type: a copy of `*copy`, or for null a default value.
        void (*construct)(Private *record, const void *copy);
        /// Destroys the value and makes the record invalid.
        void (*clear)(Private *record);
        bool (*isNull)(const Private *record);
        void (*load)(Private *record, YDataStream &stream);       ///< reserved
        void (*save)(const Private *record, YDataStream &stream); ///< reserved
        /// Returns whether two values of the same type are equal.
        bool (*compare)(const Private *a, const Private *b);
        /// Assigns the converted value to `*result`, a value of `type`. `ok` may be null.
        bool (*convert)(const Private *record, Type type, void *result, bool *ok);
        bool (*canConvert)(const Private *record, Type type); ///< reserved
        void (*debugStream)(YDebug stream, const YVariant &variant);
    };

    /// The table in use.
    static const Handler *handler;

    /// Makes the invalid variant.
    YVariant() noexcept = default;
    /// Makes a null variant with a default value of `type`.
    YVariant(Type type) { create(type, nullptr); }
    /// Holds a copy of `*copy`, or for null a default value, of the meta-type `type`. The variant
    /// is invalid when that type is unknown.
    YVariant(int type, const void *copy);

    /// Hold a copy of `value`; C texts become strings.
    YVariant(bool value) : YVariant(Bool, &value) {}
    YVariant(int value) : YVariant(Int, &value) {}
    YVariant(uint value) : YVariant(UInt, &value) {}
    YVariant(ylonglong value) : YVariant(LongLong, &value) {}
    YVariant(yulonglong value) : YVariant(ULongLong, &value) {}
    YVariant(double value) : YVariant(Double, &value) {}
    YVariant(const char *value) : YVariant(YString::fromAscii(value)) {}
    YVariant(const YLatin1String &value) : YVariant(YString(value)) {}
    YVariant(const YChar &value) : YVariant(Char, &value) {}
    YVariant(const YVariantMap &value) : YVariant(Map, &value) {}
    YVariant(const YVariantList &value) : YVariant(List, &value) {}
    YVariant(const YString &value) : YVariant(String, &value) {}
    YVariant(const YStringList &value) : YVariant(StringList, &value) {}
    YVariant(const YByteArray &value) : YVariant(ByteArray, &value) {}
    YVariant(const YBitArray &value) : YVariant(BitArray, &value) {}
    YVariant(const YDate &value) : YVariant(Date, &value) {}
    YVariant(const YTime &value) : YVariant(Time, &value) {}
    YVariant(const YDateTime &value) : YVariant(DateTime, &value) {}
    YVariant(const YUrl &value) : YVariant(Url, &value) {}
    YVariant(const YLocale &value) : YVariant(Locale, &value) {}
    YVariant(const YRect &value) : YVariant(Rect, &value) {}
    YVariant(const YRectF &value) : YVariant(RectF, &value) {}
    YVariant(const YSize &value) : YVariant(Size, &value) {}
    YVariant(const YSizeF &value) : YVariant(SizeF, &value) {}
    YVariant(const YLine &value) : YVariant(Line, &value) {}
    YVariant(const YLineF &value) : YVariant(LineF, &value) {}
    YVariant(const YPoint &value) : YVariant(Point, &value) {}
    YVariant(const YPointF &value) : YVariant(PointF, &value) {}
    YVariant(const YRegExp &value) : YVariant(RegExp, &value) {}
    YVariant(const YVariantHash &value) : YVariant(Hash, &value) {}
    /// Holds that colour when the GUI library is loaded, and is invalid otherwise.
    YVariant(Yx::GlobalColor color);
    /// Reads a variant with load().
    explicit YVariant(YDataStream &stream) { load(stream); }
    /// Any other pointer would turn into a bool.
    YVariant(const void *) = delete;

    YVariant(const YVariant &other);
    YVariant(YVariant &&other) noexcept : d(std::exchange(other.d, {})) {}
    ~YVariant();

    /// `other` may be a part of this variant's value.
    YVariant &operator=(const YVariant &other) { return *this = YVariant(other); }
    YVariant &operator=(YVariant &&other) noexcept
    {
        YVariant taken(std::move(other));
        std::swap(d, taken.d);
        return *this;
    }

    /// The type, UserType standing for every user type; and the exact meta-type id.
    Type type() const;
    int userType() const { return d.type; }
    /// The registered name of the type; null for the invalid variant.
    const char *typeName() const { return typeToName(static_cast<Type>(userType())); }
    /// Convert between types and their names. An unknown name gives Invalid, and the name of any
    /// type beyond the GUI library's gives UserType.
    static const char *typeToName(Type type);
    static Type nameToType(const char *name);

    /// Returns whether the variant holds a value of some type, even a null one.
    bool isValid() const { return d.type != Invalid; }
    /// Whether the value is null, for a type with such a state; otherwise whether none was given.
    bool isNull() const { return handler->isNull(&d); }
    /// Makes the variant invalid.
    void clear();

    /// The address of the value. The writable form detaches first.
    const void *constData() const { return d.value(); }
    const void *data() const { return constData(); }
    void *data();
    /// Gives the variant a value that it shares with no other.
    void detach();
    bool isDetached() const { return !d.isShared || d.data.shared->ref == 1; }
    Private &data_ptr() { return d; }

    /// Whether convert() can succeed for some value of the current type.
    bool canConvert(Type type) const;
    /// Changes the variant to `type`. On failure it is null, and also invalid when the types do not
    /// convert at all.
    bool convert(Type type);

    /// Return the value converted to that type, or a default value when it does not convert.
    bool toBool() const;
    int toInt(bool *ok = nullptr) const;
    uint toUInt(bool *ok = nullptr) const;
    ylonglong toLongLong(bool *ok = nullptr) const;
    yulonglong toULongLong(bool *ok = nullptr) const;
    double toDouble(bool *ok = nullptr) const;
    YChar toChar() const;
    YString toString() const;
    YStringList toStringList() const;
    YByteArray toByteArray() const;
    YBitArray toBitArray() const;
    YVariantList toList() const;
    YVariantMap toMap() const;
    YVariantHash toHash() const;
    YDate toDate() const;
    YTime toTime() const;
    YDateTime toDateTime() const;
    YLocale toLocale() const;
    YRegExp toRegExp() const;
    YUrl toUrl() const;
    YRect toRect() const;
    YRectF toRectF() const;
    YSize toSize() const;
    YSizeF toSizeF() const;
    YLine toLine() const;
    YLineF toLineF() const;
    YPoint toPoint() const;
    YPointF toPointF() const;

    /// Numbers compare by value across their types; any other `other` is first converted to this
    /// variant's type. Values of a user type are equal only when they are the same, shared value.
    bool operator==(const YVariant &other) const { return cmp(other); }

    /// Writes the type id, the null flag, a user type's name and the value. The early versions of
    /// the stream have other ids and no flag, and take the invalid variant for a type they lack. A
    /// value without a stream form, or one nested more than 256 variants deep, sets the stream's
    /// status to ReadCorruptData.
    void save(YDataStream &stream) const;
    /// Replaces the content with what save() wrote. An unknown type and too deep a nesting are
    /// corrupt data, and leave the variant invalid.
    void load(YDataStream &stream);

    /// Do save() and load().
    friend Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YVariant &variant);
    friend Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YVariant &variant);
    /// Write and read a type as its id in 32 bits.
    friend Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, Type type);
    friend Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, Type &type);

    /// Print `YVariant(int, 5)` and `YVariant::int`.
    friend Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YVariant &variant);
    friend Y_CORE_EXPORT YDebug operator<<(YDebug debug, Type type);

    // The earlier interface.

    YVariant(bool value, int) : YVariant(value) {}
    bool canCast(Type type) const { return canConvert(type); }
    bool cast(Type type) { return convert(type); }
    YByteArray toCString() const { return toByteArray(); }

    /// Convert the variant, or else give it a default value, and return the value for writing.
    bool &asBool() { return as<bool>(); }
    int &asInt() { return as<int>(); }
    uint &asUInt() { return as<uint>(); }
    ylonglong &asLongLong() { return as<ylonglong>(); }
    yulonglong &asULongLong() { return as<yulonglong>(); }
    double &asDouble() { return as<double>(); }
    YByteArray &asByteArray() { return as<YByteArray>(); }
    YByteArray &asCString() { return as<YByteArray>(); }
    YBitArray &asBitArray() { return as<YBitArray>(); }
    YString &asString() { return as<YString>(); }
    YStringList &asStringList() { return as<YStringList>(); }
    YDate &asDate() { return as<YDate>(); }
    YTime &asTime() { return as<YTime>(); }
    YDateTime &asDateTime() { return as<YDateTime>(); }
    YVariantList &asList() { return as<YVariantList>(); }
    YVariantMap &asMap() { return as<YVariantMap>(); }
    YPoint &asPoint() { return as<YPoint>(); }
    YRect &asRect() { return as<YRect>(); }
    YSize &asSize() { return as<YSize>(); }

protected:
    /// Makes the value of a variant that holds none.
    void create(int type, const void *copy);
    bool cmp(const YVariant &other) const;
    void *castOrDetach(Type type);

private:
    template <typename T>
    T &as()
    {
        return *static_cast<T *>(castOrDetach(static_cast<Type>(YxPrivate::builtinTypeId<T>)));
    }

    Private d;
};

Y_DECLARE_MOVABLE_TYPE(YVariant);

/// The core types' table, for a replacing table to fall back on.
Y_CORE_EXPORT const YVariant::Handler *ycoreVariantHandler();

} // namespace Tovrane
