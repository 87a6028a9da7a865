// Memory freed by closed views goes back to the system.
#include "platform/HeapTrim.h"
#include "platform/TChromium.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

qint64 residentBytes()
{
    // The second field of statm counts resident pages, so the page size turns it into bytes. A
    // file that cannot be opened gives -1; if both readings fail, their difference is 0 and the
    // test's check fails.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace

class HeapTrimTest : public QObject
{
    Q_OBJECT

private slots:
    void freedHeapGoesBack()
    {
#if !defined(__GLIBC__)
        QSKIP("only glibc keeps freed heap to itself");
#elif defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer's allocator holds freed blocks in quarantine, out of malloc_trim's reach");
#endif
        // Small blocks with a long-lived one between every sixteen freed: the arena's top
        // cannot shrink, the way a closed view's objects lie between those that stay.
        constexpr int Blocks = 64 * 1024;
        // 65,536 blocks of 1 KiB make 64 MiB, of which fifteen sixteenths, 60 MiB, are freed
        // below. The check asks for more than 32 MiB back, which leaves room for pages that a
        // surviving block keeps resident.
        constexpr size_t Size = 1024;
        std::vector<char *> blocks(Blocks);
        for (char *&block : blocks) {
            block = static_cast<char *>(std::malloc(Size));
            // Writing to each block makes its pages resident; untouched memory would not count in
            // the first reading.
            std::memset(block, 1, Size);
        }
        for (int i = 0; i < Blocks; ++i) {
            if (i % 16 != 0) {
                std::free(blocks[i]);
                // Cleared so that the last loop can free every entry: free does nothing with a
                // null pointer.
                blocks[i] = nullptr;
            }
        }
        const qint64 before = residentBytes();
        QVERIFY(HeapTrim::trimNow());
        const qint64 after = residentBytes();
        QVERIFY2(before - after > 32 * 1024 * 1024,
                 qPrintable(QStringLiteral("%1 -> %2 bytes").arg(before).arg(after)));
        for (char *block : blocks)
            std::free(block);
    }

    void destroyedViewAsksForATrim()
    {
        QVERIFY(!HeapTrim::isPending());
        auto *view = new TChromium(TestSupport::profile(), nullptr);
        view->Load(TestSupport::server().url(QStringLiteral("/page?title=Gone")).toString());
        QVERIFY(TestSupport::waitForLoad(view, TestSupport::server().url(QStringLiteral("/page")).toString()));
        // Loading a page must not ask for a trim, so the request seen after the delete can only
        // come from the delete.
        QVERIFY(!HeapTrim::isPending());
        delete view;
        QVERIFY(HeapTrim::isPending());
        QTRY_VERIFY_WITH_TIMEOUT(!HeapTrim::isPending(), 20000);
    }
};

MISTPANE_TEST_MAIN(HeapTrimTest)
#include "tst_heaptrim.moc"
