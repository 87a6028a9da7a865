// Sites whose certificate is wanting: the page says in Japanese what is wrong and names the
// host, offers a way on only where the engine allows one, and the choice holds for the host
// in this run only; the address bar marks such a page. On the real engine against an https
// server on 127.0.0.1 with a certificate made by openssl.
#include "app/MainUnit.h"
#include "browsing/CertificateErrorPage.h"
#include "browsing/CertificateErrors.h"
#include "browsing/TTabObject.h"
#include "platform/TRegistry.h"
#include "tests/HttpsServer.h"
#include "tests/TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace TestSupport;

// Tests the certificate rules first as plain calls, then through a real window. The first tests
// feed CertificateExceptions and the explaining functions with made-up addresses, fingerprints and
// dates, and need no page. The last two let a tab meet an HttpsServer and ask
// CertificateErrorPage::of(view), which gives null while nothing covers the tab. The server's
// count of requests shows whether a refused load got through all the same. The steps of the long
// window test build on each other: an exception granted midway stays in force for those after it.
class CertificatesTest : public QObject
{
    Q_OBJECT

private slots:
    void anExceptionHoldsForItsHostPortAndCertificateOnly()
    {
        // A single exception is stored, from an address with a capital letter and a path. The
        // cases then show what counts: letter case and path do not matter, while host, port and
        // certificate each do.
        CertificateExceptions exceptions;
        const QByteArray a(32, 'a'), b(32, 'b');
        exceptions.allow(QUrl(QStringLiteral("https://Bank.example:8443/x")), a);
        const struct
        {
            const char *url;
            QByteArray fingerprint;
            bool allowed;
        } cases[] = {
                {"https://bank.example:8443/other", a, true},
                {"https://BANK.example:8443/", a, true},
                {"https://bank.example:8443/", b, false},  // another certificate
                {"https://bank.example:9443/", a, false},  // another port
                {"https://bank.example/", a, false},       // 443
                {"https://other.example:8443/", a, false}, // another host
                {"https://bank.example:8443/", QByteArray(), false},
        };
        // QVERIFY2 leaves the test at the first case that differs and prints its address.
        for (const auto &c : cases)
            QVERIFY2(exceptions.allows(QUrl(QString::fromLatin1(c.url)), c.fingerprint) == c.allowed, c.url);
        // hasAny() is given no certificate, so host and port alone decide. An address without a
        // port means 443 for https, which is why an exception for 8443 does not answer for it.
        QVERIFY(exceptions.hasAny(QUrl(QStringLiteral("https://bank.example:8443/y"))));
        QVERIFY(!exceptions.hasAny(QUrl(QStringLiteral("https://bank.example:9443/"))));
        QVERIFY(!exceptions.hasAny(QUrl(QStringLiteral("https://bank.example/"))));
    }

    void kindsAndTheirWords_data()
    {
        QTest::addColumn<int>("engineType");
        QTest::addColumn<QDateTime>("effective");
        QTest::addColumn<QDateTime>("expiry");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("words");
        // The dates are reckoned from the present, so the rows do not age. Their distance of days
        // also outweighs the moment that passes before the test function takes its own time.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        using Kind = CertificateProblem::Kind;
        // One engine number stands for two kinds, and the dates tell them apart: here the expiry
        // lies three days back, in the next row the start lies two days ahead.
        QTest::newRow("expired") << -201 << now.addYears(-2) << now.addDays(-3) << int(Kind::Expired)
                                 << QStringLiteral("有効期限が切れています");
        QTest::newRow("not yet valid") << -201 << now.addDays(2) << now.addYears(1)
                                       << int(Kind::NotYetValid) << QStringLiteral("まだ有効ではありません");
        // Null dates cannot show which end of the period was missed, and the answer then falls to
        // Expired.
        QTest::newRow("date without dates") << -201 << QDateTime() << QDateTime() << int(Kind::Expired)
                                            << QStringLiteral("有効期限が切れています");
        // From here on the dates stay null: the engine's number alone must pick the kind.
        QTest::newRow("wrong host") << -200 << QDateTime() << QDateTime() << int(Kind::WrongHost)
                                    << QStringLiteral("別の名前のサイト");
        QTest::newRow("unknown issuer") << -202 << QDateTime() << QDateTime() << int(Kind::UnknownIssuer)
                                        << QStringLiteral("信頼できる発行元のものではありません");
        QTest::newRow("revoked") << -206 << QDateTime() << QDateTime() << int(Kind::Revoked)
                                 << QStringLiteral("取り消されています");
        // A number without a kind of its own ends in Other, whose text only says that the
        // certificate could not be confirmed.
        QTest::newRow("weak signature") << -208 << QDateTime() << QDateTime() << int(Kind::Other)
                                        << QStringLiteral("確かめられませんでした");
    }

