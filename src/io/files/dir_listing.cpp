// The listings of a directory: their settings, and their order.

#include <tovrane/io/dir.h>

#include "io/files/dir_private.h"
#include "io/files/name_filters.h"
#include "io/files/path_text.h"

#include <algorithm>
#include <compare>
#include <vector>

namespace Tovrane {
namespace {

bool isUnsorted(YDir::SortFlags sort)
{
    return (sort & YDir::SortKeyBits) == YDir::Unsorted;
}

/// Returns a count of whole seconds that grows with the time; 0 for a null one.
yint64 secondsOf(const YDateTime &time)
{
    constexpr yint64 SecondsPerDay = 24 * 60 * 60;
    if (!time.isValid())
        return 0;
    // Day and time of day are both read in UTC, so times with different offsets compare correctly.
    // One hour into Julian day 2 gives 2 * 86400 + 3600 = 176400.
    const YDateTime utc = time.toUTC();
    return utc.date().toJulianDay() * SecondsPerDay + YTime(0, 0).secsTo(utc.time());
}

/// An entry with what decides its place, worked out once. The fields count in their order.
struct SortEntry {
    SortEntry(const YFileInfo &entry, YDir::SortFlags sort) : info(entry)
    {
        const auto folded = [&](const YString &text) {
            return sort & YDir::IgnoreCase ? text.toLower() : text;
        };
        // DirsFirst wins when both flags are set. Files stay in group 0, between -1 and 1.
        if (sort & (YDir::DirsFirst | YDir::DirsLast) && info.isDir())
            group = sort & YDir::DirsFirst ? -1 : 1;
        // Type combined with Time or Size matches no case; magnitude and suffix then keep their
        // defaults and the name decides.
        switch (sort & (YDir::SortKeyBits | YDir::Type)) {
        case YDir::Time:
            magnitude = secondsOf(info.lastModified());
            break;
        case YDir::Size:
            magnitude = info.size();
            break;
        case YDir::Type:
            suffix = folded(info.suffix());
            break;
        }
        name = folded(info.fileName());
    }

