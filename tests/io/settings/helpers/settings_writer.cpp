// settings_writer FILE GROUP COUNT: writes COUNT keys into an INI file, one at a time.

#include <tovrane/io/settings.h>

#include <cstdlib>

using namespace Tovrane;

int main(int argc, char **argv)
{
    if (argc != 4)
        return EXIT_FAILURE;
    YSettings settings(YString::fromLocal8Bit(argv[1]), YSettings::IniFile);
    settings.beginGroup(argv[2]);
    for (int i = 0; i < std::atoi(argv[3]); ++i) {
        settings.setValue(YString::number(i), i);
        settings.sync();
    }
    return settings.status() == YSettings::Ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
