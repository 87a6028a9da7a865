// The address history's rules in the store's History key, read and written through the
// real store file.
#include "app/AddressHistory.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace TestSupport;

namespace {

const QString Prefix = QStringLiteral("Software/Tessaloft/Mistpane/History/");

// A store file holding these History values (JSON member texts).
void storeHistory(const QStringList &members)
{
    const QString location = TRegistry::storageLocation();
    QDir().mkpath(QFileInfo(location).absolutePath());
    QFile file(location);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QStringList lines;
    for (const QString &member : members)
        lines.append(QLatin1Char('"') + Prefix + member.section(QLatin1Char('='), 0, 0)
                     + QStringLiteral("\": ") + member.section(QLatin1Char('='), 1));
    file.write((QLatin1Char('{') + lines.join(QLatin1Char(',')) + QLatin1Char('}')).toUtf8());
    file.close();
    TRegistry::reloadStore(); // as the program reads it at its start
}

QStringList numbered(int n, const QString &stem = QStringLiteral("entry"))
{
    QStringList items;
    for (int i = 0; i < n; ++i)
        items.append(stem + QString::number(i));
    return items;
}

QJsonObject storedHistory()
{
    TRegistry::waitForSaves(); // the store is replaced on the save worker
    QFile file(TRegistry::storageLocation());
    file.open(QIODevice::ReadOnly);
    QJsonObject history;
    const QJsonObject all = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it.key().startsWith(Prefix))
            history.insert(it.key().mid(Prefix.size()), it.value());
    }
    return history;
}

} // namespace

class AddressHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearSettings(); }

    void entriesToRead_data()
    {
        QTest::addColumn<std::optional<qint32>>("count");
        QTest::addColumn<int>("entries");
        QTest::newRow("missing or not an integer") << std::optional<qint32>() << 0;
        QTest::newRow("empty history") << std::optional<qint32>(-1) << 0;
        QTest::newRow("below -1") << std::optional<qint32>(-5) << 0;
        QTest::newRow("lowest") << std::optional<qint32>(std::numeric_limits<qint32>::min()) << 0;
        QTest::newRow("one entry") << std::optional<qint32>(0) << 1;
        QTest::newRow("50 entries") << std::optional<qint32>(49) << 50;
        QTest::newRow("full") << std::optional<qint32>(99) << 100;
        QTest::newRow("above 99") << std::optional<qint32>(100) << 100;
        QTest::newRow("highest") << std::optional<qint32>(std::numeric_limits<qint32>::max()) << 100;
    }

    void entriesToRead()
    {
        QFETCH(std::optional<qint32>, count);
        QFETCH(int, entries);
        QCOMPARE(AddressHistory::entriesToRead(count), entries);
    }

    void countToWrite_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<qint32>("count");
        QTest::newRow("empty") << 0 << -1;
        QTest::newRow("one") << 1 << 0;
        QTest::newRow("100") << 100 << 99;
        QTest::newRow("101") << 101 << 99;
        QTest::newRow("120") << 120 << 99;
    }

    void countToWrite()
    {
        QFETCH(int, items);
        QFETCH(qint32, count);
        QCOMPARE(AddressHistory::countToWrite(items), count);
    }

    void readFromTheStore_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("in stored order") << QStringList{"count=2", "0=\"b\"", "1=\"a\"", "2=\"c\""}
                                         << QStringList{"b", "a", "c"};
        QTest::newRow("values above count are not read")
                << QStringList{"count=0", "0=\"b\"", "1=\"stale\""} << QStringList{"b"};
        QTest::newRow("empty history") << QStringList{"count=-1", "0=\"stale\""} << QStringList{};
        QTest::newRow("count missing") << QStringList{"0=\"a\""} << QStringList{};
        QTest::newRow("count as text") << QStringList{"count=\"1\"", "0=\"a\""} << QStringList{};
        QTest::newRow("count not a whole number") << QStringList{"count=1.5", "0=\"a\""}
                                                  << QStringList{};
        QTest::newRow("a missing entry is empty text")
                << QStringList{"count=2", "0=\"a\"", "2=\"c\""} << QStringList{"a", "", "c"};
        QTest::newRow("an entry that is not text is skipped")
                << QStringList{"count=3", "0=\"a\"", "1=7", "2=[\"x\"]", "3=\"d\""}
                << QStringList{"a", "d"};
        QTest::newRow("an expandable entry is text")
                << QStringList{"count=0", "0={\"expand\": \"%x%\"}"} << QStringList{"%x%"};
        QTest::newRow("names ignore case") << QStringList{"COUNT=0", "0=\"a\""} << QStringList{"a"};
        QStringList many{QStringLiteral("count=150")};
        for (int i = 0; i < 150; ++i)
            many.append(QStringLiteral("%1=\"entry%1\"").arg(i));
        QTest::newRow("count above 99 reads 100") << many << numbered(100);
    }

    void readFromTheStore()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, expected);
        storeHistory(stored);
        TRegistry registry;
        QVERIFY(registry.openKeyReadOnly(SettingsKeys::History));
        QCOMPARE(AddressHistory::read(registry), expected);
    }

    void writtenToTheStore_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << 0 << -1;
        QTest::newRow("three") << 3 << 2;
        QTest::newRow("120, the first 100 kept") << 120 << 99;
    }

    void writtenToTheStore()
    {
        QFETCH(int, items);
        QFETCH(int, count);
        {
            TRegistry registry;
            registry.openKey(SettingsKeys::History, true);
            AddressHistory::write(registry, numbered(items));
            QVERIFY(registry.closeKey());
        }
        const QJsonObject stored = storedHistory();
        QCOMPARE(stored.value(QStringLiteral("count")).toInteger(-100), count);
        QCOMPARE(stored.size(), count + 2);
        for (int i = 0; i <= count; ++i)
            QCOMPARE(stored.value(QString::number(i)).toString(), QStringLiteral("entry%1").arg(i));

        TRegistry registry;
        registry.openKeyReadOnly(SettingsKeys::History);
        QCOMPARE(AddressHistory::read(registry), numbered(count + 1));
    }

    void valuesAboveANewCountStayUnread()
    {
        for (int items : {5, 2}) {
            TRegistry registry;
            registry.openKey(SettingsKeys::History, true);
            AddressHistory::write(registry, numbered(items, QStringLiteral("run%1-").arg(items)));
            QVERIFY(registry.closeKey());
        }
        const QJsonObject stored = storedHistory();
        QCOMPARE(stored.value(QStringLiteral("count")).toInteger(), 1);
        QCOMPARE(stored.value(QStringLiteral("0")).toString(), QStringLiteral("run2-0"));
        QCOMPARE(stored.value(QStringLiteral("4")).toString(), QStringLiteral("run5-4"));
        TRegistry registry;
        registry.openKeyReadOnly(SettingsKeys::History);
        QCOMPARE(AddressHistory::read(registry), numbered(2, QStringLiteral("run2-")));
    }
};

MISTPANE_TEST_MAIN(AddressHistoryTest)
#include "tst_addresshistory.moc"
