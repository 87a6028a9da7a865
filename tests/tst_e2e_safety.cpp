// The real program on an X display, as an attacker and an unlucky user meet it: a signal
// while a page's alert is open ends it cleanly with everything saved, and a link to
// another program's scheme opens that program only after the user said yes to a question
// (a script going there alone opens nothing).
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <csignal>

using namespace TestSupport;

class EndToEndSafetyTest : public QObject
{
    Q_OBJECT

private slots:
    void aSignalWhileAnAlertIsOpenEndsCleanly()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        const QString page = server().url(QStringLiteral("/dialog?kind=alert")).toString();
        E2E::Program program(desktop, {page});
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY2(!app.isNull(), qPrintable(program.output()));
        // The page's alert, a box of the program's own loop.
        QVERIFY2(!desktop.waitFor(app, QStringLiteral("alert message")).isNull(), qPrintable(desktop.describe(app)));
        QCOMPARE(::kill(pid_t(program.pid()), SIGTERM), 0);
        QVERIFY2(program.waitForExit(60000), qPrintable(program.diagnosis()));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QJsonObject store = QJsonDocument::fromJson(E2E::readFile(desktop.storePath())).object();
        for (const char *name : {"WindowLeft", "WindowTop", "WindowWidth", "WindowHeight", "SukeLevel"})
            QVERIFY2(store.contains(QStringLiteral("Software/Tessaloft/Mistpane/") + QLatin1String(name)), name);
        QCOMPARE(store.value(QStringLiteral("Software/Tessaloft/Mistpane/History/count")), QJsonValue(-1));
    }

    void aLinkToAnotherProgramOpensItOnlyWhenTheUserSaysSo()
    {
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        // The desktop's own tools, standing in: xdg-mime names the program for the scheme,
        // xdg-open (which Qt runs to open an address) notes what it was given.
        const QString bin = desktop.home() + QStringLiteral("/bin");
        const QString opened = desktop.home() + QStringLiteral("/opened.txt");
        QVERIFY(E2E::writeFile(bin + QStringLiteral("/xdg-open"),
                          "#!/bin/sh\necho \"$@\" >> '" + opened.toUtf8() + "'\n", true));
        QVERIFY(E2E::writeFile(bin + QStringLiteral("/xdg-mime"), "#!/bin/sh\necho fakemail.desktop\n", true));
        QVERIFY(E2E::writeFile(desktop.home() + QStringLiteral("/data/applications/fakemail.desktop"),
                          "[Desktop Entry]\nType=Application\nName=Fake Mail\nName[ja]=偽メール\n"
                          "Exec=true %u\n"));
        // A link over the whole page, and a script that goes to the scheme by itself.
        const QString page = desktop.home() + QStringLiteral("/links.html");
        QVERIFY(E2E::writeFile(page, "<!DOCTYPE html><title>Links</title>"
                                "<a href=\"customscheme:payload\" style=\"position:fixed;"
                                "inset:0\">link</a><script>setTimeout(() => "
                                "{ location.href = 'customscheme:byscript';"
                                " setTimeout(() => { document.title = 'Tried'; }, 0); }, 200)</script>"));
        QProcessEnvironment path;
        path.insert(QStringLiteral("PATH"), bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
        E2E::Program program(desktop, {page}, path);
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY2(!app.isNull(), qPrintable(program.output()));
        // The script's own try asks nothing and opens nothing (the page titles itself after
        // the try, and a question would be up before the tab shows a new title).
        QVERIFY(!desktop.waitFor(app, QStringLiteral("page tab"), [](const QString &name) {
                            return name.startsWith(QLatin1String("Tried"));
                        }).isNull());
        QVERIFY(desktop.find(app, QStringLiteral("alert message")).isNull());
        const E2E::Accessible view = desktop.waitFor(app, QStringLiteral("layered pane"));
        QVERIFY(!view.isNull());
        QVERIFY(!QFile::exists(opened));

        // A click asks first, naming the scheme and the program; Enter is No.
        QVERIFY(desktop.click(desktop.extents(view).center()));
        E2E::Accessible question = desktop.waitFor(app, QStringLiteral("alert message"));
        QVERIFY2(!question.isNull(), qPrintable(desktop.describe(app)));
        const QString asked = desktop.describe(question);
        QVERIFY2(asked.contains(QStringLiteral("customscheme:")) && asked.contains(QStringLiteral("偽メール")),
                 qPrintable(asked));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(desktop.find(app, QStringLiteral("alert message")).isNull(), 20000);
        // (Whether No opened it after all is told at the end: the file holds one line.)

        // Yes opens it with the desktop's program.
        QVERIFY(desktop.click(desktop.extents(view).center()));
        question = desktop.waitFor(app, QStringLiteral("alert message"));
        QVERIFY(!question.isNull());
        QVERIFY(desktop.key(QStringLiteral("alt+y")));
        QTRY_COMPARE_WITH_TIMEOUT(E2E::readFile(opened), QByteArray("customscheme:payload\n"), 20000);
        QCOMPARE(::kill(pid_t(program.pid()), SIGTERM), 0);
        QVERIFY2(program.waitForExit(60000), qPrintable(program.diagnosis()));
        QCOMPARE(E2E::readFile(opened), QByteArray("customscheme:payload\n")); // once: Yes's
    }
};

MISTPANE_TEST_MAIN(EndToEndSafetyTest)
#include "tst_e2e_safety.moc"
