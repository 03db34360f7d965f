#pragma once

#include <tovrane/io/abstract_file_engine.h>

namespace Tovrane {

/// The private part of YAbstractFileEngine, and the base of those of its subclasses.
class Y_CORE_EXPORT YAbstractFileEnginePrivate {
public:
    virtual ~YAbstractFileEnginePrivate();

    void setError(YFile::FileError code, const YString &text)
    {
        error = code;
        errorString = text;
    }

    YFile::FileError error = YFile::UnspecifiedFailure;
    YString errorString;
    YAbstractFileEngine *owner = nullptr;
};

} // namespace Tovrane
