#include "benchmark.h"

#include <tovrane/io/dir_iterator.h>
#include <tovrane/io/temporary_file.h>

#include <cstdio>
#include <filesystem>

namespace Tovrane::bench {
namespace {

constexpr int RecordSize = 16;
constexpr int RecordCount = 400'000;
constexpr char record[RecordSize + 1] = "0123456789abcde\n";

/// Compares two ways to work on a file of records, opened anew for each run.
template <typename Ours, typename Peer>
Timing compareOnFile(YIODevice::OpenMode mode, const char *peerMode, Ours ours, Peer peer)
{
    YTemporaryFile scratch;
    scratch.open();
    scratch.write(YByteArray(record).repeated(RecordCount));
    scratch.close();
    return compare(
        [&] {
            YFile file(scratch.fileName());
            file.open(mode);
            for (int i = 0; i < RecordCount; ++i)
                keep(ours(file));
        },
        [&] {
            FILE *const file = std::fopen(YFile::encodeName(scratch.fileName()), peerMode);
            for (int i = 0; i < RecordCount; ++i)
                keep(peer(file));
            std::fclose(file);
        });
}

const Row writing("file: small writes", 1.5, [] {
    return compareOnFile(
        YFile::WriteOnly, "wb", [](YFile &file) { return file.write(record, RecordSize); },
        [](FILE *file) { return std::fwrite(record, 1, RecordSize, file); });
});

const Row reading("file: small reads", 1.5, [] {
    char bytes[RecordSize];
    return compareOnFile(
        YFile::ReadOnly, "rb", [&](YFile &file) { return file.read(bytes, RecordSize); },
        [&](FILE *file) { return std::fread(bytes, 1, RecordSize, file); });
});

const Row lines("file: lines", 1.5, [] {
    char line[128];
    return compareOnFile(
        YFile::ReadOnly, "rb", [&](YFile &file) { return file.readLine(line, sizeof line); },
        [&](FILE *file) { return std::fgets(line, sizeof line, file); });
});

const Row walking("directory: walk 10,000 entries", 1.5, [] {
    const YDir root(YDir::temp().filePath("tovrane-walk"));
    for (int folder = 0; folder < 100; ++folder) {
        root.mkpath(YString::number(folder));
        for (int file = 0; file < 99; ++file) {
            const char *const suffix = file % 2 ? "txt" : "dat";
            YFile::resize(root.filePath(YString("%1/%2.%3").arg(folder).arg(file).arg(suffix)), 0);
        }
    }

    const std::filesystem::path peerRoot(reinterpret_cast<const wchar_t *>(root.path().utf16()));
    const Timing timing = compare(
        [&] {
            YDirIterator it(root.path(), {"*.txt", "*.md"}, YDir::Files, YDirIterator::Recursive);
            while (it.hasNext())
                keep(it.next());
        },
        [&] {
            for (const auto &entry : std::filesystem::recursive_directory_iterator(peerRoot)) {
                const std::filesystem::path extension = entry.path().extension();
                if (extension == L".txt" || extension == L".md")
                    keep(entry.path().wstring());
            }
        });
    std::filesystem::remove_all(peerRoot);
    return timing;
});

} // namespace
} // namespace Tovrane::bench
