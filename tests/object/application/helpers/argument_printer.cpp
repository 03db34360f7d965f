// Prints the application's name, path and arguments, each followed by "|". With "-gui" first it is
// an application of the GUI library's kind, and with "-as PATH" it takes that for its own path.

#include <tovrane/object/private/core_application_private.h>
#include <tovrane/object/win_main.h>

#include <cstdio>

#include <windows.h>

#include <winternl.h>

using namespace Tovrane;

namespace {

/// Changes the loader's record, since Wine starts no program from a path beyond MAX_PATH.
void poseAs(const char *path)
{
    LIST_ENTRY *first = NtCurrentTeb()->ProcessEnvironmentBlock->Ldr->InMemoryOrderModuleList.Flink;
    auto *program = CONTAINING_RECORD(first, LDR_DATA_TABLE_ENTRY, InMemoryOrderLinks);
    RtlCreateUnicodeStringFromAsciiz(&program->FullDllName, path);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && YString(argv[1]) == "-as")
        poseAs(argv[2]);
    YCoreApplication application(argc, argv);
    static_cast<YCoreApplicationPrivate *>(YObjectPrivate::get(&application))->applicationType =
        argc > 1 && YString(argv[1]) == "-gui";

    std::printf("%s|%s|", yAppName().toUtf8().constData(), yAppFileName().toUtf8().constData());
    for (const YString &argument : YCoreApplication::arguments())
        std::printf("%s|", argument.toUtf8().constData());
}
