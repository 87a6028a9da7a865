// What a typed text is taken for, and how search words are escaped.
#include "browsing/AddressRules.h"
#include "browsing/SearchEngines.h"
#include "platform/PageAddresses.h"

#include <QTest>

Q_DECLARE_METATYPE(AddressKind)

class AddressRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void browseTarget_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<AddressKind>("kind");
        QTest::addColumn<QString>("address"); // after SearchURLPrefix for search words
        QTest::addColumn<QString>("addressBar");

        const auto full = AddressKind::FullAddress;
        const auto bare = AddressKind::BareDomain;
        const auto words = AddressKind::SearchWords;
        QTest::newRow("bare domain") << "a.b" << bare << "http://a.b" << "http://a.b";
        QTest::newRow("full address in capitals")
                << "HTTPS://A.B/c?d=e&f" << full << "HTTPS://A.B/c?d=e&f" << "HTTPS://A.B/c?d=e&f";
        QTest::newRow("full address, mixed case scheme")
                << "hTTp://x.y" << full << "hTTp://x.y" << "hTTp://x.y";
        // Text that begins with the scheme and is a valid address with a host goes as typed,
        // never to the search engine (it may carry a password or name a local host).
        QTest::newRow("scheme without a dot") << "http://a" << full << "http://a" << "http://a";
        QTest::newRow("credentials")
                << "http://user:secret@127.0.0.1:8765/x" << full
                << "http://user:secret@127.0.0.1:8765/x" << "http://user:secret@127.0.0.1:8765/x";
        QTest::newRow("localhost with a port")
                << "http://localhost:8765/" << full << "http://localhost:8765/" << "http://localhost:8765/";
        QTest::newRow("IPv6 host") << "https://[::1]:8443/a" << full << "https://[::1]:8443/a"
                                   << "https://[::1]:8443/a";
        QTest::newRow("characters outside the pattern")
                << "http://a.b/x,y(1)@z" << full << "http://a.b/x,y(1)@z" << "http://a.b/x,y(1)@z";
        QTest::newRow("a fully encoded address of the bar")
                << "http://127.0.0.1:1/page?q=a%20b&t=%E6%97%A5" << full
                << "http://127.0.0.1:1/page?q=a%20b&t=%E6%97%A5" << "http://127.0.0.1:1/page?q=a%20b&t=%E6%97%A5";
        QTest::newRow("scheme and words") << "http://a b" << words << "http://a%20b" << "http://a b";
        QTest::newRow("scheme alone") << "http://" << words << "http://" << "http://";
        QTest::newRow("scheme, then a space") << "http:// a" << words << "http://%20a" << "http:// a";
        QTest::newRow("port without a dot") << "a:80" << words << "a:80" << "a:80";
        QTest::newRow("number") << "3.14" << bare << "http://3.14" << "http://3.14";
        QTest::newRow("leading dot") << ".a" << words << ".a" << ".a";
        QTest::newRow("trailing dot") << "a." << words << "a." << "a.";
        QTest::newRow("single letter") << "a" << words << "a" << "a";
        QTest::newRow("leading space") << " a.b" << words << "%20a.b" << " a.b";
        QTest::newRow("other scheme") << "ftp://a.b" << bare << "http://ftp://a.b"
                                      << "http://ftp://a.b";
        QTest::newRow("at sign") << "user@a.b" << words << "user@a.b" << "user@a.b";
        QTest::newRow("space inside") << "a.b c" << words << "a.b%20c" << "a.b c";
        QTest::newRow("plus") << "a+b" << words << "a+b" << "a+b";
        QTest::newRow("query characters") << "a&b=c" << words << "a&b=c" << "a&b=c";
        QTest::newRow("empty") << "" << words << "" << "";
        QTest::newRow("japanese") << "日本" << words << "%E6%97%A5%E6%9C%AC" << "日本";
        QTest::newRow("two words") << "abc def" << words << "abc%20def" << "abc def";
        QTest::newRow("local server") << "127.0.0.1:8080/page?title=x" << bare
                                      << "http://127.0.0.1:8080/page?title=x"
                                      << "http://127.0.0.1:8080/page?title=x";
        // A local host, typed without a scheme, is browsed, never sent to the search engine.
        QTest::newRow("localhost") << "localhost" << bare << "http://localhost" << "http://localhost";
        QTest::newRow("localhost, port") << "localhost:8072" << bare << "http://localhost:8072"
                                         << "http://localhost:8072";
        QTest::newRow("localhost, port, path") << "LocalHost:8072/slowpage" << bare
                                               << "http://LocalHost:8072/slowpage" << "http://LocalHost:8072/slowpage";
        QTest::newRow("IPv6 literal") << "[::1]:8072/x" << bare << "http://[::1]:8072/x" << "http://[::1]:8072/x";
        QTest::newRow("IPv6 literal alone") << "[fe80::1]" << bare << "http://[fe80::1]" << "http://[fe80::1]";
        QTest::newRow("IPv4, port") << "10.0.0.1:80" << bare << "http://10.0.0.1:80" << "http://10.0.0.1:80";
        QTest::newRow("brackets without an address") << "[abc]" << words << "%5Babc%5D" << "[abc]";
        QTest::newRow("localhost among words") << "localhost setup" << words << "localhost%20setup"
                                               << "localhost setup";
        QTest::newRow("a word that begins so") << "localhosts" << words << "localhosts" << "localhosts";
        QTest::newRow("localhost, a bad port") << "localhost:99999" << words << "localhost:99999"
                                               << "localhost:99999";
        QTest::newRow("full address with trailing space")
                << "http://a.b " << words << "http://a.b%20" << "http://a.b ";
        QTest::newRow("scheme and a dot only") << "http://.b" << bare << "http://http://.b"
                                               << "http://http://.b";
        QTest::newRow("scheme, then a dot at the end") << "http://a." << full << "http://a."
                                                       << "http://a.";
        QTest::newRow("every address character")
                << "aZ09_./~%:#?=&;-!+.x" << bare << "http://aZ09_./~%:#?=&;-!+.x"
                << "http://aZ09_./~%:#?=&;-!+.x";
        QTest::newRow("dollar sign") << "a$.b" << words << "a$.b" << "a$.b";
        QTest::newRow("non-ASCII letter in a domain") << "bücher.de" << words
                                                      << "b%C3%BCcher.de" << "bücher.de";
        QTest::newRow("multi-line") << "a.b\nc.d" << words << "a.b%0Ac.d" << "a.b\nc.d";
        // Matching without regard to case follows Unicode case folding, which joins the
        // long s to "s" and the Kelvin sign to "k" (found by fuzzing; kept as it is).
        QTest::newRow("long s") << "httpſ://a.ſ" << full << "httpſ://a.ſ" << "httpſ://a.ſ";
        QTest::newRow("Kelvin sign") << "\u212A.b" << bare << "http://\u212A.b"
                                     << "http://\u212A.b";
        // Much text is classified at once, without backtracking over it at every position.
        QTest::newRow("a megabyte of letters") << QString(1 << 20, u'a') << words
                                               << QString(1 << 20, u'a') << QString(1 << 20, u'a');
        QTest::newRow("a megabyte, dot last") << QString(1 << 20, u'a') + u'.' << words
                                              << QString(1 << 20, u'a') + u'.'
                                              << QString(1 << 20, u'a') + u'.';
    }

    void browseTarget()
    {
        QFETCH(QString, text);
        QFETCH(AddressKind, kind);
        QFETCH(QString, address);
        QFETCH(QString, addressBar);

        QCOMPARE(classifyAddress(text), kind);
        const BrowseTarget target = ::browseTarget(text);
        const QString expected = kind == AddressKind::SearchWords
                ? FixedAddresses::SearchURLPrefix + address
                : address;
        QCOMPARE(target.address, expected);
        QCOMPARE(target.addressBarText, addressBar);
    }

    // A pop-up without an address opens the link under the mouse, which the page chose: only
    // where the page could have gone itself.
    void popupTargetFromTheStatusText_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("addressBar");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("address");
        const QString bar = QStringLiteral("http://127.0.0.1:8072/page");
        QTest::newRow("a web link") << "" << "http://127.0.0.1:8072/next" << bar << true << "http://127.0.0.1:8072/next";
        QTest::newRow("https") << "" << "https://example.org/a?b#c" << bar << true << "https://example.org/a?b#c";
        QTest::newRow("no link: the tab loads nothing") << "" << "" << bar << true << "";
        QTest::newRow("the bar holds no full address") << "" << "http://127.0.0.1/next" << "words" << false << "http://127.0.0.1/next";
        QTest::newRow("its own address") << "http://127.0.0.1/own" << "file:///etc/passwd" << bar << true << "http://127.0.0.1/own";
        for (const char *status : {"file:///etc/passwd", "file:///home/u/Downloads/x.html",
                                   "chrome://inducebrowsercrashforrealz", "chrome://delayeduithreadhang",
                                   "devtools://devtools/bundled/inspector.html", "view-source:http://a.example/",
                                   "javascript:alert(1)", "data:text/html,<b>x</b>", "qrc:/x.html",
                                   "/etc/passwd", "http:///nohost", "about:blank"})
            QTest::newRow(status) << "" << status << bar << false << status;
    }

    void popupTargetFromTheStatusText()
    {
        QFETCH(QString, requested);
        QFETCH(QString, status);
        QFETCH(QString, addressBar);
        QFETCH(bool, open);
        QFETCH(QString, address);
        const PopupTarget target = popupTarget(requested, status, addressBar);
        QCOMPARE(target.open, open);
        QCOMPARE(target.address, address);
    }

    void engineInternalAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("internal");
        for (const char *debug : {"chrome://crash", "chrome://kill", "chrome://hang", "chrome://shorthang",
                                  "chrome://inducebrowsercrashforrealz", "chrome://gpucrash",
                                  "chrome://delayeduithreadhang", "chrome://memory-exhaust",
                                  "CHROME://CRASH/", "chrome://crash/cfg", "chrome://gpu",
                                  "chrome-error://chromewebdata/", "chrome-untrusted://x/",
                                  "devtools://devtools/", "about:crash", "about:hang",
                                  "view-source:chrome://crash", "view-source:about:crash"})
            QTest::newRow(debug) << debug << true;
        for (const char *page : {"http://127.0.0.1/chrome://crash", "https://chrome.example/",
                                 "file:///tmp/chrome/crash.html", "about:blank", "about:srcdoc",
                                 "view-source:http://127.0.0.1/", "data:text/plain,chrome://crash",
                                 "mailto:chrome@example.org"})
            QTest::newRow(page) << page << false;
    }

    void engineInternalAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, internal);
        QCOMPARE(PageAddresses::isEngineInternal(QUrl(address)), internal);
    }

    void aPasswordIsLeftOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("user and password") << "http://user:hunter2@127.0.0.1:8/x?y=1"
                                           << "http://user@127.0.0.1:8/x?y=1";
        QTest::newRow("password alone") << "https://:hunter2@a.b/" << "https://a.b/";
        QTest::newRow("user alone") << "http://user@a.b/" << "http://user@a.b/";
        QTest::newRow("no credentials") << "http://a.b/c d" << "http://a.b/c d";
        QTest::newRow("search words") << "user:hunter2@host" << "user:hunter2@host";
    }
    void aPasswordIsLeftOut()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(withoutPassword(text), kept);
    }

    // The search words and the start page travel encrypted; the query keys are as ever.
    void searchPrefixEndsInTheQueryKey()
    {
        QVERIFY(FixedAddresses::SearchURLPrefix.startsWith(QLatin1String("https://")));
        QVERIFY(FixedAddresses::DefaultStartURL.startsWith(QLatin1String("https://")));
        QVERIFY(FixedAddresses::SearchURLPrefix.endsWith(
                QLatin1String("/search?gcx=c&ix=c1&sourceid=chrome&ie=UTF-8&q=")));
        QCOMPARE(searchAddress(QString()), FixedAddresses::SearchURLPrefix);
    }

    void everyByteIsEscapedOrCopiedAsListed()
    {
        // 80 byte values pass: letters, digits and ! # $ & ' ( ) * + , - . / : ; = ? @
        const QByteArray passing = "!#$&'()*+,-./:;=?@";
        int copied = 0;
        for (int byte = 0; byte < 0x80; ++byte) {
            const QString text{QChar(byte)};
            const QByteArray escaped = escapeSearchWords(text);
            const bool alnum = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z')
                    || (byte >= 'a' && byte <= 'z');
            if (alnum || passing.contains(char(byte))) {
                QCOMPARE(escaped, QByteArray(1, char(byte)));
                ++copied;
            } else {
                QCOMPARE(escaped, QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0'))
                                          .toUpper().toLatin1());
            }
        }
        QCOMPARE(copied, 80);
        QCOMPARE(escapeSearchWords(QStringLiteral("%_~ \"<>[\\]^`{|}")),
                 QByteArray("%25%5F%7E%20%22%3C%3E%5B%5C%5D%5E%60%7B%7C%7D"));
        // Every byte of a character beyond ASCII is escaped, also of a surrogate pair.
        QCOMPARE(escapeSearchWords(QStringLiteral("é😀")), QByteArray("%C3%A9%F0%9F%98%80"));
    }

    // Whatever the engine, the words are escaped by the one rule and go where its "%s" is;
    // a "%" of the words is never taken for another place of them.
    void theWordsGoWhereTheEnginesPlaceIs_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("address");
        QTest::newRow("the default") << SearchEngines::defaultEngine() << "a b"
                                     << FixedAddresses::SearchURLPrefix + "a%20b";
        QTest::newRow("none given: the default") << QString() << "a b" << FixedAddresses::SearchURLPrefix + "a%20b";
        QTest::newRow("in the middle") << "https://s.example/?q=%s&lang=ja" << "日本"
                                       << "https://s.example/?q=%E6%97%A5%E6%9C%AC&lang=ja";
        QTest::newRow("twice") << "https://s.example/%s?q=%s" << "x" << "https://s.example/x?q=x";
        QTest::newRow("a %s among the words") << "https://s.example/?q=%s" << "%s 100%"
                                              << "https://s.example/?q=%25s%20100%25";
        QTest::newRow("no words") << "https://s.example/?q=%s" << "" << "https://s.example/?q=";
    }

    void theWordsGoWhereTheEnginesPlaceIs()
    {
        QFETCH(QString, engine);
        QFETCH(QString, words);
        QFETCH(QString, address);
        QCOMPARE(searchAddress(words, engine), address);
        QCOMPARE(::browseTarget(words.isEmpty() ? QStringLiteral("w") : words, engine).address,
                 searchAddress(words.isEmpty() ? QStringLiteral("w") : words, engine));
        // Addresses and bare domains never go to any engine.
        QCOMPARE(::browseTarget(QStringLiteral("example.com"), engine).address, QStringLiteral("http://example.com"));
    }

    void anEngineOfOnesOwnMustSearch_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("usable");
        for (const SearchEngine &known : SearchEngines::wellKnown())
            QTest::newRow(qPrintable(known.name)) << known.address << true;
        QTest::newRow("http, a port") << "http://127.0.0.1:8080/find?w=%s" << true;
        QTest::newRow("in the path") << "https://s.example/search/%s" << true;
        QTest::newRow("no place for the words") << "https://s.example/?q=" << false;
        QTest::newRow("another scheme") << "javascript:alert('%s')" << false;
        QTest::newRow("a file") << "file:///tmp/%s" << false;
        QTest::newRow("no host") << "https:///?q=%s" << false;
        QTest::newRow("no scheme") << "s.example/?q=%s" << false;
        QTest::newRow("a space in the host") << "https://s example/?q=%s" << false;
        QTest::newRow("empty") << "" << false;
    }

    void anEngineOfOnesOwnMustSearch()
    {
        QFETCH(QString, engine);
        QFETCH(bool, usable);
        QCOMPARE(SearchEngines::isUsable(engine), usable);
        QCOMPARE(SearchEngines::engineToUse(engine), usable ? engine : SearchEngines::defaultEngine());
    }
};

QTEST_APPLESS_MAIN(AddressRulesTest)
#include "tst_addressrules.moc"
