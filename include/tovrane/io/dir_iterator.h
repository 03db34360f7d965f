#pragma once

#include <tovrane/io/dir.h>

#include <memory>

namespace Tovrane {

class YDirIteratorPrivate;

/// Walks the entries of a directory, and on request those below it, in the engine's order.
///
/// A directory comes before its contents, and is entered whether or not the filters accept it.
/// What cannot be listed is passed over in silence. One thread at a time uses an iterator.
///
///     for (YDirIterator it(path, YDir::Files, YDirIterator::Recursive); it.hasNext();)
///         use(it.next());
class Y_CORE_EXPORT YDirIterator {
public:
    enum IteratorFlag {
        NoIteratorFlags = 0,
        FollowLinks = 1, ///< With `Recursive`: enter links too, but each directory only once.
        Recursive = 2,
    };
    using IteratorFlags = YFlags<IteratorFlag>;

    /// Takes the path, the filters and the name filters of `dir`.
    explicit YDirIterator(const YDir &dir, IteratorFlags flags = NoIteratorFlags);
    /// Without name filters every name passes, and `NoFilter` means `AllEntries`.
    explicit YDirIterator(const YString &path, IteratorFlags flags = NoIteratorFlags);
    YDirIterator(const YString &path, YDir::Filters filters, IteratorFlags flags = NoIteratorFlags);
    YDirIterator(const YString &path, const YStringList &nameFilters,
                 YDir::Filters filters = YDir::NoFilter, IteratorFlags flags = NoIteratorFlags);
    virtual ~YDirIterator();

    YDirIterator(const YDirIterator &) = delete;
    YDirIterator &operator=(const YDirIterator &) = delete;

    /// Whether next() has another entry.
    bool hasNext() const;
    /// Moves to the next entry and returns its path; null after the last.
    YString next();

    /// Describe the entry that next() returned last.
    YString fileName() const;
    YString filePath() const;
    YFileInfo fileInfo() const;

    /// The directory where the walk began.
    YString path() const;

private:
    const std::unique_ptr<YDirIteratorPrivate> d;
};

Y_DECLARE_FLAG_OPERATORS(YDirIterator::IteratorFlags)

} // namespace Tovrane
