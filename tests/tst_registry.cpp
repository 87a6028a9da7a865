// The per-user settings store: types are kept, missing values read as a registry reads them.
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

class RegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearSettings(); }

    void missingKeyAndValues()
    {
        TRegistry registry;
        QVERIFY(!registry.openKeyReadOnly(QStringLiteral("Software/Nobody")));
        QCOMPARE(registry.readInteger(QStringLiteral("n")), std::nullopt);
        QCOMPARE(registry.readString(QStringLiteral("s")), QString());
        QVERIFY(!registry.writeString(QStringLiteral("s"), QStringLiteral("x")));
    }

    void valuesKeepTheirTypeAcrossInstances()
    {
        {
            TRegistry registry;
            QVERIFY(registry.openKey(QStringLiteral("Software/Test"), true));
            QVERIFY(registry.writeInteger(QStringLiteral("Number"), -7));
            QVERIFY(registry.writeString(QStringLiteral("Digits"), QStringLiteral("42")));
            QVERIFY(registry.writeString(QStringLiteral("Empty"), QString()));
            QVERIFY(registry.writeString(QStringLiteral("Text"), QStringLiteral("日本 http://a.b/")));
            QVERIFY(registry.closeKey());
        }
        TRegistry registry;
        QVERIFY(registry.openKeyReadOnly(QStringLiteral("\\Software\\Test")));
        QCOMPARE(registry.readInteger(QStringLiteral("Number")), -7);
        QCOMPARE(registry.readString(QStringLiteral("Text")), QStringLiteral("日本 http://a.b/"));
        QCOMPARE(registry.readString(QStringLiteral("Empty")), QString());
        QVERIFY(registry.valueExists(QStringLiteral("Empty")));
        // An integer is not text and text is not an integer, whatever it looks like.
        QCOMPARE(registry.readString(QStringLiteral("Number")), std::nullopt);
        QCOMPARE(registry.readInteger(QStringLiteral("Digits")), std::nullopt);
        // Read-only: nothing is written.
        QVERIFY(!registry.writeInteger(QStringLiteral("Number"), 1));
        QCOMPARE(registry.readInteger(QStringLiteral("Number")), -7);
    }

    void storedFileHoldsNumbersAndTexts()
    {
        TRegistry registry;
        registry.openKey(QStringLiteral("Software/Test/Sub"), true);
        registry.writeInteger(QStringLiteral("count"), 99);
        registry.writeString(QStringLiteral("0"), QStringLiteral("a.b"));
        QVERIFY(registry.closeKey());

        QFile file(TRegistry::storageLocation());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
        QVERIFY(stored.value(QStringLiteral("Software/Test/Sub/count")).isDouble());
        QCOMPARE(stored.value(QStringLiteral("Software/Test/Sub/0")).toString(),
                 QStringLiteral("a.b"));
    }

    void valueOfAnotherJsonTypeIsUnreadable()
    {
        QFile file(TRegistry::storageLocation());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"Software/T/Flag": true, "Software/T/Big": 5000000000, "Software/T/Half": 1.5})");
        file.close();
        TRegistry registry;
        QVERIFY(registry.openKeyReadOnly(QStringLiteral("Software/T")));
        for (const char *name : {"Flag", "Big", "Half"}) {
            QCOMPARE(registry.readInteger(QLatin1String(name)), std::nullopt);
            QCOMPARE(registry.readString(QLatin1String(name)), std::nullopt);
        }
    }

    void unreadableStoreIsKeptAsideAndReplaced()
    {
        const QString location = TRegistry::storageLocation();
        QFile file(location);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{ not json");
        file.close();
        {
            TRegistry registry;
            QVERIFY(!registry.openKeyReadOnly(QStringLiteral("Software/T")));
            QVERIFY(registry.openKey(QStringLiteral("Software/T"), true));
            QVERIFY(registry.writeInteger(QStringLiteral("n"), 3));
            QVERIFY(registry.closeKey());
        }
        TRegistry registry;
        registry.openKeyReadOnly(QStringLiteral("Software/T"));
        QCOMPARE(registry.readInteger(QStringLiteral("n")), 3);
        const QFileInfo info(location);
        const QStringList aside = info.dir().entryList({info.fileName() + QStringLiteral(".unreadable-*")});
        QCOMPARE(aside.size(), 1);
        QFile kept(info.dir().filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("{ not json"));
    }
};

MISTPANE_TEST_MAIN(RegistryTest)
#include "tst_registry.moc"
