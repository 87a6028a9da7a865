// The real program closed while a download runs: it asks nothing, ends, and leaves no
// file behind, neither the partial one nor one carrying the chosen name.
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace TestSupport;

namespace {

// Serves a 2 MB attachment: the headers and the first half megabyte, then nothing more.
class StalledDownload
{
public:
    StalledDownload()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                  "Content-Disposition: attachment; filename=\"big.bin\"\r\n"
                                  "Content-Length: 2000000\r\n\r\n");
                    socket->write(QByteArray(500000, 'x'));
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/big.bin").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

} // namespace

class EndToEndDownloadsTest : public QObject
{
    Q_OBJECT

private slots:
    void closingDuringADownloadLeavesNoFile()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QDir downloads(desktop.home() + QStringLiteral("/Downloads"));
        QVERIFY(QDir().mkpath(downloads.path()));
        StalledDownload download;

        E2E::Program program(desktop, {download.url()});
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY2(!app.isNull(), qPrintable(program.output()));
        // The save dialog proposes big.bin in the download folder; Enter takes it.
        const E2E::Accessible dialog = desktop.waitFor(app, QStringLiteral("dialog"));
        QVERIFY(!dialog.isNull());
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isActive(dialog), 20000);
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(downloads.exists(QStringLiteral("big.bin.download")), 30000);

        // Closed as a window manager closes it, while the bytes have stopped coming.
        for (quint32 window : desktop.windowsOf(program.pid()))
            QVERIFY(desktop.requestClose(window));
        QVERIFY2(program.waitForExit(60000), qPrintable(program.diagnosis()));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QTest::qWait(1000);
        QCOMPARE(downloads.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

MISTPANE_TEST_MAIN(EndToEndDownloadsTest)
#include "tst_e2e_downloads.moc"
