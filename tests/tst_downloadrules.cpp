// The download rules that need no window: size texts, proposed names, save targets.
#include "downloads/DownloadRules.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

class DownloadRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("kb");
        QTest::addColumn<QString>("finalText");
        QTest::newRow("announced 1,500,000") << qint64(1500000) << 1500 << "1464 KB";
        QTest::newRow("523,999 written") << qint64(523999) << 523 << "511 KB";
        QTest::newRow("unknown (-1)") << qint64(-1) << 0 << "0 KB";
        QTest::newRow("nothing") << qint64(0) << 0 << "0 KB";
        QTest::newRow("under 1000") << qint64(999) << 0 << "0 KB";
        QTest::newRow("under 1024") << qint64(1023) << 1 << "0 KB";
        QTest::newRow("exactly 1024") << qint64(1024) << 1 << "1 KB";
        QTest::newRow("toward zero, negative") << qint64(-2047) << -2 << "-1 KB";
        QTest::newRow("beyond 32 bits") << qint64(5000000000) << 5000000 << "4882812 KB";
        QTest::newRow("beyond the bar") << qint64(3000000000000) << std::numeric_limits<int>::max()
                                        << "2929687500 KB";
    }

    void sizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, kb);
        QFETCH(QString, finalText);
        QCOMPARE(progressBarMaximum(bytes), kb);
        QCOMPARE(progressPosition(bytes), kb);
        QCOMPARE(completedSizeText(bytes), finalText);
    }

    void progressText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("523,999") << qint64(523999) << QStringLiteral("ダウンロード中... 523 Kb");
        QTest::newRow("0") << qint64(0) << QStringLiteral("ダウンロード中... 0 Kb");
        QTest::newRow("1000") << qint64(1000) << QStringLiteral("ダウンロード中... 1 Kb");
    }

    void progressText()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(::progressText(bytes), text);
    }

    void safeFileName_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "report.pdf" << "report.pdf";
        QTest::newRow("japanese") << "日本語 の 資料.zip" << "日本語 の 資料.zip";
        QTest::newRow("parent folders") << "../../x" << "x";
        QTest::newRow("absolute") << "/etc/passwd" << "passwd";
        QTest::newRow("backslashes") << "..\\..\\win.ini" << "win.ini";
        QTest::newRow("mixed") << "a/b\\c.txt" << "c.txt";
        QTest::newRow("folder only") << "dir/" << "download";
        QTest::newRow("empty") << "" << "download";
        QTest::newRow("dot") << "." << "download";
        QTest::newRow("dot dot") << ".." << "download";
        QTest::newRow("control characters") << QStringLiteral("re\x01po\nrt\x7f.pdf") << "report.pdf";
        QTest::newRow("blanks around") << "  name.txt  " << "name.txt";
        QTest::newRow("hidden file kept") << ".profile" << ".profile";
    }

    void safeFileName()
    {
        QFETCH(QString, suggested);
        QFETCH(QString, name);
        QCOMPARE(safeDownloadFileName(suggested), name);
    }

    void proposedPathStaysInTheFolder_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::newRow("parent folders") << "../../x";
        QTest::newRow("absolute") << "/etc/x";
        QTest::newRow("subfolder") << "sub/x";
    }

    void proposedPathStaysInTheFolder()
    {
        QFETCH(QString, suggested);
        const QString folder = QStringLiteral("/home/user/Downloads");
        QCOMPARE(proposedSavePath(suggested, folder), folder + QStringLiteral("/x"));
    }

    void defaultFolderIsTheDownloadFolder()
    {
        QCOMPARE(defaultDownloadFolder(),
                 QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    }

    void saveTargetProblem_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("problem"); // empty: none
        QTest::newRow("writable folder") << "out.bin" << "";
        QTest::newRow("existing file is replaced") << "existing.bin" << "";
        QTest::newRow("parent is a file") << "afile/out.bin"
                                          << "保存先はフォルダーではありません。";
        QTest::newRow("missing folder") << "missing/out.bin" << "保存先のフォルダーがありません。";
        QTest::newRow("a folder of that name") << "folder" << "同じ名前のフォルダーがあります。";
    }

    void saveTargetProblem()
    {
        QFETCH(QString, relativePath);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char *file : {"afile", "existing.bin"}) {
            QFile f(dir.filePath(QLatin1String(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QCOMPARE(::saveTargetProblem(dir.filePath(relativePath)), problem);
    }

    void partialFileIsTheEnginesName()
    {
        QCOMPARE(partialFilePath(QStringLiteral("/d/a.bin")), QStringLiteral("/d/a.bin.download"));
    }

    void interruptReasons_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("text");
        QTest::newRow("access denied") << 2 << "ファイルに書き込む権限がありません。";
        QTest::newRow("disk full") << 3 << "ディスクの空き容量が足りません。";
        QTest::newRow("other file failure") << 1 << "ファイルを書き込めませんでした。";
        QTest::newRow("network disconnected") << 22 << "ネットワークの接続が切れました。";
        QTest::newRow("other network failure") << 20 << "ネットワークのエラーで中断しました。";
        QTest::newRow("content length mismatch") << 38
                                                 << "サーバーからのデータが途中で終わりました。";
        QTest::newRow("other server failure") << 30 << "サーバーのエラーで中断しました。";
        QTest::newRow("cancelled") << 40 << "ダウンロードが取り消されました。";
        QTest::newRow("unknown") << 0 << "ダウンロードが中断されました。";
    }

    void interruptReasons()
    {
        QFETCH(int, reason);
        QFETCH(QString, text);
        QCOMPARE(interruptReasonText(reason), text);
    }
};

MISTPANE_TEST_MAIN(DownloadRulesTest)
#include "tst_downloadrules.moc"
