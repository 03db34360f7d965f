#pragma once

#include <tovrane/core/vector.h>

namespace Tovrane {

/// A last-in, first-out stack: a vector whose last element is the top.
template <class T>
class YStack : public YVector<T> {
public:
    /// Put `value` on top.
    void push(const T &value) { this->append(value); }
    void push(T &&value) { this->append(std::move(value)); }

    /// Return the top of a stack that is not empty.
    T &top() { return this->last(); }
    const T &top() const { return this->last(); }

    /// Removes the top of a stack that is not empty and returns it.
    T pop()
    {
        T value(std::move(top()));
        this->pop_back();
        return value;
    }
};

} // namespace Tovrane
