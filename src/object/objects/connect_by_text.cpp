// Connecting and disconnecting by the texts of SIGNAL() and SLOT(), and by the names of slots.

#include "object/objects/connections.h"

#include <tovrane/core/internal.h>
#include <tovrane/core/messages.h>
#include <tovrane/object/meta_members.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Tovrane {
namespace {

/// What the first character of a member text says.
enum Code { MethodCode, SlotCode, SignalCode };

int codeOf(const char *text)
{
    constexpr int codeMask = 0x3;
    return text[0] & codeMask;
}

const char *afterCode(const char *text)
{
    return *text ? text + 1 : text;
}

/// The words by which diagnostics name an operation.
struct Operation {
    const char *name;
    const char *verb;
};
constexpr Operation connecting = {"connect", "bind"};
constexpr Operation disconnecting = {"disconnect", "unbind"};

constexpr uint flaggedTextCount = 2;
constinit std::atomic<const char *> flaggedTexts[flaggedTextCount] = {};
constinit std::atomic<uint> flaggedSoFar = 0;

const char *locationOf(const char *text)
{
    const bool isFlagged = std::ranges::any_of(
        flaggedTexts, [&](const auto &flagged) { return flagged.load() == text; });
    return isFlagged ? text + std::strlen(text) + 1 : "";
}

bool checkSignalCode(Operation operation, const YObject *sender, const char *signal)
{
    const int code = codeOf(signal);
    if (code == SlotCode) {
        yWarning("Object::%s: Attempt to %s non-signal %s::%s", operation.name, operation.verb,
                 sender->className(), afterCode(signal));
    } else if (code != SignalCode) {
        yWarning("Object::%s: Use the SIGNAL macro to %s %s::%s", operation.name, operation.verb,
                 sender->className(), signal);
    }
    return code == SignalCode;
}

bool checkMethodCode(Operation operation, const YObject *receiver, const char *method)
{
    if (codeOf(method) == SlotCode || codeOf(method) == SignalCode)
        return true;
    yWarning("Object::%s: Use the SLOT or SIGNAL macro to %s %s::%s", operation.name,
             operation.name, receiver->className(), method);
    return false;
}

void warnNotFound(Operation operation, const YObject *object, const char *text)
{
    constexpr const char *kinds[] = {"method", "slot", "signal", "method"};
    const char *location = locationOf(text);
    yWarning(std::strchr(text, ')') ? "Object::%s: No such %s %s::%s%s%s"
                                    : "Object::%s: Parentheses expected, %s %s::%s%s%s",
             operation.name, kinds[codeOf(text)], object->className(), afterCode(text),
             *location ? " in " : "", location);
}

void warnObjectNames(Operation operation, const YObject *sender, const YObject *receiver)
{
    const auto warn = [&](const char *format, const YObject *object) {
        if (object && !object->objectName().isEmpty())
            yWarning(format, operation.name, object->objectName().toLocal8Bit().constData());
    };
    warn("Object::%s:  (sender name:   '%s')", sender);
    warn("Object::%s:  (receiver name: '%s')", receiver);
}

void warnNullArgument(const YObject *sender, const char *signal, const YObject *receiver,
                      const char *method)
{
    const auto nameOf = [](const YObject *object) {
        return object ? object->className() : "(null)";
    };
    const auto textOf = [](const char *text) { return text && *text ? afterCode(text) : "(null)"; };
    yWarning("YObject::connect: Cannot connect %s::%s to %s::%s", nameOf(sender), textOf(signal),
             nameOf(receiver), textOf(method));
}

/// Finds the signal or slot that `text` names, as written or else normalized.
int findMember(const YObject *object, const char *text)
{
    const YMetaObject *metaObject = object->metaObject();
    const auto indexOf =
        codeOf(text) == SlotCode ? &YMetaObject::indexOfSlot : &YMetaObject::indexOfSignal;
    const int index = (metaObject->*indexOf)(afterCode(text));
    if (index >= 0)
        return index;
    return (metaObject->*indexOf)(YMetaObject::normalizedSignature(afterCode(text)).constData());
}

/// Returns the index of every declaration of `signature`, the most derived class's first.
YList<int> findAllDeclarations(const YObject *object, const char *signature,
                               int (YMetaObject::*indexOf)(const char *) const)
{
    YList<int> indexes;
    for (auto metaObject = object->metaObject(); metaObject;
         metaObject = metaObject->superClass()) {
        const int index = (metaObject->*indexOf)(signature);
        if (index >= metaObject->methodOffset())
            indexes.append(index);
    }
    return indexes;
}

/// Returns the signal of `object` that a slot named after `signature` can be connected to: the
/// very same, or else the first with more arguments. Returns -1 when there is none.
int findSignalFor(const YObject *object, const char *signature)
{
    const YMetaObject *metaObject = object->metaObject();
    if (const int index = metaObject->indexOfMethod(signature); index >= 0)
        return index;

    const std::string_view nameAndBracket(signature, std::strcspn(signature, "(") + 1);
    for (int index = 0; index < metaObject->methodCount(); ++index) {
        const YMetaMethod method = metaObject->method(index);
        if (method.methodType() == YMetaMethod::KindSignal
            && std::string_view(method.signature()).starts_with(nameAndBracket)
            && YMetaObject::checkConnectArgs(method.signature(), signature))
            return index;
    }
    return -1;
}

/// `wanted` is the slot's signature behind "on_".
bool connectToNamedSender(const YObjectList &candidates, const char *wanted, YObject *receiver,
                          int slot)
{
    for (const YObject *candidate : candidates) {
        const YByteArray prefix = candidate->objectName().toAscii() + '_';
        if (prefix.size() == 1 || !YByteArray(wanted).startsWith(prefix))
            continue;
        const int signal = findSignalFor(candidate, wanted + prefix.size());
        if (signal >= 0)
            return YMetaObject::connect(candidate, signal, receiver, slot);
    }
    return false;
}

template <typename... Pointers>
bool isHandledByCallback(YInternal::Callback kind, const Pointers *...pointers)
{
    void *arguments[] = {const_cast<Pointers *>(pointers)...};
    return YInternal::activateCallbacks(kind, arguments);
}

} // namespace

