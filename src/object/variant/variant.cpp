#include <tovrane/object/variant.h>

#include "core/global/plain_arithmetic.h"
#include "object/variant/conversions.h"

#include <tovrane/core/c_text.h>
#include <tovrane/core/numeric.h>
#include <tovrane/object/meta_type.h>

#include <cstddef>

namespace Tovrane {

static_assert(sizeof(YVariant::Private::Data) == 8 && offsetof(YVariant::Private, data) == 0);

namespace {

/// The id under which the GUI library's handler takes a Yx::GlobalColor.
constexpr int globalColorType = 62;

/// The greatest id that fits YVariant::Private::type.
constexpr int maxTypeId = (1 << 30) - 1;

constexpr const char *userTypeName = "UserType";

/// Names that are no meta-type's.
constexpr std::pair<const char *, YVariant::Type> specialNames[] = {
    {"Y3CString", YVariant::ByteArray}, {"Y_LLONG", YVariant::LongLong},
    {"Y_ULLONG", YVariant::ULongLong},  {"YIconSet", YVariant::Icon},
    {userTypeName, YVariant::UserType},
};

/// Whether copying the record copies the value, which then needs no destruction either.
bool isPlain(const YVariant::Private &record)
{
    return record.type <= YVariant::Char;
}

void release(YVariant::Private &record)
{
    if (!record.isShared || !record.data.shared->ref.deref())
        YVariant::handler->clear(&record);
}

bool numbersAreEqual(const YVariant &a, const YVariant &b)
{
    const auto eitherIs = [&](int type) { return a.userType() == type || b.userType() == type; };
    if (eitherIs(YMetaType::Double) || eitherIs(YMetaType::Float))
        return yFuzzyCompare(a.toDouble(), b.toDouble());
    // The types differ, so a negative value is never that of the unsigned one.
    const ylonglong value = a.toLongLong();
    return value == b.toLongLong() && (value >= 0 || !eitherIs(YMetaType::ULongLong));
}

} // namespace

YVariant::YVariant(int type, const void *copy)
{
    create(type, copy);
    d.isNull = false;
}

YVariant::YVariant(Yx::GlobalColor color)
{
    create(globalColorType, &color);
}

YVariant::YVariant(const YVariant &other) : d(other.d)
{
    if (d.isShared) {
        d.data.shared->ref.ref();
    } else if (!isPlain(d)) {
        handler->construct(&d, other.constData());
        d.isNull = other.d.isNull;
    }
}

YVariant::~YVariant()
{
    if (!isPlain(d))
        release(d);
}

void YVariant::create(int type, const void *copy)
{
    d.type = type >= 0 && type <= maxTypeId ? type : Invalid;
    handler->construct(&d, copy);
}

void YVariant::clear()
{
    release(d);
    d = {};
}

void YVariant::detach()
{
    if (isDetached())
        return;
    YVariant copy(userType(), constData());
    copy.d.isNull = d.isNull;
    *this = std::move(copy);
}

void *YVariant::data()
{
    detach();
    return d.value();
}

void *YVariant::castOrDetach(Type type)
{
    if (!convert(type))
        *this = YVariant(type);
    return data();
}

YVariant::Type YVariant::type() const
{
    return userType() >= YMetaType::User ? UserType : static_cast<Type>(userType());
}

const char *YVariant::typeToName(Type type)
{
    if (type == Invalid)
        return nullptr;
    return type == UserType ? userTypeName : YMetaType::typeName(type);
}

YVariant::Type YVariant::nameToType(const char *name)
{
    for (const auto &[special, type] : specialNames) {
        if (ystrcmp(name, special) == 0)
            return type;
    }
    const int id = YMetaType::type(name);
    return id <= LastGuiType ? static_cast<Type>(id) : UserType;
}

bool YVariant::cmp(const YVariant &other) const
{
    return PlainArithmetic::plainly([&] {
        if (d.type == other.d.type)
            return handler->compare(&d, &other.d);
        if (meta::isNumericType(d.type) && meta::isNumericType(other.d.type))
            return numbersAreEqual(*this, other);
        YVariant converted = other;
        return converted.convert(static_cast<Type>(userType()))
               && handler->compare(&d, &converted.d);
    });
}

} // namespace Tovrane