    YFileInfo info;
    /// Sets the directories apart, whether or not the order is reversed.
    int group = 0;
    /// The larger goes first.
    yint64 magnitude = 0;
    YString suffix;
    YString name;
};

// Compares group, magnitude, suffix and name until one differs. The result has to be a strict
// order, false for equal entries, because stable_sort() relies on that.
bool goesFirst(const SortEntry &a, const SortEntry &b, YDir::SortFlags sort)
{
    if (a.group != b.group)
        return a.group < b.group;

    const auto compareTexts = [&](const YString &x, const YString &y) {
        return (sort & YDir::LocaleAware ? x.localeAwareCompare(y) : x.compare(y)) <=> 0;
    };
    // The operands are swapped to put larger values first: with sizes a = 300 and b = 100 this is
    // less, so a goes first. When sorting by name both are 0 and tie.
    std::strong_ordering order = b.magnitude <=> a.magnitude;
    if (order == 0 && sort & YDir::Type)
        order = compareTexts(a.suffix, b.suffix);
    if (order == 0)
        order = compareTexts(a.name, b.name);
    // Reversal tests for greater instead of negating the result, so equal entries still do not
    // precede one another.
    return sort & YDir::ReverseOrder ? order > 0 : order < 0;
}

YFileInfoList sorted(const YFileInfoList &infos, YDir::SortFlags sort)
{
    std::vector<SortEntry> entries;
    entries.reserve(infos.size());
    for (const YFileInfo &info : infos)
        entries.emplace_back(info, sort);
    // Names that differ only in case can tie under IgnoreCase; being stable, the sort leaves them
    // in the engine's order.
    std::ranges::stable_sort(
        entries, [sort](const SortEntry &a, const SortEntry &b) { return goesFirst(a, b, sort); });

    YFileInfoList result;
    for (const SortEntry &entry : entries)
        result.append(entry.info);
    return result;
}

/// What a listing is asked to hold.
struct Request {
    YStringList nameFilters;
    YDir::Filters filters;
    YDir::SortFlags sort;
};

/// Fills in the directory's own settings for `NoFilter` and `NoSort`.
Request complete(const YDirPrivate &dir, Request request)
{
    if (request.filters == YDir::NoFilter)
        request.filters = dir.data().filters;
    if (dir.matchAllDirs)
        request.filters |= YDir::AllDirs;
    if (request.sort == YDir::NoSort)
        request.sort = dir.data().sort;
    return request;
}

/// Whether the kept listing answers a completed request.
bool isKept(const YDirPrivate &dir, const Request &request)
{
    return request.filters == YDir::NoFilter && request.sort == YDir::NoSort && !dir.matchAllDirs
           && request.nameFilters == dir.data().nameFilters;
}

// The engine applies both kinds of filter and returns bare names, which are joined to the
// directory's path here to make each YFileInfo.
YFileInfoList list(const YDirPrivate &dir, const Request &request)
{
    YFileInfoList infos;
    for (const YString &name : dir.engine().entryList(request.filters, request.nameFilters))
        infos.append(YFileInfo(io::joinPath(dir.data().path, name)));
    return isUnsorted(request.sort) ? infos : sorted(infos, request.sort);
}

// Lists on the first call and keeps the result in the shared record, where copies of the directory
// find it too. The reference holds until refresh() or a changed setting drops the listing.
const YFileInfoList &keptListing(const YDirPrivate &dir)
{
    const YDirPrivate::Data &data = dir.data();
    if (!data.listing)
        data.listing = list(dir, {data.nameFilters, data.filters, data.sort});
    return *data.listing;
}

} // namespace

// Settings

YStringList YDir::nameFilters() const
{
    return d->data().nameFilters;
}

// renewedData() writes to a record of this directory's own, so copies keep their filters, and the
// listing made with the old ones is dropped. The other setters that use it work alike.
void YDir::setNameFilters(const YStringList &nameFilters)
{
    d->renewedData().nameFilters = nameFilters;
}

YDir::Filters YDir::filter() const
{
    return d->data().filters;
}

void YDir::setFilter(Filters filters)
{
    d->renewedData().filters = filters;
}

YDir::SortFlags YDir::sorting() const
{
    return d->data().sort;
}

void YDir::setSorting(SortFlags sort)
{
    d->renewedData().sort = sort;
}

YString YDir::nameFilter() const
{
    return nameFilters().join(d->filterSeparator);
}

void YDir::setNameFilter(const YString &text)
{
    d->filterSeparator = io::nameFilterSeparator(text);
    setNameFilters(nameFiltersFromString(text));
}

bool YDir::matchAllDirs() const
{
    return d->matchAllDirs;
}

// Stored outside the shared record, so no new engine is needed and existing copies are unaffected.
// complete() reads the flag at each request.
void YDir::setMatchAllDirs(bool enabled)
{
    d->matchAllDirs = enabled;
}

// Listings

YFileInfoList YDir::entryInfoList(const YStringList &nameFilters, Filters filters,
                                  SortFlags sort) const
{
    const Request request = complete(*d, {nameFilters, filters, sort});
    return isKept(*d, request) ? keptListing(*d) : list(*d, request);
}

YStringList YDir::entryList(const YStringList &nameFilters, Filters filters, SortFlags sort) const
{
    const Request request = complete(*d, {nameFilters, filters, sort});
    // Without sorting, the engine's names can be returned directly, which saves making a YFileInfo
    // for each entry.
    if (isUnsorted(request.sort) && !isKept(*d, request))
        return d->engine().entryList(request.filters, nameFilters);

    YStringList names;
    for (const YFileInfo &info : entryInfoList(nameFilters, filters, sort))
        names.append(info.fileName());
    return names;
}

YFileInfoList YDir::entryInfoList(Filters filters, SortFlags sort) const
{
    return entryInfoList(nameFilters(), filters, sort);
}

YStringList YDir::entryList(Filters filters, SortFlags sort) const
{
    return entryList(nameFilters(), filters, sort);
}

YFileInfoList YDir::entryInfoList(const YString &nameFilter, Filters filters, SortFlags sort) const
{
    return entryInfoList(nameFiltersFromString(nameFilter), filters, sort);
}

YStringList YDir::entryList(const YString &nameFilter, Filters filters, SortFlags sort) const
{
    return entryList(nameFiltersFromString(nameFilter), filters, sort);
}

uint YDir::count() const
{
    return keptListing(*d).size();
}

// The index must lie between 0 and count() - 1, and follows the order of the kept listing.
YString YDir::operator[](int index) const
{
    return keptListing(*d).at(index).fileName();
}

// Copies sharing the record lose the listing as well. The engine stays, and the next count() or
// operator[] lists the directory afresh.
void YDir::refresh() const
{
    d->data().listing.reset();
}

} // namespace Tovrane
