// Writes to "locations.txt" what the library beside it says of its installation, one item a line:
// the eleven locations, the licensee, and the prefix once the application object has gone.
// It registers the resources of "app.yres", if there is such a file.

#include <tovrane/io/dir.h>
#include <tovrane/io/file.h>
#include <tovrane/io/resource.h>
#include <tovrane/object/core_application.h>
#include <tovrane/plugins/library_info.h>

using namespace Tovrane;

int main(int argc, char **argv)
{
    YStringList lines;
    const YDir directory = YFileInfo(YString::fromLocal8Bit(argv[0])).dir();
    YResource::registerResource(directory.filePath(YLatin1String("app.yres")));
    {
        const YCoreApplication application(argc, argv);
        for (int i = YLibraryInfo::PrefixPath; i <= YLibraryInfo::ExamplesPath; ++i)
            lines += YDir::cleanPath(YLibraryInfo::location(YLibraryInfo::LibraryLocation(i)));
        lines += YLibraryInfo::licensee();
    }
    lines += YLibraryInfo::location(YLibraryInfo::PrefixPath);

    YFile output(directory.filePath(YLatin1String("locations.txt")));
    return !output.open(YFile::WriteOnly)
           || output.write(lines.join(YLatin1String("\n")).toUtf8()) < 0;
}
