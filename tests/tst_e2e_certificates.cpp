// The real program meets a site with a self-signed certificate on 127.0.0.1: it explains in
// Japanese what is wrong and names the host, goes on to the site only when the user clicks
// the way on, marks the address bar meanwhile, and asks again after a restart.
#include "tests/HttpsServer.h"
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QTest>

using namespace TestSupport;
using E2E::named;

namespace {

auto containing(const QString &part)
{
    return [part](const QString &name) { return name.contains(part); };
}

const QString WayOn = QStringLiteral("このサイトに進む（安全ではありません）");

} // namespace

class EndToEndCertificatesTest : public QObject
{
    Q_OBJECT

private slots:
    void aSelfSignedSiteIsExplainedAndOpensOnlyWhenTheUserGoesOn()
    {
        HttpsServer https;
        QVERIFY2(https.error().isEmpty(), qPrintable(https.error()));
        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        int requests = 0; // of the page, once the user went on (the engine asks for its icon too)
        for (int run = 1; run <= 2; ++run) {
            E2E::Program program(desktop, {https.url().toString()});
            const E2E::Accessible app = desktop.application(program.pid());
            QVERIFY2(!app.isNull(), qPrintable(program.output()));
            const E2E::Accessible text = desktop.waitFor(app, QStringLiteral("label"),
                                                         containing(QStringLiteral("127.0.0.1")));
            QVERIFY2(!text.isNull(), qPrintable(desktop.describe(app)));
            QVERIFY(desktop.name(text).contains(QStringLiteral("信頼できる発行元")));
            QVERIFY(!desktop.find(app, QStringLiteral("label"),
                                  named(QStringLiteral("このサイトへの接続は安全ではありません"))).isNull());
            const E2E::Accessible marker = desktop.find(app, QStringLiteral("push button"),
                                                        named(QStringLiteral("保護されていません")));
            QVERIFY2(!marker.isNull(), qPrintable(desktop.describe(app)));
            QCOMPARE(https.requestCount(), requests);

            const E2E::Accessible wayOn = desktop.find(app, QStringLiteral("push button"), named(WayOn));
            QVERIFY(!wayOn.isNull());
            QTRY_VERIFY_WITH_TIMEOUT(desktop.isShowing(wayOn), 20000);
            QVERIFY(desktop.click(desktop.extents(wayOn).center()));
            QVERIFY2(!desktop.waitFor(app, QStringLiteral("page tab"), named(QStringLiteral("Secure page..."))).isNull(),
                     qPrintable(desktop.describe(app)));
            QVERIFY(https.requestCount() > requests);
            requests = https.requestCount();
            QTRY_VERIFY_WITH_TIMEOUT(desktop.find(app, QStringLiteral("push button"), named(WayOn)).isNull(), 20000);
            // Still marked: the site is shown in spite of its certificate.
            QVERIFY(!desktop.find(app, QStringLiteral("push button"), named(QStringLiteral("保護されていません"))).isNull());

            // Closed; the next start asks again.
            for (quint32 window : desktop.windowsOf(program.pid()))
                QVERIFY(desktop.requestClose(window));
            QVERIFY2(program.waitForExit(60000), qPrintable(program.diagnosis()));
            QCOMPARE(program.exitCode(), 0);
        }
    }
};

MISTPANE_TEST_MAIN(EndToEndCertificatesTest)
#include "tst_e2e_certificates.moc"
