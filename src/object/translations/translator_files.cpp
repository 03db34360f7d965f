// Finding and reading the file of a catalogue.

#include "object/translations/translator_private.h"

#include "core/bytes/byte_view.h"

#include <tovrane/io/file.h>
#include <tovrane/io/file_info.h>

namespace Tovrane {
namespace {

/// Returns `name` up to its last delimiter; empty when there is none.
YString shortened(const YString &name, const YString &delimiters)
{
    int end = 0;
    for (const YChar delimiter : delimiters)
        end = std::max(end, name.lastIndexOf(delimiter));
    return name.left(end);
}

/// Returns the contents of the first readable file among the candidates; empty on failure.
YByteArray readFirst(const YString &prefix, YString name, const YString &delimiters,
                     const YString &suffix)
{
    do {
        for (const YString &path : {YString(prefix + name + suffix), YString(prefix + name)}) {
            if (!YFileInfo(path).isReadable())
                continue;
            YFile file(path);
            const YByteArray contents = file.open(YFile::ReadOnly) ? file.readAll() : YByteArray();
            return contents.size() == file.size() ? contents : YByteArray();
        }
        name = shortened(name, delimiters);
    } while (!name.isEmpty());
    return {};
}

} // namespace

bool YTranslator::load(const YString &fileName, const YString &directory, const YString &delimiters,
                       const YString &suffix)
{
    YString prefix = YFileInfo(fileName).isRelative() ? directory : YString();
    if (!prefix.isEmpty() && !prefix.endsWith(YChar(u'/')))
        prefix += YChar(u'/');

    const YByteArray contents =
        readFirst(prefix, fileName, delimiters.isNull() ? YString::fromLatin1("_.") : delimiters,
                  suffix.isNull() ? YString::fromLatin1(".ym") : suffix);
    if (!load(bytes::unsignedData(contents), contents.size()))
        return false;
    d_func()->fileContents = contents; // shares the bytes that the catalogue points at
    return true;
}

} // namespace Tovrane
