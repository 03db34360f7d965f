#pragma once

#include <tovrane/io/abstract_file_engine.h>
#include <tovrane/io/file.h>
#include <tovrane/io/private/io_device_private.h>

#include <memory>
#include <optional>

namespace Tovrane {

/// The private part of YFile, and the base of those of its subclasses.
class Y_CORE_EXPORT YFilePrivate : public YIODevicePrivate {
public:
    Y_PUBLIC_PART(YFile)

    YFilePrivate();
    ~YFilePrivate() override;

    bool putCharHelper(char byte) override;

    /// The name as it was given.
    YString fileName;
    /// Null until YFile::fileEngine() needs it.
    mutable std::unique_ptr<YAbstractFileEngine> fileEngine;
    /// Whether something has been written since the last flush for a change of direction.
    mutable bool lastWasWrite = false;
    YRingBuffer writeBuffer{BufferSize};
    YFile::FileError error = YFile::NoFileError;

private:
    friend class YFile;

    struct Failure {
        YFile::FileError code;
        YString text;
    };

    YAbstractFileEngine &engine() const { return *y_func()->fileEngine(); }
    Failure engineFailure(YFile::FileError ifUnspecified) const;
    bool fail(const Failure &failure);
    bool finish(const std::optional<Failure> &failure);

    bool prepareOpening(YIODevice::OpenMode &mode, const char *noAccessWarning);
    template <typename Source>
    bool openOn(Source source, YIODevice::OpenMode mode);

    std::optional<Failure> writeOut();
    bool flushIfWriting() const;

    template <typename Operation>
    bool attempt(YFile::FileError code, Operation operation);
    bool hasName(const char *member) const;
    bool prepareTransfer(const char *member, const YString &newName, YFile::FileError code);
    std::optional<Failure> moveByBlocks(const YString &newName);
    std::optional<Failure> copyByBlocks(const YString &newName);
};

} // namespace Tovrane
