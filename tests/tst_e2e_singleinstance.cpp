// Two starts of the real program in one HOME on an X display: the second hands its address
// to the first and ends with 0; the first shows it in a new tab; the files stay whole.
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace TestSupport;
using E2E::named;

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class EndToEndSingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void secondStartOpensItsAddressInTheFirst()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString store = desktop.storePath();
        const QString home = server().url(QStringLiteral("/page?title=Home")).toString();
        QVERIFY(desktop.writeStoredText(QStringLiteral("DefaultURL"), home));
        const QByteArray storeBefore = contentOf(store);

        const QString first = QStringLiteral("/page?title=First");
        E2E::Program program(desktop, {server().url(first).toString()});
        QVERIFY2(server().waitForRequest(first, 60000), qPrintable(program.output()));
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY2(!app.isNull(), "the program's accessibility tree did not appear");
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("First..."))).isNull());

        // With an address: it opens in a new tab of the running program.
        const QString second = QStringLiteral("/page?title=Second");
        E2E::Program secondStart(desktop, {QStringLiteral("--ignored"), server().url(second).toString()});
        QVERIFY2(secondStart.waitForExit(60000), qPrintable(secondStart.diagnosis()));
        QCOMPARE(secondStart.exitStatus(), QProcess::NormalExit);
        QCOMPARE(secondStart.exitCode(), 0);
        QVERIFY2(server().waitForRequest(second), qPrintable(program.output()));
        QVERIFY2(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Second...")))
                          .isNull(),
                 qPrintable(desktop.describe(app, 6)));

        // Without one: a new tab with the home page.
        const int homeRequests = server().requestCount(QStringLiteral("/page?title=Home"));
        E2E::Program thirdStart(desktop, {});
        QVERIFY2(thirdStart.waitForExit(60000), qPrintable(thirdStart.diagnosis()));
        QCOMPARE(thirdStart.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(server().requestCount(QStringLiteral("/page?title=Home")),
                                  homeRequests + 1, 30000);
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Home..."))).isNull());

        // A file named from the later start's own folder is found there.
        QTemporaryDir folder;
        QFile page(folder.filePath(QStringLiteral("local.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<title>LocalFile</title><p>local</p>");
        page.close();
        E2E::Program relative(desktop, {QStringLiteral("local.html")}, {}, folder.path());
        QVERIFY2(relative.waitForExit(60000), qPrintable(relative.diagnosis()));
        QCOMPARE(relative.exitCode(), 0);
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("LocalFile...")))
                         .isNull());

        // Another runtime folder (or none at all) is the same set of files: the lock is in
        // the data folder, and the start finds the running program through it.
        QTemporaryDir otherRuntime;
        QVERIFY(QFile::setPermissions(otherRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcessEnvironment runtime;
        runtime.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherRuntime.path());
        const QString elsewhere = QStringLiteral("/page?title=OtherRuntime");
        E2E::Program otherStart(desktop, {server().url(elsewhere).toString()}, runtime);
        QVERIFY2(otherStart.waitForExit(60000), qPrintable(otherStart.diagnosis()));
        QCOMPARE(otherStart.exitCode(), 0);
        QVERIFY2(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("OtherRuntime...")))
                          .isNull(),
                 qPrintable(desktop.describe(app, 6) + otherStart.output()));

        // None of the later starts wrote anything: the store is as the first one read it.
        QCOMPARE(contentOf(store), storeBefore);
        QCOMPARE(desktop.windowsOf(secondStart.pid(), 1000), QList<quint32>());

        // The first program closes as usual and leaves whole files.
        const QList<quint32> windows = desktop.windowsOf(program.pid());
        QVERIFY(!windows.isEmpty());
        for (quint32 window : windows)
            QVERIFY(desktop.requestClose(window));
        QVERIFY2(program.waitForExit(60000), qPrintable(program.diagnosis()));
        QCOMPARE(program.exitCode(), 0);
        QJsonParseError error;
        const QJsonObject saved = QJsonDocument::fromJson(contentOf(store), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(saved.value(QStringLiteral("Software/Tessaloft/Mistpane/DefaultURL")).toString(), home);
        QVERIFY(saved.contains(QStringLiteral("Software/Tessaloft/Mistpane/WindowWidth")));
        QXmlStreamReader bookmarks(
                contentOf(desktop.home() + QStringLiteral("/data/Tessaloft/Mistpane/BookMarks.html")));
        while (!bookmarks.atEnd())
            bookmarks.readNext();
        QVERIFY2(!bookmarks.hasError(), qPrintable(bookmarks.errorString()));
        // The lock and the socket went with the program.
        QCOMPARE(QDir(desktop.home() + QStringLiteral("/runtime"))
                         .entryList({QStringLiteral("mistpane-*")}, QDir::AllEntries | QDir::System),
                 QStringList());
    }
};

MISTPANE_TEST_MAIN(EndToEndSingleInstanceTest)
#include "tst_e2e_singleinstance.moc"
