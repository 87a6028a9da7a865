// The start address taken from the command line, for any arguments. The rule looks up the
// named file, so the run works in a folder of its own holding a few known files; nothing
// is created or opened anywhere else. (Give the fuzzer absolute paths: it works from there.)
#include "FuzzCheck.h"
#include "app/CommandLine.h"
#include "browsing/LocalPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

const QString Start = QStringLiteral("start:address");

QString workFolder;

void removeWorkFolder()
{
    QDir(workFolder).removeRecursively();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char folder[] = "/tmp/mistpane-fuzz-commandline-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0)
        std::abort();
    workFolder = QString::fromLocal8Bit(folder);
    std::atexit(removeWorkFolder);
    for (const char *name : {"page.html", "PAGE.HTM", "notes.txt", "a \"quoted\".html"}) {
        QFile file(QString::fromUtf8(name));
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
    }
    QDir().mkdir(QStringLiteral("folder.html"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Arguments are separated by a zero byte, as the system hands them over.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList arguments;
    if (size > 0) {
        for (const QByteArray &argument : bytes.split('\0'))
            arguments.append(QString::fromUtf8(argument));
    }

    const QString address = startAddressFromCommandLine(arguments, Start);
    if (arguments.isEmpty()) {
        FUZZ_CHECK(address == Start);
        return 0;
    }
    // Only the last argument counts.
    FUZZ_CHECK(address == startAddressFromCommandLine({arguments.last()}, Start));
    const QString last = arguments.last();
    if (last.startsWith(QLatin1String("http"))) {
        FUZZ_CHECK(address == last);
    } else if (address != Start) {
        // An existing .htm or .html file, by its absolute path.
        const QFileInfo file(address);
        FUZZ_CHECK(QDir::isAbsolutePath(address));
        FUZZ_CHECK(file.isFile());
        const QString suffix = QLatin1Char('.') + file.suffix().toLower();
        FUZZ_CHECK(suffix == QLatin1String(".htm") || suffix == QLatin1String(".html"));
        FUZZ_CHECK(file == QFileInfo(dequoted(last)));
    }

    // Quoting a text and taking the quotes off gives it back.
    QString quoted = last;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    FUZZ_CHECK(dequoted(quoted) == last);
    return 0;
}
