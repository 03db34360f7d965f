// Writes an XML report of the SHA-1 digests of all files below a directory.
//
//     example [DIRECTORY [REPORT]]
//
// The files are hashed on the thread pool, and each digest comes back to the main thread as a
// queued signal. Without arguments it reads the current directory and writes to standard output.

#include <tovrane/tovrane.h>

#include <cstdio>

using namespace Tovrane;

/// Hashes one file on a thread of the pool.
class Hasher : public YObject, public YRunnable {
    Y_META_OBJECT

public:
    Hasher(const YString &path, YObject *parent) : YObject(parent), m_path(path)
    {
        setAutoDeleteEnabled(false);
    }

    void run() override { hashed(m_path, digest()); }

    /// `digest` is null when the file cannot be read.
    Y_SIGNAL void hashed(const YString &path, const YByteArray &digest);

private:
    YByteArray digest() const
    {
        YFile file(m_path);
        if (!file.open(YIODevice::ReadOnly))
            return {};
        YCryptographicHash hash(YCryptographicHash::Sha1);
        char block[16 * 1024];
        yint64 size;
        while ((size = file.read(block, sizeof block)) > 0)
            hash.addData(block, int(size));
        return size < 0 ? YByteArray() : hash.result().toHex();
    }

    const YString m_path;
};

/// Collects the digests in the main thread.
class Survey : public YObject {
    Y_META_OBJECT

public:
    explicit Survey(const YDir &root) : m_root(root) {}

    /// Runs the event loop until every file has been hashed.
    void run()
    {
        for (YDirIterator files(m_root.path(), YDir::Files, YDirIterator::Recursive);
             files.hasNext();) {
            auto *hasher = new Hasher(files.next(), this);
            connect(hasher, SIGNAL(hashed(YString, YByteArray)), SLOT(note(YString, YByteArray)));
            YThreadPool::globalInstance()->start(hasher);
        }
        if (!children().isEmpty())
            YCoreApplication::exec();
        YThreadPool::globalInstance()->waitForDone();
    }

    void writeReport(YIODevice *device) const
    {
        YXmlStreamWriter xml(device);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement("files");
        for (auto file = m_digests.begin(); file != m_digests.end(); ++file) {
            xml.writeEmptyElement("file");
            xml.writeAttribute("path", file.key());
            if (file.value().isNull())
                xml.writeAttribute("unreadable", "true");
            else
                xml.writeAttribute("sha1", file.value());
        }
        xml.writeEndDocument();
    }

private:
    Y_SLOT void note(const YString &path, const YByteArray &digest)
    {
        m_digests.insert(m_root.relativeFilePath(path), digest);
        if (m_digests.size() == children().size())
            YCoreApplication::quit();
    }

    const YDir m_root;
    YMap<YString, YByteArray> m_digests;
};

void rememberThisRun()
{
    YSettings settings(YSettings::IniFile, YSettings::PerUser, "Brenholt", "Example");
    if (settings.contains("lastRun"))
        yDebug().nospace() << "Last run: " << settings.value("lastRun").toString();
    settings.setValue("lastRun", YDateTime::currentDateTime().toString(Yx::IsoDateFormat));
}

int fail(const YString &message)
{
    yCritical("example: %s", message.toUtf8().constData());
    return EXIT_FAILURE;
}

int main(int argc, char **argv)
{
    const YCoreApplication application(argc, argv);
    const YStringList arguments = YCoreApplication::arguments();
    if (arguments.size() > 3)
        return fail("usage: example [DIRECTORY [REPORT]]");

    const YFileInfo root(arguments.value(1, "."));
    if (!root.isDir())
        return fail(YString("%1 is not a directory").arg(root.filePath()));

    Survey survey(YDir(root.absoluteFilePath()));
    survey.run();

    YFile report(arguments.value(2));
    const bool isOpen = report.fileName().isEmpty() ? report.open(stdout, YIODevice::WriteOnly)
                                                    : report.open(YIODevice::WriteOnly);
    if (isOpen)
        survey.writeReport(&report);
    if (!isOpen || report.error() != YFile::NoFileError || !report.flush())
        return fail(YString("cannot write the report: %1").arg(report.errorString()));

    rememberThisRun();
    return EXIT_SUCCESS;
}

#include "example.meta.inc"
