#pragma once

#include <tovrane/object/private/object_private.h>

namespace Tovrane {

/// The private part of YThread. The state of the thread lies in its record, which a running thread
/// can keep alive.
class Y_CORE_EXPORT YThreadPrivate : public YObjectPrivate {
public:
    /// Takes over a reference on `data`, or for null makes a new record.
    explicit YThreadPrivate(YThreadData *data = nullptr);
    ~YThreadPrivate() override;

    /// The record of the thread controlled; `threadData` is that of the thread the object lives in.
    YThreadData *const record;
};

} // namespace Tovrane
