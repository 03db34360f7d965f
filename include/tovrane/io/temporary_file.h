#pragma once

#include <tovrane/io/file.h>

namespace Tovrane {

class YTemporaryFilePrivate;

/// A file that is created under a new, unguessable name and removed with this object.
///
/// The name comes from a template whose last run of six or more "X" is replaced by random letters
/// and digits; a template without such a run gets ".XXXXXX" appended. Once created, the file stays
/// open underneath: close() only rewinds it, and a further open() finds the same contents.
class Y_CORE_EXPORT YTemporaryFile : public YFile {
    Y_META_OBJECT

public:
    /// Use the template "yx_temp.XXXXXX" in YDir::tempPath().
    YTemporaryFile();
    explicit YTemporaryFile(YObject *parent);
    /// A relative template lies in the current directory.
    explicit YTemporaryFile(const YString &templateName);
    YTemporaryFile(const YString &templateName, YObject *parent);
    ~YTemporaryFile() override;

    /// Opens the file for reading and writing, and the first time creates it.
    bool open() { return open(ReadWrite); }

    /// Whether the destructor removes the file, as it does by default.
    bool autoRemove() const;
    void setAutoRemove(bool enabled);

    /// The name of the file; null until it has been created.
    YString fileName() const;

    /// The template, which matters until the file has been created.
    YString fileTemplate() const;
    void setFileTemplate(const YString &templateName);

    YAbstractFileEngine *fileEngine() const override;

    /// Copy a file that is not on a local disk, such as a resource, into a temporary file, which is
    /// open at position 0 and belongs to the caller. Null for a local file, and on failure.
    static YTemporaryFile *createLocalFile(YFile &file);
    static YTemporaryFile *createLocalFile(const YString &fileName);

protected:
    bool open(OpenMode mode) override;

private:
    Y_PRIVATE_PART(YTemporaryFilePrivate)
};

} // namespace Tovrane
