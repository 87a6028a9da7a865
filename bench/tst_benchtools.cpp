// The parts of the benchmark driver that decide its figures: the memory of a process tree,
// the HOME folders it prepares, the page server's reports and the medians.
#include "BenchHome.h"
#include "Figures.h"
#include "PageServer.h"
#include "ProcessTree.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <csignal>

namespace {

// Sends a GET and returns without waiting for the answer. The result only tells whether the
// connection was made: the target if so, an empty array if not. Callers then poll with the QTRY_
// macros, which keep the event loop running while the server works.
QByteArray get(QTcpSocket &socket, quint16 port, const QByteArray &target)
{
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return QByteArray();
    // The empty line at the end closes the request's headers; without it a server would go on
    // waiting for more of them.
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    // Hands the buffered bytes to the system now, without waiting for the event loop to do it.
    socket.flush();
    return target;
}

} // namespace

// Each slot checks one helper on its own, without starting the browser or a display: real child
// processes for the memory figures, the test's own settings store for the HOME folders, and plain
// sockets in place of a browser for the page server. Slots ending in _data supply the rows for the
// slot of the same name.
class BenchToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void rollupFigures_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("pss");
        QTest::addColumn<qint64>("rss");
        // Pss_Anon, Pss_File and SwapPss are there as near misses: a parser that matched the name
        // loosely could take 98000 or 0 where 143277 is right.
        QTest::newRow("kernel 6") << QByteArray(
                "55d0c0a00000-7ffd1c9f3000 ---p 00000000 00:00 0                          [rollup]\n"
                "Rss:              210436 kB\nPss:              143277 kB\n"
                "Pss_Anon:          98000 kB\nPss_File:          45000 kB\n"
                "Shared_Clean:      81200 kB\nSwapPss:               0 kB\n")
                                  << qint64(143277) << qint64(210436);
        // Text without figures must give zeros.
        QTest::newRow("empty") << QByteArray() << qint64(0) << qint64(0);
    }

    void rollupFigures()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, pss);
        QFETCH(qint64, rss);
        const ProcessTree::Rollup rollup = ProcessTree::parseRollup(text);
        QCOMPARE(rollup.pss, pss);
        QCOMPARE(rollup.rss, rss);
    }

    void treeHoldsTheChildren()
    {
        QProcess root;
        // The shell starts two children and waits for them, so the tree has three processes and
        // its root stays alive as long as the children do.
        root.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                          QStringLiteral("sleep 60 & sleep 60 & wait")});
        QVERIFY(root.waitForStarted());
        const int rootId = int(root.processId());
        QList<int> tree;
        // Polled, because waitForStarted() only promises the shell, which starts its children a
        // moment later. The assignment inside keeps the list of the last poll for the checks
        // below.
        QTRY_COMPARE((tree = ProcessTree::descendants(rootId)).size(), 3);
        // The root comes first; the mid(1) further down relies on it to pick only the children.
        QCOMPARE(tree.first(), rootId);

        const TreeMemory memory = ProcessTree::measure(rootId);
        QCOMPARE(memory.processes, 3);
        // rss is summed over the tree and mainRss is the root's alone, so two living children must
        // make the sum larger.
        QVERIFY(memory.rss > memory.mainRss);
        // PSS divides a shared page among its users while RSS counts it in full for each. A 4 kB
        // page mapped by these three processes adds 12 kB to rss, but only 4 kB to pss and to
        // unique.
        QVERIFY(memory.pss > 0 && memory.pss <= memory.rss);
        // Three processes of the same two programs share most of their pages: counted once,
        // or shared out (PSS) where this user may not read the page frames.
        QVERIFY(memory.unique > 0 && memory.unique < memory.rss);
        if (!memory.uniqueExact)
            QCOMPARE(memory.unique, memory.pss);

        // Only the children are ended. The shell's wait then returns and it exits by itself, which
        // the next check waits for.
        for (int pid : tree.mid(1))
            ::kill(pid, SIGTERM);
        QVERIFY(root.waitForFinished(10000));
        // A root that has ended, and the process id 0, must give an empty measurement and not an
        // error.
        QCOMPARE(ProcessTree::measure(rootId).processes, 0);
        QCOMPARE(ProcessTree::measure(0).processes, 0);
    }

    void populatedStoreReadsBack()
    {
        const QString page = QStringLiteral("http://127.0.0.1:1/page?run=x");
        QVERIFY(BenchHome::writeStore(BenchHome::Kind::Populated, page, QSize(1024, 768)));
        TRegistry registry;
        registry.openKeyReadOnly(SettingsKeys::Settings);
        // value_or turns a missing value into an empty string, so the comparison fails with a
        // readable message.
        QCOMPARE(registry.readString(SettingsKeys::DefaultURL).value_or(QString()), page);
        QCOMPARE(registry.readString(SettingsKeys::BookMark).value_or(QString()),
                 BenchHome::bookmarkPath(TestSupport::homeFolder()));
        // Compared as an optional, so a missing value is told apart from a wrong number.
        QCOMPARE(registry.readInteger(SettingsKeys::InnerType), std::optional<qint32>(1));
        registry.openKeyReadOnly(SettingsKeys::History);
        // The stored count is the index of the last entry, not the number of entries: three
        // entries would be named 0, 1 and 2 and give a count of 2. The loop below reads them from
        // 0 up to that index.
        QCOMPARE(registry.readInteger(SettingsKeys::HistoryCount),
                 std::optional<qint32>(BenchHome::HistoryEntries - 1));
        for (int i = 0; i < BenchHome::HistoryEntries; ++i)
            QVERIFY(!registry.readString(QString::number(i)).value_or(QString()).isEmpty());
    }

    void freshStoreHoldsTheHomePageAndTheWindowsSizeOnly()
    {
        // The store is shared by the tests of this program, and the populated one may have been
        // written before; its bookmark and history values would make the checks for absence fail.
        TestSupport::clearSettings();
        QVERIFY(BenchHome::writeStore(BenchHome::Kind::Fresh, QStringLiteral("http://127.0.0.1:1/"), QSize(1024, 768)));
        TRegistry::reloadStore();
        TRegistry registry;
        registry.openKeyReadOnly(SettingsKeys::Settings);
        QVERIFY(registry.valueExists(SettingsKeys::DefaultURL));
        QCOMPARE(registry.readInteger(SettingsKeys::WindowWidth), std::optional<qint32>(1024));
        QCOMPARE(registry.readInteger(SettingsKeys::WindowHeight), std::optional<qint32>(768));
        QVERIFY(!registry.valueExists(SettingsKeys::BookMark));
        // Opening for reading must fail here, which shows that the history key does not exist at
        // all, not merely that it is empty.
        QVERIFY(!registry.openKeyReadOnly(SettingsKeys::History));
    }

    void bookmarkFileHoldsTheEntries_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("10,000") << 10000;
        QTest::newRow("a folder and a half") << 150;
        QTest::newRow("one folder") << 1;
    }

    void bookmarkFileHoldsTheEntries()
    {
        QFETCH(int, entries);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("BookMarks.html"));
        QVERIFY(BenchHome::writeBookmarkFile(path, entries));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readLine().startsWith(
                R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"));
        // The line read above moved the position; the XML reader needs the file from its start.
        file.seek(0);
        QXmlStreamReader xml(&file);
        int counted = 0;
        int links = 0;
        int depth = 0;
        int deepest = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                // The depth is raised before it is compared, so the root counts as 1, a folder in
                // it as 2 and a link in that folder as 3.
                deepest = qMax(deepest, ++depth);
                // The root element is not an entry. Folders and links below it both count towards
                // the number asked for.
                if (depth == 1)
                    QCOMPARE(xml.name(), QLatin1String("root"));
                else
                    ++counted;
                if (xml.name() == QLatin1String("a")) {
                    ++links;
                    // The links point to this machine, so a bookmark opened by accident would not
                    // reach the network.
                    QVERIFY(xml.attributes().value(QLatin1String("href")).startsWith(
                            QLatin1String("http://127.0.0.1/")));
                }
                if (xml.name() == QLatin1String("dir"))
                    QVERIFY(!xml.attributes().value(QLatin1String("title")).isEmpty());
            } else if (xml.isEndElement()) {
                --depth;
            }
        }
        // atEnd() is also true after a parse error, so the loop ends quietly on a broken file;
        // only this check tells the two apart.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(counted, entries);
        // More than nine tenths must be links: over 9000 of 10,000 and over 135 of 150. A single
        // entry is the folder itself, with no link to count, so very small sets are let off.
        QVERIFY(entries < 3 || links > entries * 9 / 10);
        // Root, folder and link make three levels, so folders do not nest. With one entry there is
        // only the root and an empty folder, which makes two.
        QCOMPARE(deepest, entries > 1 ? 3 : 2);
    }

    void nextIsHeldUntilAnswered()
    {
        QElapsedTimer clock;
        clock.start();
        PageServer server(clock);
        QSignalSpy reports(&server, &PageServer::reported);
        QTcpSocket socket;
        QVERIFY(!get(socket, server.port(), "/next?n=3").isEmpty());
        QTRY_COMPARE(reports.size(), 1);
        QCOMPARE(reports.at(0).at(0).toString(), QStringLiteral("/next"));
        QCOMPARE(reports.at(0).at(1).value<QUrlQuery>().queryItemValue(QStringLiteral("n")),
                 QStringLiteral("3"));
        // The report's time is in nanoseconds on the clock passed to the server, so it can't lie
        // after a reading taken now.
        QVERIFY(reports.at(0).at(2).toLongLong() <= clock.nsecsElapsed());
        // The request has been reported but not one byte of an answer has come: the server is
        // holding it.
        QCOMPARE(socket.bytesAvailable(), qint64(0));

        server.answerNext();
        QTRY_VERIFY(socket.bytesAvailable() > 0);
        QVERIFY(socket.readAll().startsWith("HTTP/1.1 200 OK"));
    }

    void serverGoesWithConnectionsOpen()
    {
        QElapsedTimer clock;
        clock.start();
        // Declared outside the inner block so that the sockets outlive the server and can see what
        // its end does to them.
        QTcpSocket held;
        QTcpSocket idle;
        {
            PageServer server(clock);
            QSignalSpy reports(&server, &PageServer::reported);
            get(held, server.port(), "/next?n=0");
            idle.connectToHost(QHostAddress::LocalHost, server.port());
            QVERIFY(idle.waitForConnected(5000));
            // Waits until the server has taken the request, so that it really goes away with an
            // answer still owed. The idle socket has sent nothing.
            QTRY_COMPARE(reports.size(), 1);
        }
        // The closing reaches the client sockets through the event loop, hence the polling.
        QTRY_COMPARE(held.state(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(idle.state(), QAbstractSocket::UnconnectedState);
    }

    void pagesReportThemselves_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("report");
        QTest::newRow("page") << QByteArray("/page?run=a-1") << QByteArray("/loaded?run=a-1");
        // The pop-up's number is reported under another name, n=7 becoming popup=7, and the
        // opener's report below carries the run but not the cycles.
        QTest::newRow("pop-up") << QByteArray("/popup?n=7") << QByteArray("/loaded?popup=7");
        QTest::newRow("opener") << QByteArray("/opener?run=b&cycles=3")
                                << QByteArray("/loaded?run=b");
    }

    void pagesReportThemselves()
    {
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, report);
        QElapsedTimer clock;
        clock.start();
        PageServer server(clock);
        QTcpSocket socket;
        get(socket, server.port(), target);
        // The server closes the connection after a page, so once the socket is unconnected the
        // answer is complete and readAll() gets the whole of it. A connection that failed passes
        // here too, but leaves an empty answer for the next check to catch.
        QTRY_VERIFY(socket.state() == QAbstractSocket::UnconnectedState);
        const QByteArray answer = socket.readAll();
        QVERIFY(answer.startsWith("HTTP/1.1 200 OK"));
        // The quote after the report is part of the check: it shows that the address ends there,
        // with nothing such as the cycles added.
        QVERIFY2(answer.contains("fetch('" + report + "'"), answer.constData());
        // Without this a repeated address could come from the browser's cache, and its load would
        // not be measured against the server.
        QVERIFY(answer.contains("Cache-Control: no-store"));
    }

    void loadReportIsRecorded()
    {
        QElapsedTimer clock;
        clock.start();
        PageServer server(clock);
        QSignalSpy reports(&server, &PageServer::reported);
        QTcpSocket socket;
        get(socket, server.port(), "/loaded?run=x-2");
        QTRY_COMPARE(reports.size(), 1);
        QCOMPARE(reports.at(0).at(0).toString(), QStringLiteral("/loaded"));
        QCOMPARE(reports.at(0).at(1).value<QUrlQuery>().queryItemValue(QStringLiteral("run")),
                 QStringLiteral("x-2"));
        QTRY_VERIFY(socket.bytesAvailable() > 0);
        // 204 means done, with no content: the page that sent the report needs nothing back.
        QVERIFY(socket.readAll().startsWith("HTTP/1.1 204"));
    }

    void median_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("median");
        // The values are out of order on purpose, so a median taken without sorting fails: 5, 1, 3
        // would give 1 where 3 is right.
        QTest::newRow("odd") << QList<double>{5, 1, 3} << 3.0;
        // An even number takes the mean of the middle two: 1, 2, 3, 4 gives (2 + 3) / 2 = 2.5.
        QTest::newRow("even") << QList<double>{4, 1, 3, 2} << 2.5;
        QTest::newRow("one") << QList<double>{7} << 7.0;
    }

    void median()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, median);
        QCOMPARE(Figures::median(values), median);
    }
};

MISTPANE_TEST_MAIN(BenchToolsTest)
#include "tst_benchtools.moc"
