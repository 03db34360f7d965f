// How a directory appears on a debug stream.

#include <tovrane/io/debug.h>
#include <tovrane/io/dir.h>

#include <span>

namespace Tovrane {
namespace {

// `bits` may combine several flags under one name.
struct NamedFlag {
    int bits;
    const char *name;
};

/// Returns the names of the flags that are set, joined by "|".
YByteArray namesOf(int set, std::span<const NamedFlag> flags)
{
    YStringList names;
    for (const auto &[bits, name] : flags) {
        // Comparing with `bits` rather than testing for non-zero keeps a combined name out unless
        // all of its flags are set.
        if ((set & bits) == bits)
            names.append(YLatin1String(name));
    }
    return names.join(YLatin1String("|")).toLatin1();
}

YDebug operator<<(YDebug debug, YDir::SortFlags sort)
{
    // Indexed by the sort key, so the order must follow the values of the keys in YDir.
    static constexpr const char *keys[] = {"Name", "Time", "Size", "Unsorted"};
    static constexpr NamedFlag flags[] = {
        {YDir::DirsFirst, "DirsFirst"},
        {YDir::DirsLast, "DirsLast"},
        {YDir::IgnoreCase, "IgnoreCase"},
        {YDir::LocaleAware, "LocaleAware"},
        {YDir::Type, "Type"},
    };
    // This value means that no order was chosen, so it is handled before the key and flags are
    // taken apart.
    if (sort == YDir::NoSort)
        return debug << "YDir::SortFlags(NoSort)";
    // Sorting by time with directories first prints "YDir::SortFlags(Time|DirsFirst)". The bar
    // after the key is written even when no flag follows. The temporary array lives until the end
    // of the statement, which keeps its constData() valid.
    return debug << "YDir::SortFlags(" << keys[sort & YDir::SortKeyBits] << "|"
                 << namesOf(sort, flags).constData() << ")";
}

} // namespace

YDebug operator<<(YDebug debug, YDir::Filters filters)
{
    static constexpr NamedFlag flags[] = {
        {YDir::Dirs, "Dirs"},
        {YDir::AllDirs, "AllDirs"},
        {YDir::Files, "Files"},
        {YDir::Drives, "Drives"},
        {YDir::NoSymLinks, "NoSymLinks"},
        {YDir::NoDotAndDotDot, "NoDotAndDotDot"},
        {YDir::AllEntries, "AllEntries"},
        {YDir::Readable, "Readable"},
        {YDir::Writable, "Writable"},
        {YDir::Executable, "Executable"},
        {YDir::Modified, "Modified"},
        {YDir::Hidden, "Hidden"},
        {YDir::System, "System"},
        {YDir::CaseSensitive, "CaseSensitive"},
    };
    // NoFilter gets its own name here, as it stands for the absence of a choice and not for a set
    // of flags.
    const YByteArray names =
        filters == YDir::NoFilter ? YByteArray("NoFilter") : namesOf(filters, flags);
    return debug << "YDir::Filters(" << names.constData() << ")";
}

YDebug operator<<(YDebug debug, const YDir &dir)
{
    const YByteArray nameFilters = dir.nameFilters().join(YLatin1String(",")).toAscii();
    // The sort flags and filters are printed by the two operators above.
    debug.maybeSpace() << "YDir(" << dir.path() << ", nameFilters = {" << nameFilters.constData()
                       << "}, " << dir.sorting() << "," << dir.filter() << ")";
    return debug.space();
}

} // namespace Tovrane
