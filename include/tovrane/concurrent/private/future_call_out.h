#pragma once

#include <tovrane/core/string.h>
#include <tovrane/object/event.h>

namespace Tovrane {

/// One change of a future, on its way to a watcher.
class Y_CORE_EXPORT YFutureCallOutEvent : public YEvent {
public:
    enum CallOutType {
        Started,
        Finished,
        Canceled,
        Paused,
        Resumed,
        Progress,      ///< `first` is the value, `text` the text.
        ProgressRange, ///< From `first` to `second`.
        ResultsReady,  ///< From `first` up to, but without, `second`.
    };

    explicit YFutureCallOutEvent(CallOutType type, int first = -1, int second = -1)
        : YEvent(FutureCallOut), callOutType(type), first(first), second(second)
    {}
    YFutureCallOutEvent(CallOutType type, int first, const YString &text)
        : YEvent(FutureCallOut), callOutType(type), first(first), text(text)
    {}

    /// Returns a new event of the same content that is in no queue.
    YFutureCallOutEvent *clone() const;

    CallOutType callOutType;
    int first;
    int second = -1;
    YString text;
};

/// What a future tells of its changes. It calls with its mutex held, on the thread that changed it.
class Y_CORE_EXPORT YFutureCallOutInterface {
public:
    virtual ~YFutureCallOutInterface();
    /// Hears of one change; `event` lasts only for the call, so it is cloned to be kept.
    virtual void postCallOutEvent(const YFutureCallOutEvent &event) = 0;
    /// Hears that the future no longer calls this output.
    virtual void callOutInterfaceDisconnected() = 0;
};

} // namespace Tovrane
