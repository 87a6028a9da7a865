// The start address after the command line's last argument.
#include "app/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class CommandLineTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_previous;

    void touch(const QString &name)
    {
        QFile file(m_folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        for (const char *name : {"page.html", "old.htm", "UPPER.HTML", "notes.txt", "page.xhtml",
                                 "odd\"name.html", "two words.html"})
            touch(QString::fromUtf8(name));
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("folder.html")));
        m_previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_folder.path()));
    }

    void cleanupTestCase()
    {
        QDir::setCurrent(m_previous);
    }

    void startAddress_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected"); // "@/" stands for the current folder

        const QString start = QStringLiteral("START");
        QTest::newRow("no arguments") << QStringList() << start;
        QTest::newRow("web address") << QStringList{"http://a.b/c"} << "http://a.b/c";
        QTest::newRow("secure web address") << QStringList{"https://a.b/"} << "https://a.b/";
        QTest::newRow("begins with http") << QStringList{"httpish"} << "httpish";
        QTest::newRow("scheme in capitals is a file name") << QStringList{"HTTP://A.B/"} << start;
        QTest::newRow("only the last argument counts")
                << QStringList{"http://first.b/", "missing.html"} << start;
        QTest::newRow("earlier arguments ignored")
                << QStringList{"missing.html", "page.html"} << "@/page.html";
        QTest::newRow("relative html file") << QStringList{"page.html"} << "@/page.html";
        QTest::newRow("htm file") << QStringList{"old.htm"} << "@/old.htm";
        QTest::newRow("extension in capitals") << QStringList{"UPPER.HTML"} << "@/UPPER.HTML";
        QTest::newRow("quoted name") << QStringList{"\"page.html\""} << "@/page.html";
        QTest::newRow("quoted name with a space")
                << QStringList{"\"two words.html\""} << "@/two words.html";
        QTest::newRow("doubled quote inside quotes")
                << QStringList{"\"odd\"\"name.html\""} << "@/odd\"name.html";
        QTest::newRow("missing file") << QStringList{"missing.html"} << start;
        QTest::newRow("text file") << QStringList{"notes.txt"} << start;
        QTest::newRow("xhtml file") << QStringList{"page.xhtml"} << start;
        QTest::newRow("folder with an html name") << QStringList{"folder.html"} << start;
        QTest::newRow("absolute path") << QStringList{"@/old.htm"} << "@/old.htm";
        QTest::newRow("path with two leading separators")
                << QStringList{"/@/page.html"} << "/@/page.html";
        QTest::newRow("drive-letter path of another system")
                << QStringList{"C:\\web\\page.htm"} << start;
        QTest::newRow("empty argument") << QStringList{""} << start;
    }

    void startAddress()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const QString folder = QDir::currentPath();
        for (QString &argument : arguments)
            argument.replace(QStringLiteral("@"), folder);
        expected.replace(QStringLiteral("@"), folder);
        QCOMPARE(startAddressFromCommandLine(arguments, QStringLiteral("START")), expected);
    }
};

QTEST_APPLESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
