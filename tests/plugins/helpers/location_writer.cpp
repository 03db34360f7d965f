// Writes to "locations.txt" what the library beside it says of its installation, one item a line:
// the eleven locations, the licensee, and the prefix once the application object has gone.

#include <tovrane/io/dir.h>
#include <tovrane/io/file.h>
#include <tovrane/object/core_application.h>
#include <tovrane/plugins/library_info.h>

using namespace Tovrane;

int main(int argc, char **argv)
{
    YStringList lines;
    YFile output;
    {
        const YCoreApplication application(argc, argv);
        output.setFileName(application.applicationDirPath() + YLatin1String("/locations.txt"));
        for (int i = YLibraryInfo::PrefixPath; i <= YLibraryInfo::ExamplesPath; ++i)
            lines += YDir::cleanPath(YLibraryInfo::location(YLibraryInfo::LibraryLocation(i)));
        lines += YLibraryInfo::licensee();
    }
    lines += YLibraryInfo::location(YLibraryInfo::PrefixPath);
    return !output.open(YFile::WriteOnly)
           || output.write(lines.join(YLatin1String("\n")).toUtf8()) < 0;
}
