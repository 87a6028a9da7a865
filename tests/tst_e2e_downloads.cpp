// The real program's downloads under real X input: a running download is cancelled with
// Escape and leaves no file; the list (Ctrl+J) opens a finished file's folder; closing
// while a download runs asks first, and Yes ends it without a file left behind.
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace TestSupport;

namespace {

// Serves an attachment of `total` bytes named `name`: the headers and `sent` bytes, then
// nothing more (the download stalls) unless all were sent.
class Attachment
{
public:
    Attachment(const QByteArray &name, qint64 total, qint64 sent)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this, name, total, sent] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, name, total, sent] {
                    if (socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                                  "Content-Disposition: attachment; filename=\"" + name + "\"\r\n"
                                  "Content-Length: " + QByteArray::number(total) + "\r\n\r\n");
                    socket->write(QByteArray(sent, 'x'));
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/file").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

std::function<bool(const QString &)> named(const QString &name)
{
    return [name](const QString &candidate) { return candidate == name; };
}

QStringList filesIn(const QDir &folder)
{
    return folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

class EndToEndDownloadsTest : public QObject
{
    Q_OBJECT

    // Saves the download the program's first page brings where the save dialog proposes
    // (the download folder); false when no save dialog came.
    static bool saveWhereProposed(const E2E::Desktop &desktop, const E2E::Accessible &app)
    {
        const E2E::Accessible save = desktop.waitFor(app, QStringLiteral("dialog"));
        return !save.isNull() && QTest::qWaitFor([&] { return desktop.isActive(save); }, 20000)
                && desktop.key(QStringLiteral("Return"));
    }

    // The program started on the address, its download saved; answers its progress dialog.
    static E2E::Accessible startSaving(const E2E::Desktop &desktop, const E2E::Program &program,
                                       E2E::Accessible *app)
    {
        *app = desktop.application(program.pid());
        if (app->isNull() || !saveWhereProposed(desktop, *app))
            return {};
        return desktop.waitFor(*app, QStringLiteral("dialog"), named(QStringLiteral("ダウンロード中...")));
    }

private slots:
    void escapeCancelsADownloadAndLeavesNoFile()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QDir downloads(desktop.home() + QStringLiteral("/Downloads"));
        QVERIFY(QDir().mkpath(downloads.path()));
        Attachment slow("slow.bin", 2000000, 500000);
        E2E::Program program(desktop, {slow.url()});
        E2E::Accessible app;
        const E2E::Accessible progress = startSaving(desktop, program, &app);
        QVERIFY2(!progress.isNull(), qPrintable(program.output()));
        QTRY_VERIFY_WITH_TIMEOUT(downloads.exists(QStringLiteral("slow.bin.download")), 30000);
        QVERIFY(!desktop.find(progress, QStringLiteral("push button"), named(QStringLiteral("キャンセル"))).isNull());

        // The keyboard in the dialog (a click on its text), then Escape.
        QVERIFY(desktop.click(desktop.extents(progress).topLeft() + QPoint(40, 16)));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isActive(progress), 20000);
        QVERIFY(desktop.key(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.find(app, QStringLiteral("dialog"), named(QStringLiteral("ダウンロード中..."))).isNull(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(filesIn(downloads), QStringList(), 20000);
        // The window goes on; nothing asks at close, as nothing runs.
        QVERIFY(desktop.find(app, QStringLiteral("alert message")).isNull());
        const E2E::Accessible status = desktop.find(app, QStringLiteral("status bar"));
        QVERIFY2(desktop.describe(status).contains(QStringLiteral("ダウンロードを中止しました")),
                 qPrintable(desktop.describe(status)));
        for (quint32 window : desktop.windowsOf(program.pid()))
            QVERIFY(desktop.requestClose(window));
        QVERIFY2(program.waitForExit(60000), qPrintable(program.diagnosis()));
        QCOMPARE(program.exitCode(), 0);
    }

    void theListOpensAFinishedFilesFolder()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QDir downloads(desktop.home() + QStringLiteral("/Downloads"));
        QVERIFY(QDir().mkpath(downloads.path()));
        // xdg-open (which Qt runs to open a folder) notes what it was given.
        const QString bin = desktop.home() + QStringLiteral("/bin");
        const QString opened = desktop.home() + QStringLiteral("/opened.txt");
        QVERIFY(E2E::writeFile(bin + QStringLiteral("/xdg-open"),
                          "#!/bin/sh\necho \"$@\" >> '" + opened.toUtf8() + "'\n", true));
        QProcessEnvironment path;
        path.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
        Attachment whole("report.bin", 300000, 300000);
        E2E::Program program(desktop, {whole.url()}, path);
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY2(!app.isNull(), qPrintable(program.output()));
        QVERIFY(saveWhereProposed(desktop, app));
        // The completion dialog: "開かない" (Escape).
        const E2E::Accessible done = desktop.waitFor(app, QStringLiteral("dialog"), named(QStringLiteral("ダイアログ")));
        QVERIFY2(!done.isNull(), qPrintable(desktop.describe(app)));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isActive(done), 20000);
        QVERIFY(desktop.key(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.find(app, QStringLiteral("dialog"), named(QStringLiteral("ダイアログ"))).isNull(), 20000);
        QCOMPARE(filesIn(downloads), QStringList{QStringLiteral("report.bin")});

        // The keyboard in the window (a click on its page), then Ctrl+J.
        QVERIFY(desktop.click(desktop.frameGeometry(desktop.windowWithRole(program.pid(), QStringLiteral("browser"))).center()));
        QVERIFY(desktop.key(QStringLiteral("ctrl+j")));
        const E2E::Accessible list = desktop.waitFor(app, QStringLiteral("dialog"), named(QStringLiteral("ダウンロード")));
        QVERIFY2(!list.isNull(), qPrintable(desktop.describe(app, 3)));
        const QString shown = desktop.describe(list);
        QVERIFY2(shown.contains(QStringLiteral("report.bin")) && shown.contains(QStringLiteral("完了")), qPrintable(shown));
        const E2E::Accessible folder = desktop.waitFor(list, QStringLiteral("push button"), named(QStringLiteral("フォルダを開く")));
        QVERIFY(!folder.isNull());
        QTRY_VERIFY(desktop.isEnabled(folder));
        QVERIFY(desktop.click(desktop.extents(folder).center()));
        QTRY_COMPARE_WITH_TIMEOUT(E2E::readFile(opened).trimmed(),
                                  QUrl::fromLocalFile(downloads.path()).toString().toUtf8(), 20000);
    }

    void closingWhileADownloadRunsAsksAndYesLeavesNoFile()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QDir downloads(desktop.home() + QStringLiteral("/Downloads"));
        QVERIFY(QDir().mkpath(downloads.path()));
        Attachment stalled("big.bin", 2000000, 500000);
        E2E::Program program(desktop, {stalled.url()});
        E2E::Accessible app;
        QVERIFY2(!startSaving(desktop, program, &app).isNull(), qPrintable(program.output()));
        QTRY_VERIFY_WITH_TIMEOUT(downloads.exists(QStringLiteral("big.bin.download")), 30000);

        // Closed as a window manager closes it, while the bytes have stopped coming.
        const quint32 main = desktop.windowWithRole(program.pid(), QStringLiteral("browser"));
        QVERIFY(main);
        QVERIFY(desktop.requestClose(main));
        const E2E::Accessible question = desktop.waitFor(app, QStringLiteral("alert message"));
        QVERIFY2(!question.isNull(), qPrintable(desktop.describe(app, 3)));
        QVERIFY2(desktop.describe(question).contains(QStringLiteral("ダウンロード中のファイルが 1 件あります。終了しますか？")),
                 qPrintable(desktop.describe(question)));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.isActive(question), 20000);
        QVERIFY(desktop.key(QStringLiteral("alt+y")));
        QVERIFY2(program.waitForExit(60000), qPrintable(program.diagnosis()));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // The engine ended with the program (its network runs in the program's process):
        // nothing writes into the folder any more.
        QCOMPARE(filesIn(downloads), QStringList());
    }
};

MISTPANE_TEST_MAIN(EndToEndDownloadsTest)
#include "tst_e2e_downloads.moc"