    void kindsAndTheirWords()
    {
        QFETCH(int, engineType);
        QFETCH(QDateTime, effective);
        QFETCH(QDateTime, expiry);
        QFETCH(int, kind);
        QFETCH(QString, words);
        CertificateProblem problem;
        problem.kind = certificateProblemKind(engineType, effective, expiry, QDateTime::currentDateTimeUtc());
        QCOMPARE(int(problem.kind), kind);
        problem.host = QStringLiteral("bank.example");
        problem.effective = effective;
        problem.expiry = expiry;
        // The same problem is explained twice. The sentence that one cannot go on must be there
        // exactly when overridable is false, so both its absence and its presence are checked.
        for (bool overridable : {true, false}) {
            problem.overridable = overridable;
            const CertificateExplanation explanation = explainCertificateProblem(problem);
            QVERIFY(!explanation.heading.isEmpty());
            QVERIFY2(explanation.text.contains(words), qPrintable(explanation.text));
            QVERIFY(explanation.text.contains(QStringLiteral("bank.example")));
            QCOMPARE(explanation.text.contains(QStringLiteral("進むことはできません")), !overridable);
        }
    }

    void aSelfSignedSiteIsExplainedAndOpensOnlyWhenTheUserGoesOn()
    {
        // Made before the window and therefore destroyed after it, since locals go in reverse
        // order: the tab does not outlive the server it talks to.
        HttpsServer https;
        QVERIFY2(https.error().isEmpty(), qPrintable(https.error()));
        // An ordinary page comes first, so that the tab has an entry in its history for the back
        // button to return to.
        auto window = createWindow({server().url(QStringLiteral("/page?title=Before")).toString()});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, server().url(QStringLiteral("/page")).toString()));
        QVERIFY(!parts(window).addressBar()->isInsecure());

        browseByTyping(*window, https.url().toString());
        QTRY_VERIFY_WITH_TIMEOUT(CertificateErrorPage::of(view), 20000);
        CertificateErrorPage *page = CertificateErrorPage::of(view);
        QTRY_VERIFY(page->isVisible());
        // The error page is placed in the window's coordinates, so the view's corner is mapped
        // there before comparing. Equality means it covers the view exactly and leaves the tabs
        // and the address bar free.
        QCOMPARE(page->geometry(), QRect(view->mapTo(window.get(), QPoint(0, 0)), view->size()));
        QVERIFY2(page->textLabel()->text().contains(QStringLiteral("127.0.0.1")), qPrintable(page->textLabel()->text()));
        QVERIFY(page->textLabel()->text().contains(QStringLiteral("信頼できる発行元")));
        QVERIFY(page->proceedButton());
        // isVisibleTo() tells whether the button would show with its page, whatever the state of
        // the window around it.
        QTRY_VERIFY_WITH_TIMEOUT(page->backButton()->isVisibleTo(page), 10000); // a page to go back to
        QVERIFY(parts(window).addressBar()->isInsecure());
        // The connection was refused before any request was sent, so the site has learnt of no
        // address the user wanted.
        QCOMPARE(https.totalRequests(), 0);
        // The refused load stays refused: the page stays until the user acts.
        QVERIFY(pageHasAnswered(view->Browser()));
        // The pointer is compared, not just its presence, so a page taken down and put up anew
        // does not pass for one that stayed.
        QCOMPARE(CertificateErrorPage::of(view), page);
        // It is the tab's: another tab shows without it and unmarked, and back it is.
        pressKey(window.get(), Qt::Key_T, Qt::ControlModifier);
        QTRY_COMPARE(parts(window).tabStrip()->currentIndex(), 1);
        QTRY_VERIFY(!page->isVisible());
        QTRY_VERIFY(!parts(window).addressBar()->isInsecure());
        clickTab(parts(window).tabStrip(), 0);
        QTRY_VERIFY(page->isVisible());
        QCOMPARE(page->geometry(), QRect(view->mapTo(window.get(), QPoint(0, 0)), view->size()));
        QTRY_VERIFY(parts(window).addressBar()->isInsecure());

        // Back: the page before, no longer marked.
        click(page->backButton());
        QVERIFY(waitForLoad(view, server().url(QStringLiteral("/page?title=Before")).toString()));
        QCOMPARE(view->title(), QStringLiteral("Before"));
        // From here the page is asked for afresh each time, and the pointer kept above is no
        // longer used, since the error page goes away with the step back.
        QTRY_VERIFY(!CertificateErrorPage::of(view));
        QTRY_VERIFY(!parts(window).addressBar()->isInsecure());

        // Again, and on: the site's page, still marked.
        browseByTyping(*window, https.url().toString());
        // Going back granted nothing: the same address brings the question up again.
        QTRY_VERIFY_WITH_TIMEOUT(CertificateErrorPage::of(view), 20000);
        QTRY_VERIFY(CertificateErrorPage::of(view)->isVisible());
        click(CertificateErrorPage::of(view)->proceedButton());
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Secure page"), 20000);
        QTRY_VERIFY(!CertificateErrorPage::of(view));
        // This server has also seen the visits that were refused, so a count of 1 leaves no room
        // for a request from them.
        QCOMPARE(https.requestCount(), 1);
        // Going on removes the error page but not the mark, as the certificate is no better than
        // before.
        QTRY_VERIFY(parts(window).addressBar()->isInsecure());
        QCOMPARE(parts(window).addressBar()->currentText(), https.url().toString());

        // The host stays allowed in this run: another page of it opens without a question.
        // (Loaded, not typed: the bar would complete the typing from its history.)
        view->Load(https.url(QStringLiteral("/other")).toString());
        QVERIFY(waitForLoad(view, https.url(QStringLiteral("/other")).toString()));
        QCOMPARE(view->title(), QStringLiteral("Secure page"));
        QVERIFY(!CertificateErrorPage::of(view));

        // The same host with another port and certificate is another site: asked again.
        HttpsServer other;
        QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
        view->Load(other.url().toString());
        QTRY_VERIFY_WITH_TIMEOUT(CertificateErrorPage::of(view), 20000);
        // The exception granted for the first server must not let a request through to this one.
        QCOMPARE(other.totalRequests(), 0);
        click(CertificateErrorPage::of(view)->backButton());
        QTRY_VERIFY_WITH_TIMEOUT(!CertificateErrorPage::of(view), 20000);

        // A safe page: no mark.
        browseByTyping(*window, server().url(QStringLiteral("/page?title=After")).toString());
        // The title differs from that of the first page, so the wait cannot be met by a page
        // loaded earlier.
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("After"), 20000);
        QTRY_VERIFY(!parts(window).addressBar()->isInsecure());
    }

    void aPictureFromASiteWithABadCertificateDoesNotCoverThePage()
    {
        HttpsServer https;
        QVERIFY2(https.error().isEmpty(), qPrintable(https.error()));
        auto window = createWindow({server().url(QStringLiteral("/page?title=Host")).toString()});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, server().url(QStringLiteral("/page")).toString()));
        // The document is given as a string under the ordinary server's address. The picture is
        // the only thing asked of the https server, so a certificate error here can come from
        // nothing but a part of the page.
        view->setHtml(QStringLiteral("<title>Pictures</title><img src=\"%1\">").arg(https.url(QStringLiteral("/picture.png")).toString()),
                      server().url(QStringLiteral("/pictures")));
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Pictures"), 20000);
        // The picture's load has ended (refused) and all it caused has been handled.
        QTRY_VERIFY_WITH_TIMEOUT(runScript(view->Browser(), QStringLiteral("document.images[0].complete")).toBool(), 20000);
        // That something does not appear cannot be waited for: a QTRY check would pass at its
        // first look. The queue is emptied first, so a late error page would already be there.
        QVERIFY(queuedCallsHaveRun());
        QVERIFY(!CertificateErrorPage::of(view));
        QVERIFY(!parts(window).addressBar()->isInsecure());
        QCOMPARE(https.totalRequests(), 0);
    }
};

MISTPANE_TEST_MAIN(CertificatesTest)
#include "tst_certificates.moc"
