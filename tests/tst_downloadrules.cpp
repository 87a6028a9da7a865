// The download rules that need no window: size texts, proposed names, save targets, and
// the list of downloads with its file.
#include "downloads/DownloadHistory.h"
#include "downloads/DownloadRules.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <sys/stat.h>

// Checks the download helper functions and the download history through plain calls, with no
// window and no web engine. Qt Test runs each private slot as a test; a slot whose name ends in
// _data fills a table first, and its partner then runs once per row, reading the columns by name
// with QFETCH. The first tests compare returned numbers, texts and paths, and the later ones fill
// a history, turn it into bytes and back, and start it on damaged files. The class has no fields,
// so no test depends on another having run. Tests that need files make them in a temporary folder
// of their own.
class DownloadRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // The two columns use different units: kb is bytes / 1000 for the progress bar, finalText is
    // bytes / 1024 for the completion dialog. So 1500000 gives 1500 but "1464 KB", and 1023 gives
    // 1 but "0 KB".
    void sizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("kb");
        QTest::addColumn<QString>("finalText");
        QTest::newRow("announced 1,500,000") << qint64(1500000) << 1500 << "1464 KB";
        QTest::newRow("523,999 written") << qint64(523999) << 523 << "511 KB";
        // -1 stands for a size that was not announced. It must come out as 0 in both units, not as
        // a negative maximum.
        QTest::newRow("unknown (-1)") << qint64(-1) << 0 << "0 KB";
        QTest::newRow("nothing") << qint64(0) << 0 << "0 KB";
        QTest::newRow("under 1000") << qint64(999) << 0 << "0 KB";
        QTest::newRow("under 1024") << qint64(1023) << 1 << "0 KB";
        QTest::newRow("exactly 1024") << qint64(1024) << 1 << "1 KB";
        // Division drops the fraction toward zero: -2047 / 1000 is -2 and -2047 / 1024 is -1.
        // Rounding down would give -3 and -2.
        QTest::newRow("toward zero, negative") << qint64(-2047) << -2 << "-1 KB";
        QTest::newRow("beyond 32 bits") << qint64(5000000000) << 5000000 << "4882812 KB";
        // 3000000000000 / 1000 is 3000000000, more than an int holds, so the bar value stops at
        // the largest int instead of wrapping. The text has no such limit and shows the full
        // 2929687500.
        QTest::newRow("beyond the bar") << qint64(3000000000000) << std::numeric_limits<int>::max()
                                        << "2929687500 KB";
    }

    void sizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, kb);
        QFETCH(QString, finalText);
        // Maximum and position must scale alike, or a finished download would not fill its bar.
        // That is why one expected value serves both.
        QCOMPARE(progressBarMaximum(bytes), kb);
        QCOMPARE(progressPosition(bytes), kb);
        QCOMPARE(completedSizeText(bytes), finalText);
    }

    void progressText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // The running text counts in thousands like the bar, so 523999 shows as 523, not the 511
        // that dividing by 1024 would give.
        QTest::newRow("523,999") << qint64(523999) << QStringLiteral("ダウンロード中... 523 Kb");
        QTest::newRow("0") << qint64(0) << QStringLiteral("ダウンロード中... 0 Kb");
        QTest::newRow("1000") << qint64(1000) << QStringLiteral("ダウンロード中... 1 Kb");
    }

    void progressText()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        // The :: is needed because this slot has the same name as the function under test and
        // would otherwise hide it.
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
        // Control characters are removed, not replaced: the three in this name vanish and the
        // letters around them close up to "report.pdf".
        QTest::newRow("control characters") << QStringLiteral("re\x01po\nrt\x7f.pdf") << "report.pdf";
        QTest::newRow("blanks around") << "  name.txt  " << "name.txt";
        // A leading dot is part of the name and stays; only the whole names "." and ".." are
        // refused.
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
        // All rows end in x, so one expected path fits them all: whatever folders the suggestion
        // names, the result lies directly in the given folder.
        QCOMPARE(proposedSavePath(suggested, folder), folder + QStringLiteral("/x"));
    }

    // The number goes before the extension, and counting goes on until a name is free: with a.txt,
    // a (1).txt and a (2).txt taken, the answer is a (3).txt.
    void aTakenNameBecomesAFreeOne_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("free");
        QTest::newRow("free already") << "/d/a.txt" << QStringList{} << "/d/a.txt";
        QTest::newRow("taken") << "/d/a.txt" << QStringList{"/d/a.txt"} << "/d/a (1).txt";
        QTest::newRow("the next free") << "/d/a.txt" << QStringList{"/d/a.txt", "/d/a (1).txt", "/d/a (2).txt"}
                                       << "/d/a (3).txt";
        // .tar.gz counts as one extension, while in v1.2.zip only .zip does, so splitting at the
        // first or at the last dot would each break one of these two rows.
        QTest::newRow("a double extension") << "/d/b.tar.gz" << QStringList{"/d/b.tar.gz"} << "/d/b (1).tar.gz";
        QTest::newRow("dots in the name") << "/d/v1.2.zip" << QStringList{"/d/v1.2.zip"} << "/d/v1.2 (1).zip";
        QTest::newRow("no extension") << "/d/README" << QStringList{"/d/README"} << "/d/README (1)";
        // The dot that starts a hidden file's name does not begin an extension, so the number goes
        // at the end, not in front of the dot.
        QTest::newRow("a hidden file") << "/d/.profile" << QStringList{"/d/.profile"} << "/d/.profile (1)";
        QTest::newRow("Japanese") << "/d/資料.pdf" << QStringList{"/d/資料.pdf"} << "/d/資料 (1).pdf";
    }

    void aTakenNameBecomesAFreeOne()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, taken);
        QFETCH(QString, free);
        // What is taken is asked through a callback, so the rows need no files on disk and a
        // caller can count other names as taken too.
        QCOMPARE(freeDownloadPath(path, [&taken](const QString &p) { return taken.contains(p); }), free);
    }

    void defaultFolderIsTheDownloadFolder()
    {
        QCOMPARE(defaultDownloadFolder(),
                 QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    }

    // Where the save dialog opens: the run's last folder, the chosen one, the user's
    // download folder, each only while it is a folder.
    void whereTheSaveDialogOpens()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString last = dir.filePath(QStringLiteral("last"));
        const QString chosen = dir.filePath(QStringLiteral("chosen"));
        const QString gone = dir.filePath(QStringLiteral("gone"));
        const QString file = dir.filePath(QStringLiteral("file"));
        QVERIFY(QDir().mkpath(last) && QDir().mkpath(chosen));
        QFile plain(file);
        // Opening for writing creates the file. This path then exists without being a folder,
        // which is what the row with file in both places needs: existence alone must not be
        // enough.
        QVERIFY(plain.open(QIODevice::WriteOnly));
        const QString downloads = defaultDownloadFolder();
        const struct
        {
            QString last, chosen, expected;
        } cases[] = {
                {last, chosen, last},        {gone, chosen, chosen},   {QString(), chosen, chosen},
                {gone, gone, downloads},     {file, file, downloads},  {QString(), QString(), downloads},
        };
        for (const auto &row : cases)
            QCOMPARE(saveFolder(row.last, row.chosen), row.expected);
        QVERIFY(QFileInfo(downloads).isDir()); // made when it was not there
    }

    // Each row is a path below a fresh temporary folder, in which the test has made the files
    // afile and existing.bin and the folder named folder. A missing parent and a parent that is a
    // file get different messages.
    void saveTargetProblem_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<QString>("problem"); // empty: none
        QTest::newRow("writable folder") << "out.bin" << "";
        // An existing file is no problem here; replacing it is allowed. Only a folder under the
        // target's own name stands in the way.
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
        // The suffix is added after the full name and does not replace the extension: a.bin
        // becomes a.bin.download.
        QCOMPARE(partialFilePath(QStringLiteral("/d/a.bin")), QStringLiteral("/d/a.bin.download"));
    }

    // Some reasons have a text of their own, such as 2, 3 and 22. Others share the general text of
    // their group, file, network or server, and 0 gets the plainest one.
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

    void theListKeepsAHundredAndNeverARunningOne()
    {
        DownloadHistory history{QString()};
        const quint64 running = history.add(QStringLiteral("/d/running.bin"), QStringLiteral("http://h/r"), -1);
        // With the running entry this adds MaxEntries + 6 in all, so six ended ones must have been
        // dropped by the end. Each is ended at once, since a running entry may not be dropped.
        for (int i = 0; i < DownloadHistory::MaxEntries + 5; ++i) {
            const quint64 id = history.add(QStringLiteral("/d/%1.bin").arg(i), QString(), 10);
            history.end(id, i % 2 ? DownloadEntry::State::Done : DownloadEntry::State::Failed,
                        7);
        }
        const QList<DownloadEntry> entries = history.entries();
        QCOMPARE(entries.size(), DownloadHistory::MaxEntries);
        // i runs to MaxEntries + 4, so this name holds only while MaxEntries is 100.
        QCOMPARE(entries.constFirst().name(), QStringLiteral("104.bin")); // newest first
        QVERIFY(history.entry(running)); // the oldest, but running
        // A running entry cannot be removed, an ended one can; an ended one stays ended.
        history.remove(running);
        QVERIFY(history.entry(running));
        history.end(entries.constFirst().id, DownloadEntry::State::Cancelled);
        // Entry 104 has an even number, so the loop ended it as Failed. The later Cancelled must
        // not overwrite that.
        QCOMPARE(history.entry(entries.constFirst().id)->state, DownloadEntry::State::Failed);
        history.remove(entries.constFirst().id);
        QVERIFY(!history.entry(entries.constFirst().id));
    }

    void theListsFileReadsBackAndARunningOneAsFailed()
    {
        DownloadEntry done;
        done.path = QStringLiteral("/home/u/Downloads/レポート.pdf");
        done.address = QStringLiteral("http://127.0.0.1/r.pdf");
        done.size = 1500000;
        done.received = 1500000;
        done.state = DownloadEntry::State::Done;
        // A fixed moment in UTC keeps the comparison after the round trip independent of the
        // machine's clock and time zone.
        done.started = QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);
        DownloadEntry running = done;
        running.path = QStringLiteral("/home/u/Downloads/big.iso");
        running.state = DownloadEntry::State::Running;
        running.received = 10;
        const std::optional<QList<DownloadEntry>> read =
                DownloadHistory::fromBytes(DownloadHistory::toBytes({done, running}));
        QVERIFY(read);
        QCOMPARE(read->size(), 2);
        QCOMPARE(read->at(0), done);
        // No download outlives the program, so an entry saved as running comes back as failed,
        // with a reason that says so.
        QCOMPARE(read->at(1).state, DownloadEntry::State::Failed);
        QCOMPARE(downloadStateText(read->at(1)), QStringLiteral("失敗: プログラムが終わる前に完了しませんでした"));
        // Bytes that are no list must give no value at all, not an empty list: nothing, cut-off
        // JSON, an array at the top, and a version other than the one written.
        for (const QByteArray &bytes : {QByteArray(), QByteArray("{"), QByteArray("[]"),
                                        QByteArray("{\"version\": 2, \"downloads\": []}")})
            QVERIFY2(!DownloadHistory::fromBytes(bytes), bytes.constData());
    }

    // The size text uses the announced size, else the bytes received, and says unknown when both
    // are missing. State is carried as an int column and cast back in the test.
    void stateAndSizeTexts_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("received");
        QTest::addColumn<QString>("stateText");
        QTest::addColumn<QString>("sizeText");
        using S = DownloadEntry::State;
        // 1000000 of 2000000 is 50%. 1000000 / 1024 drops its fraction to 976 KB, while megabytes
        // keep one decimal: 2000000 / 1048576 is 1.9.
        QTest::newRow("running, size known") << int(S::Running) << qint64(2000000) << qint64(1000000)
                                             << "ダウンロード中 50% (976 KB / 1.9 MB)" << "1.9 MB";
        QTest::newRow("running, size unknown") << int(S::Running) << qint64(-1) << qint64(512)
                                               << "ダウンロード中 (512 バイト)" << "512 バイト";
        QTest::newRow("running, nothing yet") << int(S::Running) << qint64(-1) << qint64(0)
                                              << "ダウンロード中 (0 バイト)" << "不明";
        QTest::newRow("done without a size") << int(S::Done) << qint64(-1) << qint64(3 * 1024 * 1024)
                                             << "完了" << "3.0 MB";
        // The announced 5000 wins over the 100 received, giving 4 KB, even though the download
        // never got that far.
        QTest::newRow("cancelled") << int(S::Cancelled) << qint64(5000) << qint64(100) << "中止" << "4 KB";
        QTest::newRow("failed") << int(S::Failed) << qint64(-1) << qint64(0) << "失敗: ダウンロードが打ち切られました" << "不明";
    }

    void stateAndSizeTexts()
    {
        QFETCH(int, state);
        QFETCH(qint64, size);
        QFETCH(qint64, received);
        QFETCH(QString, stateText);
        QFETCH(QString, sizeText);
        DownloadEntry entry;
        entry.state = DownloadEntry::State(state);
        entry.size = size;
        entry.received = received;
        // Set for every row, but it shows only in the text of the failed one.
        entry.reason = DownloadEntry::Dropped;
        QCOMPARE(downloadStateText(entry), stateText);
        QCOMPARE(downloadSizeText(entry), sizeText);
    }

    void anUnreadableListIsKeptAsideAndAnOddOneLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("empty") << "empty";
        QTest::newRow("FIFO") << "fifo";
    }

    void anUnreadableListIsKeptAsideAndAnOddOneLeftAlone()
    {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Downloads.json"));
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            // The file closes at the end of this block, so its bytes are on disk before the
            // history reads them.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kind == QLatin1String("garbage") ? "\x01\x02 not a list" : "");
        }
        DownloadHistory history(path);
        const QString message = history.readAtStart();
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY(history.entries().isEmpty());
        // QDir::System is needed to list a FIFO; without it that row would see an empty folder.
        const QStringList names = QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        if (kind == QLatin1String("fifo")) {
            // Neither opened (it would block) nor replaced.
            QCOMPARE(names, QStringList{QStringLiteral("Downloads.json")});
            history.add(folder.filePath(QStringLiteral("x.bin")), QString(), 1);
            QString error;
            QVERIFY(!history.writeNow(&error));
            QVERIFY(QFileInfo(path).isFile() == false);
        } else {
            // One name means the unreadable file was renamed, not copied: the old name is free for
            // a new list and the old bytes are kept.
            QCOMPARE(names.size(), 1);
            QVERIFY2(names.constFirst().startsWith(QStringLiteral("Downloads.json.unreadable-")), qPrintable(names.join(',')));
            // The message must give the new name too, or the user could not find the file set
            // aside.
            QVERIFY(message.contains(names.constFirst()));
            // A new list begins in its place.
            history.add(folder.filePath(QStringLiteral("x.bin")), QString(), 1);
            QVERIFY(history.writeNow());
            QVERIFY(QFileInfo(path).isFile());
        }
    }
};

// The class is declared in a .cpp file, so the moc output has to be included below, after the
// class.
MISTPANE_TEST_MAIN(DownloadRulesTest)
#include "tst_downloadrules.moc"
