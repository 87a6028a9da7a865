// The start address after the command line's last argument.
#include "app/CommandLine.h"
#include "app/KeyTable.h"
#include "platform/Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSet>
#include <QTest>

// Checks how the arguments become a start address, which replies help and version give, and that
// the built program prints them without a display. The address rows work on real files in a
// temporary folder, which is filled once and made the current folder for the whole run. The reply
// rows call commandLineReply() directly, with the program's name as first argument, while the
// address rows leave that name out. The last test runs the binary in an environment of its own and
// reads what it prints.
class CommandLineTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // The folder to return to at the end, so that the process no longer stands in the temporary
    // folder when m_folder removes it.
    QString m_previous;

    // Makes an empty file, as the rows depend on a file's name and existence and not on its
    // content. A failed QVERIFY leaves only this helper, but the failure still counts for the test
    // that called it.
    void touch(const QString &name)
    {
        QFile file(m_folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // The text and xhtml files exist as well, so when their rows fall back to the start page
        // the extension is the reason and not a missing file.
        for (const char *name : {"page.html", "old.htm", "UPPER.HTML", "notes.txt", "page.xhtml",
                                 "odd\"name.html", "two words.html"})
            touch(QString::fromUtf8(name));
        // A folder with a fitting extension shows that the name alone is not enough: it must be a
        // file.
        QVERIFY(QDir(m_folder.path()).mkdir(QStringLiteral("folder.html")));
        m_previous = QDir::currentPath();
        // The rows with relative names depend on this, since such names are looked up in the
        // current folder.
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

        // A marker that no row passes as an argument: getting it back means that the argument was
        // turned down.
        const QString start = QStringLiteral("START");
        QTest::newRow("no arguments") << QStringList() << start;
        QTest::newRow("web address") << QStringList{"http://a.b/c"} << "http://a.b/c";
        QTest::newRow("secure web address") << QStringList{"https://a.b/"} << "https://a.b/";
        QTest::newRow("begins with http") << QStringList{"httpish"} << "httpish";
        QTest::newRow("scheme in capitals is a file name") << QStringList{"HTTP://A.B/"} << start;
        // When the last argument is no good, the one before it does not step in, even though it
        // would have passed alone.
        QTest::newRow("only the last argument counts")
                << QStringList{"http://first.b/", "missing.html"} << start;
        QTest::newRow("earlier arguments ignored")
                << QStringList{"missing.html", "page.html"} << "@/page.html";
        QTest::newRow("relative html file") << QStringList{"page.html"} << "@/page.html";
        QTest::newRow("htm file") << QStringList{"old.htm"} << "@/old.htm";
        QTest::newRow("extension in capitals") << QStringList{"UPPER.HTML"} << "@/UPPER.HTML";
        // The quotes belong to the argument itself here, and it is the code under test that has to
        // take them off.
        QTest::newRow("quoted name") << QStringList{"\"page.html\""} << "@/page.html";
        QTest::newRow("quoted name with a space")
                << QStringList{"\"two words.html\""} << "@/two words.html";
        // The argument reads "odd""name.html" with its outer quotes. These go, the doubled quote
        // becomes one, and odd"name.html is a file made at the start.
        QTest::newRow("doubled quote inside quotes")
                << QStringList{"\"odd\"\"name.html\""} << "@/odd\"name.html";
        QTest::newRow("missing file") << QStringList{"missing.html"} << start;
        QTest::newRow("text file") << QStringList{"notes.txt"} << start;
        QTest::newRow("xhtml file") << QStringList{"page.xhtml"} << start;
        QTest::newRow("folder with an html name") << QStringList{"folder.html"} << start;
        QTest::newRow("absolute path") << QStringList{"@/old.htm"} << "@/old.htm";
        // With the folder /tmp/x both strings become //tmp/x/page.html: the second leading
        // separator must survive.
        QTest::newRow("path with two leading separators")
                << QStringList{"/@/page.html"} << "/@/page.html";
        QTest::newRow("drive-letter path of another system")
                << QStringList{"C:\\web\\page.htm"} << start;
        // Not the same as no arguments: the list has one entry, and that entry is empty.
        QTest::newRow("empty argument") << QStringList{""} << start;
        QTest::newRow("file address of an html file") << QStringList{"file://@/page.html"} << "@/page.html";
        QTest::newRow("file address with an escaped space")
                << QStringList{"file://@/two%20words.html"} << "@/two words.html";
        QTest::newRow("file address of a text file") << QStringList{"file://@/notes.txt"} << start;
        QTest::newRow("file address of a missing file") << QStringList{"file://@/missing.html"} << start;
        QTest::newRow("file address of another host") << QStringList{"file://host/page.html"} << start;
    }

    void startAddress()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        // Taken from the system and not from m_folder, because the two can differ in spelling
        // where the temporary folder is reached through a symbolic link.
        const QString folder = QDir::currentPath();
        for (QString &argument : arguments)
            argument.replace(QStringLiteral("@"), folder);
        expected.replace(QStringLiteral("@"), folder);
        QCOMPARE(startAddressFromCommandLine(arguments, QStringLiteral("START")), expected);
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("replyStart"); // empty: no reply, the browser starts
        QTest::newRow("help") << QStringList{"mistpane", "--help"} << "Usage: mistpane";
        QTest::newRow("short help") << QStringList{"mistpane", "-h"} << "Usage: mistpane";
        QTest::newRow("help with Qt's options") << QStringList{"mistpane", "--help-all"} << "Usage: mistpane";
        QTest::newRow("help after an address") << QStringList{"mistpane", "http://a.b/", "--help"} << "Usage: mistpane";
        QTest::newRow("version") << QStringList{"mistpane", "--version"} << "Mistpane 2.2.0.32";
        QTest::newRow("short version") << QStringList{"mistpane", "-v"} << "Mistpane 2.2.0.32";
        QTest::newRow("an address") << QStringList{"mistpane", "http://a.b/"} << "";
        // An option that is not the browser's own gets no reply and no complaint, so the start
        // goes ahead.
        QTest::newRow("an option of the engine") << QStringList{"mistpane", "--no-sandbox", "page.html"} << "";
        QTest::newRow("nothing") << QStringList{"mistpane"} << "";
    }

    void helpAndVersion()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, replyStart);
        const std::optional<QString> reply = commandLineReply(arguments, QLatin1String(MistpaneVersion));
        // No reply and an empty reply are different things: a row without text demands that the
        // optional holds nothing.
        QCOMPARE(reply.has_value(), !replyStart.isEmpty());
        if (reply)
            QVERIFY2(reply->startsWith(replyStart), qPrintable(*reply));
    }

    void helpListsEveryKey()
    {
        const QString help = commandLineReply({QStringLiteral("mistpane"), QStringLiteral("--help")},
                                              QLatin1String(MistpaneVersion), keyTableHelp())
                                     .value_or(QString());
        // Walks the key table itself, so a command added there is checked here without a change to
        // this test.
        for (const KeyCommand &entry : keyTable()) {
            // The space after the keys keeps a longer name from standing in for a shorter one:
            // "Ctrl+T " is not found in "Ctrl+Tab".
            QVERIFY2(help.contains(keysOf(entry.command) + QLatin1Char(' ')), commandName(entry.command));
            QVERIFY2(help.contains(entry.description), commandName(entry.command));
        }
        // A fixed entry, because the loop above would also pass with an empty table.
        QVERIFY(help.contains(QLatin1String("Ctrl+Shift+T")));
    }

    void helpAndVersionNeedNoDisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        // The first text must open the output, the others may stand anywhere in it.
        QTest::newRow("help") << "--help" << "" << QStringList{"使い方: mistpane", "キー:", "Ctrl+T", "新しいタブ", "--lang"};
        QTest::newRow("help in English") << "--help" << "en_US" << QStringList{"Usage: mistpane", "Keys:", "Ctrl+T", "New Tab", "--lang"};
        QTest::newRow("version") << "--version" << "" << QStringList{"Mistpane 2.2.0.32"};
    }

    void helpAndVersionNeedNoDisplay()
    {
        QFETCH(QString, option);
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With no display named and the xcb platform demanded, a program that built its GUI
        // application could not start. An exit code of 0 therefore shows that the reply came
        // before that.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // This folder does not exist, and the last check wants it still missing after the run.
        environment.insert(QStringLiteral("HOME"), m_folder.filePath(QStringLiteral("nohome")));
        // The row's language, not the machine's.
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            environment.remove(QLatin1String(name));
        if (!language.isEmpty())
            environment.insert(QStringLiteral("LANGUAGE"), language);
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(MISTPANE_BINARY), {option});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
        QVERIFY2(output.startsWith(expected.constFirst()), qPrintable(output));
        for (const QString &part : std::as_const(expected))
            QVERIFY2(output.contains(part), qPrintable(part + QStringLiteral(" in:\n") + output));
        if (option == QLatin1String("--help") && language.isEmpty()) {
            // Every line Japanese where ours is (none of Qt's English), and the keys'
            // descriptions in one column on a terminal, where a Japanese character takes two.
            QVERIFY2(!output.contains(QLatin1String("Displays")), qPrintable(output));
            const QStringList lines = output.mid(output.indexOf(QStringLiteral("キー:"))).split(QLatin1Char('\n'));
            QSet<int> columns;
            for (const QString &line : lines.mid(1)) {
                if (line.isEmpty())
                    continue;
                // The search starts at the third character, so that two spaces of indentation are
                // not taken for the gap between keys and description.
                const qsizetype gap = line.indexOf(QLatin1String("  "), 2);
                QVERIFY2(gap > 0, qPrintable(line));
                const qsizetype description = line.indexOf(QRegularExpression(QStringLiteral("\\S")), gap);
                int width = 0;
                // Characters from U+2E80 on count as two columns: six Latin letters and two kanji
                // before the description make 6 + 4 = 10.
                for (const QChar c : line.left(description))
                    width += c.unicode() >= 0x2E80 ? 2 : 1;
                columns.insert(width);
            }
            // Equal widths fall together in the set, so a size of 1 means one common column. No
            // lines at all would give 0 and fail too.
            QCOMPARE(columns.size(), 1);
        }
        if (!language.isEmpty()) {
            // Covers Japanese punctuation, both kana and the common kanji, so a single text left
            // untranslated shows up.
            static const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}]"));
            QVERIFY2(!output.contains(japanese), qPrintable(output));
        }
        // Nothing of the browser's was made.
        QVERIFY(!QFileInfo::exists(m_folder.filePath(QStringLiteral("nohome"))));
    }
};

// Runs without an application object: nothing here needs an event loop, as QProcess is waited for
// with its blocking call.
QTEST_APPLESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
