// Calling methods and constructors by name.

#include "object/meta/signature.h"
#include "object/meta/table_layout.h"
#include "object/objects/connections.h"

#include <tovrane/core/c_text.h>
#include <tovrane/core/messages.h>
#include <tovrane/core/semaphore.h>
#include <tovrane/core/var_length_array.h>
#include <tovrane/object/core_application.h>
#include <tovrane/object/meta_type.h>
#include <tovrane/object/private/meta_call_event.h>
#include <tovrane/object/private/thread_data.h>

#include <algorithm>
#include <optional>

namespace Tovrane {
namespace {

using YxPrivate::CallArguments;
using YxPrivate::maxCallArguments;
using Arguments = std::span<const YGenericArgument>;

/// The place of the result, then the address of each argument.
using ArgumentArray = std::array<void *, 1 + maxCallArguments>;

// The list ends at the first argument whose name is null or empty; what stands behind that one is
// ignored, even if it has a name.
Arguments givenArguments(const CallArguments &arguments)
{
    const auto isNameless = [](const YGenericArgument &a) { return !a.name() || !*a.name(); };
    return {arguments.begin(), std::ranges::find_if(arguments, isNameless)};
}

// Place 0 holds the result and argument i goes to place i + 1. Every place is filled, also those
// behind the given arguments, so the array can be passed on without a count.
ArgumentArray argumentArray(void *result, const CallArguments &arguments)
{
    ArgumentArray array = {result};
    std::ranges::transform(arguments, array.begin() + 1, &YGenericArgument::data);
    return array;
}

bool haveValues(Arguments arguments)
{
    return std::ranges::all_of(arguments, &YGenericArgument::data);
}

/// Looks up the signature that `name` and `arguments` make, as written and then normalized.
int findByArguments(const YMetaObject *metaObject, int (YMetaObject::*indexOf)(const char *) const,
                    std::string_view name, Arguments arguments)
{
    constexpr int usualSignatureLimit = 512;
    YVarLengthArray<char, usualSignatureLimit> signature;
    const auto append = [&](std::string_view text) {
        signature.append(text.data(), static_cast<int>(text.size()));
    };
    append(name);
    append("(");
    for (const YGenericArgument &argument : arguments) {
        // The first argument is known by its address and gets no comma before it: "move" with
        // "int" and "YString" gives "move(int,YString)".
        append(&argument == arguments.data() ? "" : ",");
        append(argument.name());
    }
    append(")");
    signature.append('\0');

    const int index = (metaObject->*indexOf)(signature.constData());
    // A name written in normal form is found here, which saves the normalizing.
    if (index >= 0)
        return index;
    return (metaObject->*indexOf)(
        YMetaObject::normalizedSignature(signature.constData()).constData());
}

// A result without a place to store it fits any method, since nobody wants the value. Otherwise
// the type names must agree, first as written and then normalized.
bool acceptsResult(const YMetaMethod &method, YGenericReturnArgument result)
{
    if (!result.data() || ystrcmp(result.name(), method.typeName()) == 0)
        return true;
    // Normalizing works on whole signatures, so the type is wrapped as the only parameter of a
    // method called "_" and compared in that wrapping.
    const YByteArray normalized =
        YMetaObject::normalizedSignature((YByteArray("_(") + result.name() + ")").constData());
    return normalized == YByteArray("_(") + method.typeName() + ")";
}

/// Returns null when an argument cannot be copied. One of an unknown type may pass as a null
/// pointer, but only behind the `parameterCount` that the method reads.
std::unique_ptr<YMetaCallEvent> copyCall(int method, std::size_t parameterCount,
                                         const CallArguments &arguments, YSemaphore *done)
{
    const Arguments given = givenArguments(arguments);
    std::array<int, maxCallArguments> types;
    for (std::size_t i = 0; i < given.size(); ++i) {
        types[i] = YMetaType::type(given[i].name());
        // With a `parameterCount` of 2, an unknown type at index 2 passes if its data is null, but
        // at index 1 it fails even then.
        if (types[i] == YMetaType::Void && (given[i].data() || i < parameterCount)) {
            yWarning("YMetaMethod::invoke: Unable to handle unregistered datatype '%s'",
                     given[i].name());
            return nullptr;
        }
    }
    // The temporary array lives until `makeQueuedCall` has returned, and by then the values are
    // copied. The `+ 1` skips the place of the result.
    return makeQueuedCall(method, nullptr, -1, {types.data(), given.size()},
                          argumentArray(nullptr, arguments).data() + 1, done);
}

} // namespace

// Runs the method at once or posts it to the object's thread. More arguments than the method has
// parameters are accepted, fewer are not. For a posted call, true means that it was posted, not
// that the method succeeded.
bool YMetaMethod::invoke(YObject *object, Yx::ConnectionType type, YGenericReturnArgument result,
                         const CallArguments &arguments) const
{
    std::size_t parameterCount = 0;
    meta::forEachParameter(signature(), [&](std::string_view) { ++parameterCount; });
    const Arguments given = givenArguments(arguments);
    if (!object || !m_metaObject || methodType() == KindConstructor || given.size() < parameterCount
        || !acceptsResult(*this, result))
        return false;

    // The index within the class becomes one that also counts inherited methods, which is what
    // `yx_metacall` expects.
    const int index =
        meta::methods.indexAt(m_metaObject, m_position) + m_metaObject->methodOffset();
    const bool livesHere = YObjectPrivate::get(object)->loadThreadData() == YThreadData::current();
    if (type == Yx::AutoConnection)
        type = livesHere ? Yx::DirectConnection : Yx::QueuedConnection;
    if (type == Yx::DirectConnection) {
        ArgumentArray array = argumentArray(result.data(), arguments);
        // Only the arguments that the method reads need a value. A negative return from
        // `yx_metacall` means that the call was handled.
        return haveValues(given.first(parameterCount))
               && object->yx_metacall(YMetaObject::CallInvoke, index, array.data()) < 0;
    }

    // This holds for the blocking type too: `copyCall` passes on no place for a result.
    if (result.data()) {
        yWarning("YMetaMethod::invoke: Unable to invoke methods with return values in queued "
                 "connections");
        return false;
    }
    // Declared before `call` and so destroyed after it. That matters on the early return below,
    // where the destructor of the event still releases this semaphore.
    std::optional<YSemaphore> done;
    if (type != Yx::QueuedConnection)
        done.emplace();
    auto call = copyCall(index, parameterCount, arguments, done ? &*done : nullptr);
    if (!call)
        return false;
    // The thread that would wait is the one that has to deliver the event, so the wait would never
    // end.
    if (done && livesHere) {
        yWarning("YMetaMethod::invoke: Dead lock detected in BlockingQueuedConnection: "
                 "Receiver is %s(%p)",
                 m_metaObject->className(), object);
        return false;
    }
    YCoreApplication::postEvent(object, call.release());
    // The destructor of the event releases the semaphore, so the wait also ends when the event is
    // discarded undelivered.
    if (done)
        done->acquire();
    return true;
}

bool YMetaObject::invokeMethod(YObject *object, const char *member, Yx::ConnectionType type,
                               YGenericReturnArgument result, const CallArguments &arguments)
{
    if (!object || !member || !*member)
        return false;
    const YMetaObject *metaObject = object->metaObject();
    const int index =
        findByArguments(metaObject, &YMetaObject::indexOfMethod, member, givenArguments(arguments));
    // A failed lookup is not tested here; `invoke` refuses a method without a meta object.
    return metaObject->method(index).invoke(object, type, result, arguments);
}

YObject *YMetaObject::newInstance(const CallArguments &arguments) const
{
    const Arguments given = givenArguments(arguments);
    const int index = findByArguments(this, &YMetaObject::indexOfConstructor,
                                      meta::QualifiedName(className()).name, given);
    // Every given argument needs a value here, while `invoke` asks this only of those that the
    // method reads.
    if (index < 0 || !haveValues(given))
        return nullptr;

    YObject *made = nullptr;
    // The place of the result holds the address of `made`, through which the new object is handed
    // back.
    ArgumentArray array = argumentArray(&made, arguments);
    return static_metacall(CallCreateInstance, index, array.data()) < 0 ? made : nullptr;
}

} // namespace Tovrane
