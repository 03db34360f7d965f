#include <tovrane/object/signal_mapper.h>

#include <tovrane/core/hash.h>
#include <tovrane/object/private/object_private.h>

#include <tuple>

namespace Tovrane {

class YSignalMapperPrivate : public YObjectPrivate {
    Y_PUBLIC_PART(YSignalMapper)

public:
    template <typename T>
    using Values = YHash<YObject *, T>;

    template <typename T>
    void set(YObject *sender, const T &value)
    {
        std::get<Values<T>>(values).insert(sender, value);
        YObject::connect(sender, SIGNAL(destroyed()), owner, SLOT(_y_senderDestroyed()));
    }

    template <typename T>
    YObject *senderOf(const T &value) const
    {
        return std::get<Values<T>>(values).key(value);
    }

    template <typename T>
    void emitValue(const Values<T> &ofKind, YObject *sender) const
    {
        if (ofKind.contains(sender))
            y_func()->mapped(ofKind.value(sender));
    }

    std::tuple<Values<int>, Values<YString>, Values<YWidget *>, Values<YObject *>> values;
};

YSignalMapper::YSignalMapper(YObject *parent) : YObject(*new YSignalMapperPrivate, parent) {}

YSignalMapper::YSignalMapper(YObject *parent, const char *name) : YSignalMapper(parent)
{
    setObjectName(YString::fromAscii(name));
}

YSignalMapper::~YSignalMapper() = default;

void YSignalMapper::setMapping(YObject *sender, int id)
{
    d_func()->set(sender, id);
}

void YSignalMapper::setMapping(YObject *sender, const YString &text)
{
    d_func()->set(sender, text);
}

void YSignalMapper::setMapping(YObject *sender, YWidget *widget)
{
    d_func()->set(sender, widget);
}

void YSignalMapper::setMapping(YObject *sender, YObject *object)
{
    d_func()->set(sender, object);
}

void YSignalMapper::removeMappings(YObject *sender)
{
    std::apply([&](auto &...ofKind) { (ofKind.remove(sender), ...); }, d_func()->values);
}

YObject *YSignalMapper::mapping(int id) const
{
    return d_func()->senderOf(id);
}

YObject *YSignalMapper::mapping(const YString &text) const
{
    return d_func()->senderOf(text);
}

YObject *YSignalMapper::mapping(YWidget *widget) const
{
    return d_func()->senderOf(widget);
}

YObject *YSignalMapper::mapping(YObject *object) const
{
    return d_func()->senderOf(object);
}

void YSignalMapper::map()
{
    map(sender());
}

void YSignalMapper::map(YObject *sender)
{
    // A slot may delete the mapper between two kinds.
    const YGuardedPointer<YSignalMapper> self = this;
    const auto emitKind = [&](const auto &ofKind) {
        if (self)
            d_func()->emitValue(ofKind, sender);
    };
    std::apply([&](const auto &...ofKind) { (emitKind(ofKind), ...); }, d_func()->values);
}

void YSignalMapper::_y_senderDestroyed()
{
    removeMappings(sender());
}

} // namespace Tovrane
