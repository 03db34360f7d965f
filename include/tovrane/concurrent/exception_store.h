#pragma once

#include <exception>
#include <utility>

namespace Tovrane::YxConcurrent::internal {

/// Carries an exception from the producer of a future to those who wait for it. The caller holds
/// the future's mutex. The library itself neither catches nor throws: typed futures do.
class ExceptionStore {
public:
    /// Keeps `exception`, unless an earlier one is there.
    void setException(std::exception_ptr exception)
    {
        if (!m_exception)
            m_exception = std::move(exception);
    }

    bool hasException() const { return bool(m_exception); }

    /// Throws the exception, if there is one.
    void throwPossibleException() const
    {
        if (m_exception)
            std::rethrow_exception(m_exception);
    }

private:
    std::exception_ptr m_exception;
};

} // namespace Tovrane::YxConcurrent::internal
