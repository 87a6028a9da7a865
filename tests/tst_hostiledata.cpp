// Input built to hurt: huge titles, addresses, histories and bookmark files, and a store
// whose every value has the wrong type. The browser stays responsive and loses nothing.
#include "app/MainUnit.h"
#include "appearance/TForm2.h"
#include "bookmarks/BookmarkFile.h"
#include "bookmarks/BookmarkStore.h"
#include "browsing/AddressRules.h"
#include "browsing/TTabObject.h"
#include "platform/SettingsKeys.h"
#include "platform/TChromium.h"
#include "platform/TRegistry.h"
#include "tests/BookmarkFixtures.h"
#include "tests/BookmarkOutline.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QWebEnginePage>

using namespace TestSupport;
using namespace BookmarkFixtures;

namespace {

QJsonObject storedJson()
{
    TRegistry::waitForSaves(); // the store is replaced on the save worker
    QFile file(TRegistry::storageLocation());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeStore(const QJsonObject &values)
{
    QVERIFY(writeFile(TRegistry::storageLocation(), QJsonDocument(values).toJson()));
    TRegistry::reloadStore(); // as the program reads it at its start
}

QString setting(const QString &name)
{
    return SettingsKeys::Settings + QLatin1Char('/') + name;
}

QString history(const QString &name)
{
    return SettingsKeys::History + QLatin1Char('/') + name;
}

QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

QStringList asidePaths(const QString &file)
{
    const QFileInfo info(file);
    return QDir(info.absolutePath())
            .entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files);
}

// A bookmark file of about `bytes` bytes: links in folders of 100, a separator after each
// tenth link, every title and address different.
QByteArray largeBookmarkFile(qsizetype bytes)
{
    QByteArray document = Declaration + "<root>\n";
    document.reserve(bytes + 4096);
    for (int folder = 0; document.size() < bytes; ++folder) {
        document += "\t<dir title=\"フォルダ " + QByteArray::number(folder) + "\">\n";
        for (int i = 0; i < 100; ++i) {
            const QByteArray n = QByteArray::number(folder * 100 + i);
            document += "\t\t<a href=\"http://127.0.0.1/page?title=" + n + "&amp;x=" + n
                    + "\">ページ " + n + " &lt;見出し&gt;</a>\n";
            if (i % 10 == 9)
                document += "\t\t<hr/>\n";
        }
        document += "\t</dir>\n";
    }
    return document + "</root>\n";
}

} // namespace

class HostileDataTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        clearSettings();
        QFile::remove(BookmarkStore::savePath());
    }

    // The engine hands over the title it keeps (Chromium cuts it to a few thousand
    // characters); the record holds it and the caption is cut to the tab.
    void aMegabyteTitle_data()
    {
        QTest::addColumn<QByteArray>("page");
        const QByteArray title(1 << 20, 'T');
        QTest::newRow("in the document") << "<title>" + title + "</title><p>x</p>";
        QTest::newRow("set by script")
                << QByteArray("<title>short</title><script>document.title = 'T'.repeat(1 << 20);"
                              "</script>");
    }

    void aMegabyteTitle()
    {
        QFETCH(QByteArray, page);
        const QString path = QDir(homeFolder()).filePath(QStringLiteral("huge-title.html"));
        QVERIFY(writeFile(path, page));
        auto window = createWindow({QStringLiteral("about:blank")});
        TChromium *view = parts(window).view(0);
        view->Load(path);
        QTRY_VERIFY_WITH_TIMEOUT(parts(window).record(0)->Title.startsWith(QStringLiteral("TTTT")),
                                 30000);
        QTRY_COMPARE(parts(window).record(0)->Title, view->Browser()->title());
        const QString title = parts(window).record(0)->Title;
        QVERIFY(title.size() > 1000);
        QVERIFY(title.count(u'T') == title.size());
        const QString caption = parts(window).caption(0);
        QVERIFY(caption.endsWith(QLatin1String("...")));
        QVERIFY(caption.size() < 200);
        QVERIFY(parts(window).tabStrip()->fontMetrics().horizontalAdvance(caption) <= 200);

        // Still at the user's service.
        QTRY_VERIFY(parts(window).command(Command::BrowseAction1)->isEnabled());
        const QString next = server().url(QStringLiteral("/page?title=After")).toString();
        browseByTyping(*window, next);
        QVERIFY(waitForLoad(view, next));
        QTRY_COMPARE(parts(window).caption(0), QStringLiteral("After..."));
    }

    // Pasted into the address bar and browsed: the line edit keeps what it can hold, the
    // load ends one way or the other, and the history keeps the text across a restart.
    void aMegabyteAddress()
    {
        const QString start = server().url(QStringLiteral("/page?title=Start")).toString();
        const QString prefix = server().url(QStringLiteral("/page?title=")).toString();
        const QString address = prefix + QString((1 << 20) - prefix.size(), u'a');
        QString entered;
        {
            auto window = createWindow({start});
            TChromium *view = parts(window).view(0);
            QVERIFY(waitForLoad(view, start));
            QApplication::clipboard()->setText(address);
            click(parts(window).addressBar()->lineEdit());
            pressKey(window.get(), Qt::Key_A, Qt::ControlModifier);
            pressKey(window.get(), Qt::Key_V, Qt::ControlModifier);
            // The line edit holds up to its maximum length (Qt's default, 32,767).
            entered = parts(window).addressBar()->currentText();
            QCOMPARE(entered.size(), std::min<qsizetype>(address.size(),
                                                         parts(window).addressBar()->lineEdit()->maxLength()));
            QVERIFY(address.startsWith(entered));
            pressKey(window.get(), Qt::Key_Return);
            QCOMPARE(items(parts(window).addressBar()), QStringList{entered});
            QTRY_VERIFY_WITH_TIMEOUT(parts(window).command(Command::BrowseAction1)->isEnabled(), 60000);
            QTRY_VERIFY_WITH_TIMEOUT(!view->Browser()->isLoading(), 60000);

            // The next address is taken as ever.
            const QString next = server().url(QStringLiteral("/page?title=After")).toString();
            browseByTyping(*window, next);
            QVERIFY(waitForLoad(view, next));
            window->close();
        }
        QVERIFY(asidePaths(TRegistry::storageLocation()).isEmpty());
        const QJsonObject stored = storedJson();
        QCOMPARE(stored.value(history(QStringLiteral("count"))), QJsonValue(1));
        QCOMPARE(stored.value(history(QStringLiteral("0"))), QJsonValue(entered));

        auto again = createWindow({QStringLiteral("about:blank")});
        QCOMPARE(items(parts(again).addressBar()),
                 (QStringList{entered, server().url(QStringLiteral("/page?title=After")).toString()}));
    }

    // Only the first 100 entries are read; the rest stay in the store untouched. (A store
    // larger than StoreFile::MaxBytes is not read at all: tst_registry.)
    void fortyThousandHistoryEntries()
    {
        constexpr int stored = 40000;
        QJsonObject values;
        for (int i = 0; i < stored; ++i)
            values.insert(history(QString::number(i)), QStringLiteral("entry%1.example").arg(i));
        values.insert(history(QStringLiteral("count")), stored - 1);
        writeStore(values);

        QStringList expected;
        for (int i = 0; i < 100; ++i)
            expected.append(QStringLiteral("entry%1.example").arg(i));
        {
            auto window = createWindow({QStringLiteral("about:blank")});
            QCOMPARE(items(parts(window).addressBar()), expected);
            window->close();
        }
        const QJsonObject after = storedJson();
        QCOMPARE(after.value(history(QStringLiteral("count"))), QJsonValue(99));
        QCOMPARE(after.value(history(QString::number(stored - 1))),
                 QJsonValue(QStringLiteral("entry%1.example").arg(stored - 1)));
        QVERIFY(after.size() >= stored + 1);

        auto again = createWindow({QStringLiteral("about:blank")});
        QCOMPARE(items(parts(again).addressBar()), expected);
    }

    // Every value the browser reads, of a type it does not write there: each reads as
    // missing, so the defaults apply; closing writes its own values and keeps the rest.
    void everyValueOfTheWrongType()
    {
        const QJsonObject wrong{
                {setting(QStringLiteral("WindowLeft")), QStringLiteral("40")},
                {setting(QStringLiteral("WindowTop")), QJsonArray{50}},
                {setting(QStringLiteral("WindowHeight")), QJsonObject{{"h", 700}}},
                {setting(QStringLiteral("WindowWidth")), true},
                {setting(QStringLiteral("DefaultURL")), 5},
                {setting(QStringLiteral("SukeLevel")), QStringLiteral("2")},
                {setting(QStringLiteral("InnerType")), QJsonValue::Null},
                {setting(QStringLiteral("BookMark")), 1.5},
                {history(QStringLiteral("count")), QStringLiteral("1")},
                {history(QStringLiteral("0")), 7},
                {history(QStringLiteral("1")), QJsonObject{{"expand", 8}}},
        };
        writeStore(wrong);
        {
            auto window = createWindow();
            QCOMPARE(window->pos(), QPoint(0, 0));
            QCOMPARE(window->size(), QSize(855, 605));
            QCOMPARE(parts(window).record(0)->URL, FixedAddresses::DefaultStartURL);
            QVERIFY(parts(window).command(Command::ActionSuke1)->isChecked());
            QCOMPARE(parts(window).innerWindow()->Inner, 0);
            QVERIFY(parts(window).command(Command::InnerNone)->isChecked());
            QCOMPARE(parts(window).addressBar()->count(), 0);
            window->close();
        }
        QVERIFY(asidePaths(TRegistry::storageLocation()).isEmpty());
        const QJsonObject after = storedJson();
        QCOMPARE(after.value(setting(QStringLiteral("WindowLeft"))), QJsonValue(0));
        QCOMPARE(after.value(setting(QStringLiteral("WindowTop"))), QJsonValue(0));
        QCOMPARE(after.value(setting(QStringLiteral("WindowHeight"))), QJsonValue(605));
        QCOMPARE(after.value(setting(QStringLiteral("WindowWidth"))), QJsonValue(855));
        QCOMPARE(after.value(setting(QStringLiteral("SukeLevel"))), QJsonValue(0));
        QCOMPARE(after.value(setting(QStringLiteral("InnerType"))), QJsonValue(0));
        QCOMPARE(after.value(setting(QStringLiteral("BookMark"))),
                 QJsonValue(BookmarkStore::savePath()));
        QCOMPARE(after.value(history(QStringLiteral("count"))), QJsonValue(-1));
        // Not written by closing: kept as they were.
        QCOMPARE(after.value(setting(QStringLiteral("DefaultURL"))), QJsonValue(5));
        QCOMPARE(after.value(history(QStringLiteral("0"))), QJsonValue(7));
        QCOMPARE(after.value(history(QStringLiteral("1"))), wrong.value(history(QStringLiteral("1"))));
    }

    // A 50 MB file is read whole at start and written back whole at exit.
    void fiftyMegabytesOfBookmarks()
    {
        const QByteArray document = largeBookmarkFile(50 << 20);
        const QString path = BookmarkStore::savePath();
        QVERIFY(writeFile(path, document));
        recordPath(path);
        const BookmarkFile::ReadResult original = BookmarkFile::read(document);
        QCOMPARE(original.status, BookmarkFile::ReadStatus::Whole);
        const qsizetype entries = original.root->countDescendants();
        QVERIFY(entries > 500000);
        {
            auto window = createWindow({QStringLiteral("about:blank")});
            window->close();
        }
        QVERIFY(asidePaths(path).isEmpty());
        const BookmarkFile::ReadResult saved = BookmarkFile::readFile(path);
        QCOMPARE(saved.status, BookmarkFile::ReadStatus::Whole);
        QCOMPARE(saved.root->countDescendants(), entries);
        QVERIFY(outline(*saved.root) == outline(*original.root));
        QCOMPARE(recordedPath(), path);
    }
};

MISTPANE_TEST_MAIN(HostileDataTest)
#include "tst_hostiledata.moc"
