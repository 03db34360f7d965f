#pragma once

#include <tovrane/object/object.h>

namespace Tovrane {

class YSignalMapperPrivate;
class YWidget;

/// Turns a signal of many senders into one signal with a value for each. Connect the senders to
/// map(), and give each its value with setMapping().
///
/// A sender has at most one value of each kind, and loses them when it is destroyed. The mapper
/// owns neither senders nor values.
class Y_CORE_EXPORT YSignalMapper : public YObject {
    Y_META_OBJECT
    Y_PRIVATE_PART(YSignalMapperPrivate)

public:
    explicit YSignalMapper(YObject *parent = nullptr);
    YSignalMapper(YObject *parent, const char *name);
    ~YSignalMapper() override;

    /// Set the value of one kind for `sender`.
    void setMapping(YObject *sender, int id);
    void setMapping(YObject *sender, const YString &text);
    void setMapping(YObject *sender, YWidget *widget);
    void setMapping(YObject *sender, YObject *object);
    /// Removes all values of `sender`.
    void removeMappings(YObject *sender);

    /// Return a sender that has this value, or null.
    YObject *mapping(int id) const;
    YObject *mapping(const YString &text) const;
    YObject *mapping(YWidget *widget) const;
    YObject *mapping(YObject *object) const;

    /// Emit mapped() for each value of the signal's sender, or of `sender`.
    Y_SLOT void map();
    Y_SLOT void map(YObject *sender);

protected:
    /// Emitted in this order for a sender with several values.
    Y_SIGNAL void mapped(int);
    Y_SIGNAL void mapped(const YString &);
    Y_SIGNAL void mapped(YWidget *);
    Y_SIGNAL void mapped(YObject *);

private:
    Y_SLOT void _y_senderDestroyed();
};

} // namespace Tovrane
