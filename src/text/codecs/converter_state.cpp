#include <tovrane/text/text_codec.h>

#include <tovrane/core/memory.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace Tovrane {
namespace {

using State = YTextCodec::ConverterState;

static_assert(sizeof(void *) != 4 || sizeof(State) == 28);
static_assert(sizeof(State::FreeFunction) <= sizeof(State::stateData));

/// Copies every field, so that both states then refer to the private data.
void copyFields(State &target, const State &source)
{
    target.flags = source.flags;
    target.pendingCount = source.pendingCount;
    target.invalidCount = source.invalidCount;
    std::ranges::copy(source.stateData, target.stateData);
    target.privateData = source.privateData;
}

/// Makes a state forget its private data without releasing it.
void disown(State &state)
{
    if (state.flags.testFlag(YTextCodec::FreeFunctionSet))
        std::memset(state.stateData, 0, sizeof(State::FreeFunction));
    state.flags &= ~YTextCodec::ConversionFlags(YTextCodec::FreeFunctionSet);
    state.privateData = nullptr;
}

void release(State &state)
{
    if (state.flags.testFlag(YTextCodec::FreeFunctionSet)) {
        State::FreeFunction freeFunction;
        std::memcpy(&freeFunction, state.stateData, sizeof freeFunction);
        freeFunction(&state);
    } else if (state.privateData) {
        yFree(state.privateData);
    }
}

} // namespace

State::ConverterState(const ConverterState &other)
{
    copyFields(*this, other);
    disown(*this);
}

State::ConverterState(ConverterState &&other) noexcept
{
    *this = std::move(other);
}

State::~ConverterState()
{
    release(*this);
}

State &State::operator=(const ConverterState &other)
{
    return this == &other ? *this : *this = ConverterState(other);
}

State &State::operator=(ConverterState &&other) noexcept
{
    if (this != &other) {
        release(*this);
        copyFields(*this, other);
        disown(other);
    }
    return *this;
}

} // namespace Tovrane