const char *yFlagLocation(const char *text)
{
    flaggedTexts[flaggedSoFar++ % flaggedTextCount] = text;
    return text;
}

bool YObject::connect(const YObject *sender, const char *signal, const YObject *receiver,
                      const char *method, Yx::ConnectionType type)
{
    if (isHandledByCallback(YInternal::ConnectCallback, sender, signal, receiver, method, &type))
        return true;
    if (!sender || !signal || !receiver || !method) {
        warnNullArgument(sender, signal, receiver, method);
        return false;
    }

    const auto find = [&](const YObject *object, const char *text) {
        const int index = findMember(object, text);
        if (index < 0) {
            warnNotFound(connecting, object, text);
            warnObjectNames(connecting, sender, receiver);
        }
        return index;
    };
    const int signalIndex = checkSignalCode(connecting, sender, signal) ? find(sender, signal) : -1;
    if (signalIndex < 0 || !checkMethodCode(connecting, receiver, method))
        return false;
    const int methodIndex = find(receiver, method);
    if (methodIndex < 0)
        return false;

    const YMetaMethod source = sender->metaObject()->method(signalIndex);
    const YMetaMethod target = receiver->metaObject()->method(methodIndex);
    if (!YMetaObject::checkConnectArgs(source.signature(), target.signature())) {
        yWarning("YObject::connect: Incompatible sender/receiver arguments\n"
                 "        %s::%s --> %s::%s",
                 sender->className(), source.signature(), receiver->className(),
                 target.signature());
        return false;
    }

    const bool isQueued = type == Yx::QueuedConnection || type == Yx::BlockingQueuedConnection;
    std::unique_ptr<int[]> types = isQueued ? queuedArgumentTypes(source) : nullptr;
    if (isQueued && !types)
        return false;
    YMetaObject::connect(sender, signalIndex, receiver, methodIndex,
                         type == Yx::AutoCompatConnection ? Yx::AutoConnection : type,
                         types.release());
    const_cast<YObject *>(sender)->connectNotify(
        (YByteArray(signal, 1) + source.signature()).constData());
    return true;
}

bool YObject::disconnect(const YObject *sender, const char *signal, const YObject *receiver,
                         const char *method)
{
    if (!sender || (method && !receiver)) {
        yWarning("Object::disconnect: Unexpected null parameter");
        return false;
    }
    if (isHandledByCallback(YInternal::DisconnectCallback, sender, signal, receiver, method))
        return true;

    const YByteArray signalText = YMetaObject::normalizedSignature(signal);
    const YByteArray methodText = YMetaObject::normalizedSignature(method);
    if ((signal && !checkSignalCode(disconnecting, sender, signalText.constData()))
        || (method && !checkMethodCode(disconnecting, receiver, methodText.constData())))
        return false;

    const YList<int> all = {-1};
    const YList<int> signalIndexes =
        signal ? findAllDeclarations(sender, afterCode(signalText.constData()),
                                     &YMetaObject::indexOfSignal)
               : all;
    const YList<int> methodIndexes =
        method ? findAllDeclarations(receiver, afterCode(methodText.constData()),
                                     &YMetaObject::indexOfMethod)
               : all;
    if (signalIndexes.isEmpty() || methodIndexes.isEmpty()) {
        if (signalIndexes.isEmpty())
            warnNotFound(disconnecting, sender, signal);
        else
            warnNotFound(disconnecting, receiver, method);
        warnObjectNames(disconnecting, sender, receiver);
        return false;
    }

    bool anyCut = false;
    for (const int signalIndex : signalIndexes) {
        for (const int methodIndex : methodIndexes)
            anyCut |= YMetaObject::disconnect(sender, signalIndex, receiver, methodIndex);
    }
    if (anyCut)
        const_cast<YObject *>(sender)->disconnectNotify(signal ? signalText.constData() : nullptr);
    return anyCut;
}

int YObject::receivers(const char *signal) const
{
    const YByteArray text = YMetaObject::normalizedSignature(signal);
    return m_private->receiverList(afterCode(text.constData())).size();
}

void YMetaObject::connectSlotsByName(YObject *object)
{
    if (!object)
        return;
    constexpr std::string_view prefix = "on_";
    const YObjectList descendants = object->findChildren<YObject *>();
    const YMetaObject *metaObject = object->metaObject();

    bool isConnected = false; // whether the current method or one of its clones is
    for (int index = 0; index < metaObject->methodCount(); ++index) {
        const YMetaMethod slot = metaObject->method(index);
        const bool isClone = slot.attributes() & YMetaMethod::AttrCloned;
        if (!std::string_view(slot.signature()).starts_with(prefix) || (isClone && isConnected))
            continue;
        isConnected =
            connectToNamedSender(descendants, slot.signature() + prefix.size(), object, index);
        if (!isConnected && !isClone)
            yWarning("YMetaObject::connectSlotsByName: No matching signal for %s",
                     slot.signature());
    }
}

} // namespace Tovrane
