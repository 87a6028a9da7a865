// The bookmark exchange format: the shapes real exports have, a damaged file, a large and
// deep one, other encodings, and a written file read back to the same tree.
#include "bookmarks/BookmarkExchange.h"
#include "tests/BookmarkOutline.h"

#include <QStringEncoder>
#include <QTest>

namespace {

const QByteArray Head = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                        "<!-- This is an automatically generated file.\n     DO NOT EDIT! -->\n"
                        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                        "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n";

} // namespace

class BookmarkExchangeTest : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatExportsHold_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("outline");
        QTest::addColumn<int>("skipped");
        QTest::newRow("folders, links, a separator, attributes")
                << Head + "<DL><p>\n"
                          "    <DT><H3 ADD_DATE=\"1\" LAST_MODIFIED=\"2\" PERSONAL_TOOLBAR_FOLDER=\"true\">Bar</H3>\n"
                          "    <DL><p>\n"
                          "        <DT><A HREF=\"https://a.example/\" ADD_DATE=\"3\" ICON=\"data:image/png;base64,iV>BOR\">A &amp; B</A>\n"
                          "        <HR>\n"
                          "    </DL><p>\n"
                          "    <DT><A HREF=\"http://b.example/x?y=1&amp;z=2\">B</A>\n"
                          "</DL><p>\n"
                << QStringList{"F:Bar", "  L:A & B|https://a.example/", "  -", "L:B|http://b.example/x?y=1&z=2"} << 0;
        QTest::newRow("unclosed DT and P, lower case, unquoted, a description")
                << QByteArray("<dl><p><dt><h3>Work<dl><p><dt><a href=https://w.example/>Wiki</a>"
                              "<dd>what the team writes<dt><a href='file:///home/u/n.html'>Notes</a></dl><p>"
                              "<dt><a href=\"https://top.example/\">Top</a></dl>")
                << QStringList{"F:Work", "  L:Wiki|https://w.example/", "  L:Notes|file:///home/u/n.html",
                               "L:Top|https://top.example/"}
                << 0;
        QTest::newRow("addresses that are not kept")
                << Head + "<DL><p><DT><A HREF=\"javascript:alert(1)\">JS</A><DT><A HREF=\"place:sort=8\">Recent</A>"
                          "<DT><A HREF=\"ftp://f.example/\">FTP</A><DT><A HREF=\"https://ok.example/\">OK</A></DL>"
                << QStringList{"L:OK|https://ok.example/"} << 3;
        QTest::newRow("entities and white space in captions")
                << Head + "<DL><DT><H3>  a &lt;b&gt; &quot;c&quot; &#39;d&#39; &#x65E5;&#26412; &nbsp;&bogus;  </H3><DL></DL>"
                          "<DT><A HREF=\"https://e.example/?a=1&amp;b=2\">\n  two\n  lines </A></DL>"
                << QStringList{QString::fromUtf8("F:a <b> \"c\" 'd' 日本 &bogus;"), "L:two lines|https://e.example/?a=1&b=2"}
                << 0;
        QTest::newRow("an empty folder, a folder without its list, captions without text")
                << Head + "<DL><DT><H3>Empty</H3><DL><p></DL><p><DT><H3>No list</H3><DT><A HREF=\"https://x.example/\"></A>"
                          "<DT><A HREF=\"https://y.example/\">-</A></DL>"
                << QStringList{"F:Empty", "F:No list", "L:https://x.example/|https://x.example/",
                               "L:https://y.example/|https://y.example/"}
                << 0;
        QTest::newRow("damaged: cut short, stray ends, a lone <")
                << QByteArray("</DL></DL><DL><DT><H3>Kept</H3><DL><DT><A HREF=\"https://k.example/\">a < b</A>"
                              "<DT><A HREF=\"https://cut.example/\">Cut sh")
                << QStringList{"F:Kept", "  L:a < b|https://k.example/", "  L:Cut sh|https://cut.example/"} << 0;
        QTest::newRow("nothing of the format") << QByteArray("\x00\xff\xfe garbage <<<>>>", 17) << QStringList{} << 0;
    }
    void readsWhatExportsHold()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, outline);
        QFETCH(int, skipped);
        const BookmarkExchange::Imported imported = BookmarkExchange::read(file, QStringLiteral("インポート"));
        QCOMPARE(imported.folder->caption, QStringLiteral("インポート"));
        QCOMPARE(imported.folder->kind(), BookmarkItem::Kind::Folder);
        QCOMPARE(::outline(*imported.folder), outline);
        QCOMPARE(imported.skipped, skipped);
        QCOMPARE(imported.links + imported.folders + imported.separators, int(imported.folder->countDescendants()));
    }

    // The encoding the <META> declares, or a byte-order mark.
    void otherEncodings()
    {
        const QString body = QStringLiteral("<DL><DT><A HREF=\"https://j.example/\">日本語のページ</A></DL>");
        QStringEncoder shiftJis("Shift_JIS");
        QVERIFY(shiftJis.isValid());
        const QByteArray sjis = "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">"
                + QByteArray(shiftJis.encode(body));
        QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        const QByteArray bom = utf16.encode(body);
        for (const QByteArray &file : {sjis, bom})
            QCOMPARE(outline(*BookmarkExchange::read(file, QStringLiteral("I")).folder),
                     QStringList{QStringLiteral("L:日本語のページ|https://j.example/")});
    }

    // What is written reads back as the same tree, also 10,000 entries in deep folders
    // and captions that need escaping; folders deeper than the limit fold into the last.
    void aWrittenFileReadsBackTheSame()
    {
        BookmarkItem root;
        BookmarkItem *level = &root;
        for (int depth = 0; depth < 30; ++depth) {
            level = level->append(BookmarkItem::createFolder(QStringLiteral("Folder %1 <&\"'>").arg(depth)));
            for (int i = 0; i < 340; ++i) {
                if (i % 10 == 9)
                    level->append(BookmarkItem::createSeparator());
                else
                    level->append(BookmarkItem::createLink(QStringLiteral("Link %1.%2 & \"more\"\nline").arg(depth).arg(i),
                                                           QStringLiteral("https://e.example/%1?a=%2&b=\"q\"").arg(depth).arg(i)));
            }
        }
        root.append(BookmarkItem::createFolder(QStringLiteral("Empty")));
        QVERIFY(root.countDescendants() > 10000);
        const QByteArray file = BookmarkExchange::write(root);
        QVERIFY(file.startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>"));
        const BookmarkExchange::Imported back = BookmarkExchange::read(file, QString());
        QStringList expected = outline(root);
        for (QString &line : expected)
            line.replace(QLatin1Char('\n'), QLatin1Char(' ')); // a caption is one line
        QCOMPARE(outline(*back.folder), expected);
        // Written again, the file is the same to the byte.
        const QByteArray again = BookmarkExchange::write(*back.folder);
        QCOMPARE(BookmarkExchange::write(*BookmarkExchange::read(again, QString()).folder), again);

        QByteArray deep = "<DL>";
        for (int depth = 0; depth < BookmarkExchange::MaxDepth + 50; ++depth)
            deep += "<DT><H3>d</H3><DL>";
        deep += "<DT><A HREF=\"https://deep.example/\">Deep</A>";
        const BookmarkExchange::Imported folded = BookmarkExchange::read(deep, QString());
        QCOMPARE(folded.links, 1);
        qsizetype depth = 0;
        for (const BookmarkItem *item = folded.folder.get(); item->count() > 0; item = item->child(item->count() - 1))
            ++depth;
        QVERIFY2(depth <= BookmarkExchange::MaxDepth + 1, qPrintable(QString::number(depth)));
        // Written back without recursion, whatever the depth.
        QVERIFY(BookmarkExchange::write(*folded.folder).contains("https://deep.example/"));
    }
};

QTEST_APPLESS_MAIN(BookmarkExchangeTest)
#include "tst_bookmarkexchange.moc"
