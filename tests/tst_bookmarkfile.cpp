// Reading and writing the bookmark file.
#include "bookmarks/BookmarkFile.h"
#include "tests/BookmarkOutline.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;
using BookmarkFile::ReadStatus;

// Exercises the bookmark reader and writer from outside, on sets built in memory and on documents
// given as bytes. A set goes through write to bytes, and read turns bytes into a result with a
// root item, a status, messages and an error text. Trees are compared as lists of strings made by
// outline, and written documents byte for byte. Table-driven tests take their rows from the
// function of the same name ending in _data, and the metatype declared here lets ReadStatus be a
// column there. File access through readFile and save is tested last, in a temporary folder.
Q_DECLARE_METATYPE(BookmarkFile::ReadStatus)

class BookmarkFileTest : public QObject
{
    Q_OBJECT

    static QByteArray nested(const char *open, const char *close, int depth, const char *inner)
    {
        // Repeats the opening tag, places the inner text once, then repeats the closing tag. With
        // "<x>", "</x>" and depth 2 the result is <root><x><x>inner</x></x></root>, so the outer
        // root is not part of the depth.
        QByteArray document = "<root>";
        for (int i = 0; i < depth; ++i)
            document += open;
        document += inner;
        for (int i = 0; i < depth; ++i)
            document += close;
        return document + "</root>";
    }

private slots:
    void writesTheDocumentLayoutExactly()
    {
        // The comparison is on bytes, so the declaration, one tab per level below root, the
        // self-closed separator and the final line feed are all part of the format.
        BookmarkItem root;
        // append returns the item now inside the tree, which is how the link below can be put into
        // the folder after the folder has been handed over.
        BookmarkItem *folder = root.append(BookmarkItem::createFolder(QStringLiteral("F")));
        folder->append(BookmarkItem::createLink(QStringLiteral("T"), QStringLiteral("http://e/")));
        root.append(BookmarkItem::createSeparator());
        QCOMPARE(BookmarkFile::write(root),
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<root>\n"
                            "\t<dir title=\"F\">\n"
                            "\t\t<a href=\"http://e/\">T</a>\n"
                            "\t</dir>\n"
                            "\t<hr/>\n"
                            "</root>\n"));
    }

    void writesAnEmptySetAsAnEmptyRoot()
    {
        // A set without entries still produces a document element, so it reads back as Whole. The
        // Empty status belongs to a file of zero bytes, as the first row of reading_data shows.
        BookmarkItem root;
        QCOMPARE(BookmarkFile::write(root),
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<root/>\n"));
        const BookmarkFile::ReadResult back = BookmarkFile::read(BookmarkFile::write(root));
        QCOMPARE(back.status, ReadStatus::Whole);
        QVERIFY(back.root->isEmpty());
    }

    void roundTripKeepsEntriesAndOrder()
    {
        // The set gathers what is easily lost on the way: markup characters in titles and
        // addresses, text outside ASCII, an untitled folder, an empty folder, and neighbouring
        // separators that must not merge into one.
        BookmarkItem root;
        root.append(BookmarkItem::createLink(QStringLiteral("日本語 & <tags> \"quoted\""),
                                             QStringLiteral("http://127.0.0.1/?a=1&b=\"2\"")));
        BookmarkItem *outer = root.append(BookmarkItem::createFolder(QStringLiteral("外 & <x>")));
        outer->append(BookmarkItem::createSeparator());
        BookmarkItem *inner = outer->append(BookmarkItem::createFolder(QString()));
        inner->append(BookmarkItem::createLink(QStringLiteral("tab\there"), QStringLiteral("u")));
        inner->append(BookmarkItem::createSeparator());
        outer->append(BookmarkItem::createFolder(QStringLiteral("empty")));
        root.append(BookmarkItem::createSeparator());
        root.append(BookmarkItem::createSeparator());
        // The emoji lies outside the basic plane and takes two UTF-16 units in a QString, which
        // must come out as one four-byte UTF-8 sequence.
        root.append(BookmarkItem::createLink(QStringLiteral("😀 last"), QStringLiteral("file:///tmp/x.html")));

        const QByteArray written = BookmarkFile::write(root);
        const BookmarkFile::ReadResult back = BookmarkFile::read(written);
        QCOMPARE(back.status, ReadStatus::Whole);
        QCOMPARE(outline(*back.root), outline(root));
        // Writing the reread set again must give the same bytes. This catches differences that the
        // outline does not show.
        QCOMPARE(BookmarkFile::write(*back.root), written);
    }

    // Line ends and tabs come back as they were: an XML reader turns a carriage return in
    // text into a line feed unless it is written as a character reference (found by
    // fuzzing the reader).
    void lineEndsAndTabsSurviveASave_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("carriage return") << QStringLiteral("a\rb");
        // A literal CR LF pair would reach the reader as a single line feed, making the text one
        // character shorter.
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb");
        QTest::newRow("line feed") << QStringLiteral("a\nb");
        QTest::newRow("tab") << QStringLiteral("a\tb");
        // A title of nothing but returns still counts as text. If it were taken for empty, the
        // link would be dropped as in the row "empty a dropped".
        QTest::newRow("returns only") << QStringLiteral("\r\r");
        // White space at both ends must not be trimmed.
        QTest::newRow("around the ends") << QStringLiteral("\r\n x \t\r");
    }

    void lineEndsAndTabsSurviveASave()
    {
        QFETCH(QString, text);
        BookmarkItem root;
        // The text serves as title and as address because XML treats the two places differently.
        // In an attribute a literal tab, line feed or carriage return is normalised to a space, so
        // "a\tb" would come back as "a b" unless written as a reference.
        root.append(BookmarkItem::createLink(text, text));
        // A folder title is an attribute too. The separator gives the folder content, so the title
        // is tested on an element with a separate closing tag.
        root.append(BookmarkItem::createFolder(text))->append(BookmarkItem::createSeparator());
        const QByteArray written = BookmarkFile::write(root);
        const BookmarkFile::ReadResult back = BookmarkFile::read(written);
        QCOMPARE(back.status, ReadStatus::Whole);
        QCOMPARE(outline(*back.root), outline(root));
        QCOMPARE(BookmarkFile::write(*back.root), written);
    }

    // What the classification rule makes of entries on the way out and back in.
    void writingFollowsTheClassificationRule()
    {
        BookmarkItem root;
        root.append(BookmarkItem::createFolder(QStringLiteral("empty folder")));
        // A link titled "-" becomes a separator and its address is lost. No separator is put into
        // this set, so the "<hr/>" looked for below can come from this link alone.
        root.append(BookmarkItem::createLink(QStringLiteral("-"), QStringLiteral("http://dash/")));
        // A link without a title does not survive the trip: four entries go in and three are
        // expected at the end.
        root.append(BookmarkItem::createLink(QString(), QStringLiteral("http://untitled/")));
        // XML 1.0 has no way to hold these control characters, not even as references, so they
        // vanish from title and address while the rest stays. The literal is split after \x1f
        // because the "c" of "chars" would otherwise be read as another hex digit.
        root.append(BookmarkItem::createLink(QStringLiteral("ctl\x01\x1f" "chars"),
                                             QStringLiteral("http://x/\x02")));
        const QByteArray written = BookmarkFile::write(root);
        // An empty folder is an empty "dir", not a link without an address.
        QVERIFY(written.contains("\t<dir title=\"empty folder\"/>\n"));
        QVERIFY(written.contains("\t<hr/>\n"));
        const BookmarkFile::ReadResult back = BookmarkFile::read(written);
        QCOMPARE(back.status, ReadStatus::Whole);
        QCOMPARE(outline(*back.root),
                 (QStringList{QStringLiteral("F:empty folder"), QStringLiteral("-"),
                              QStringLiteral("L:ctlchars|http://x/")}));
    }

    void reading_data()
    {
        // Entries are given in outline form: "F:title" for a folder, "L:title|address" for a link
        // and "-" for a separator, with two spaces of indentation per level.
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<ReadStatus>("status");
        QTest::addColumn<int>("messages");

        QTest::newRow("empty file") << QByteArray() << QStringList() << ReadStatus::Empty << 0;
        // White space alone holds no document element, so this is an XML error and not an empty
        // file.
        QTest::newRow("blank") << QByteArray("  \n") << QStringList() << ReadStatus::Unreadable << 0;
        QTest::newRow("ill-formed")
                << QByteArray("<root><a href='x'>t</root>") << QStringList()
                << ReadStatus::Unreadable << 0;
        // What was read before the document breaks off is kept, and the break is told.
        QTest::newRow("ill-formed after good entries")
                << QByteArray("<root><a href='x'>t</a><dir title='f'><a href='y'><b/></a></root>")
                << QStringList{"L:t|x", "F:f"} << ReadStatus::Partial << 2;
        // Folders still open at the break are kept with what they hold, and the half-written last
        // tag adds nothing. The single message is for the break. The row before has two, since a
        // failing link in a folder is reported as well.
        QTest::newRow("cut short")
                << QByteArray("<?xml version=\"1.0\"?>\n<root>\n\t<a href=\"x\">t</a>\n\t<dir title=\"f\">\n"
                              "\t\t<a href=\"y\">u</a>\n\t\t<a hr")
                << QStringList{"L:t|x", "F:f", "  L:u|y"} << ReadStatus::Partial << 1;
        // The bad byte becomes U+FFFD and both links stay, but the status drops to Partial because
        // the title is no longer what the file held.
        QTest::newRow("a byte that is not UTF-8 in one title")
                << QByteArray("<root>\n<a href='x'>t\xff</a>\n<a href='y'>u</a>\n</root>")
                << QStringList{QStringLiteral("L:t\uFFFD|x"), "L:u|y"} << ReadStatus::Partial << 1;
        // Byte E9 is invalid as UTF-8 here but is "é" in ISO-8859-1. Following the declaration
        // makes the document Whole.
        QTest::newRow("bytes of the declared encoding")
                << QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><root><a href='x'>caf\xe9</a></root>")
                << QStringList{QStringLiteral("L:café|x")} << ReadStatus::Whole << 0;
        // The link lies below an element the reader does not know, so it is skipped. The loss
        // shows in the status, without a message.
        QTest::newRow("other document element")
                << QByteArray("<html><a href='x'>t</a></html>") << QStringList()
                << ReadStatus::Partial << 0;
        // A document element that is itself an entry is kept as one: the folder D becomes the
        // first entry instead of standing in for the root.
        QTest::newRow("document element dir")
                << QByteArray("<dir title='D'><a href='u'>t</a></dir>")
                << QStringList{"F:D", "  L:t|u"} << ReadStatus::Whole << 0;
        QTest::newRow("document element a")
                << QByteArray("<a href='u'>t</a>") << QStringList{"L:t|u"} << ReadStatus::Whole << 0;
        QTest::newRow("document element hr")
                << QByteArray("<hr/>") << QStringList{"-"} << ReadStatus::Whole << 0;
        // The link inside DIR is well written but is skipped with its parent. Reading goes on with
        // the next sibling, so "ok" is found.
        QTest::newRow("names match with their case")
                << QByteArray("<root><DIR title='x'><a href='u'>t</a></DIR><A href='v'>w</A>"
                              "<a href='k'>ok</a></root>")
                << QStringList{"L:ok|k"} << ReadStatus::Partial << 0;
        QTest::newRow("Root is not root")
                << QByteArray("<Root><a href='u'>t</a></Root>") << QStringList()
                << ReadStatus::Partial << 0;
        // An inner root adds no level. The link lands directly in f, and the separator two roots
        // deep lands at the top.
        QTest::newRow("nested root is transparent")
                << QByteArray("<root><dir title='f'><root><a href='u'>t</a></root></dir>"
                              "<root><root/><hr/></root></root>")
                << QStringList{"F:f", "  L:t|u", "-"} << ReadStatus::Whole << 0;
        // A missing title gives a folder with an empty title and costs nothing in the status.
        QTest::newRow("dir without title")
                << QByteArray("<root><dir><a href='u'>t</a></dir></root>")
                << QStringList{"F:", "  L:t|u"} << ReadStatus::Whole << 0;
        QTest::newRow("empty dir")
                << QByteArray("<root><dir title='e'/><dir title='f'></dir></root>")
                << QStringList{"F:e", "F:f"} << ReadStatus::Whole << 0;
        // Empty folders were once written as links without an address, which blanked the
        // address bar when chosen: read as the folders they were.
        QTest::newRow("a without href")
                << QByteArray("<root><a>t</a></root>") << QStringList{"F:t"} << ReadStatus::Whole << 0;
        // An empty address is treated like a missing one, so the entry becomes a folder inside d.
        QTest::newRow("a with an empty href")
                << QByteArray("<root><dir title='d'><a href=''>empty</a></dir></root>")
                << QStringList{"F:d", "  F:empty"} << ReadStatus::Whole << 0;
        // Links without text are left out in all three spellings: an empty element, a self-closed
        // one and an empty CDATA section. This does not count as a loss, so the status stays
        // Whole.
        QTest::newRow("empty a dropped")
                << QByteArray("<root><a href='u'></a><a href='v'/><a href='w'>x</a>"
                              "<a href='c'><![CDATA[]]></a></root>")
                << QStringList{"L:x|w"} << ReadStatus::Whole << 0;
        // A child element makes the link fail and ends the reading of its folder. Link 1 came
        // before and is kept, link 3 came after and is skipped, and reading resumes behind the
        // folder with link 4.
        QTest::newRow("a with child element in a folder")
                << QByteArray("<root><dir title='f'><a href='1'>one</a><a href='2'>t<b/></a>"
                              "<a href='3'>three</a></dir><a href='4'>four</a></root>")
                << QStringList{"F:f", "  L:one|1", "L:four|4"} << ReadStatus::Partial << 1;
        // The link must hold a single piece of text. A comment beside it is a second piece, so
        // this fails like a child element and takes the separator after it along.
        QTest::newRow("a with a comment beside the text in a folder")
                << QByteArray("<root><dir title='f'><a href='2'>t<!-- c --></a><hr/></dir>"
                              "<hr/></root>")
                << QStringList{"F:f", "-"} << ReadStatus::Partial << 1;
        // Text followed by CDATA is two pieces as well, even though both are characters.
        QTest::newRow("a with text and CDATA in a folder")
                << QByteArray("<root><dir title='f'><a href='1'>x<![CDATA[y]]></a></dir></root>")
                << QStringList{"F:f"} << ReadStatus::Partial << 1;
        // Only the innermost folder is given up. Link 0 stays in i, link 2 is skipped, and o
        // carries on with link 3.
        QTest::newRow("a failing inside a nested folder resumes in the outer one")
                << QByteArray("<root><dir title='o'><dir title='i'><a href='0'>z</a>"
                              "<a href='1'><b/></a><a href='2'>x</a></dir><a href='3'>y</a>"
                              "</dir></root>")
                << QStringList{"F:o", "  F:i", "    L:z|0", "  L:y|3"} << ReadStatus::Partial << 1;
        // The root between the link and f is no folder, so the failure passes through it and ends
        // f. Both the separator in the inner root and link 2 are skipped, and the last separator
        // is read.
        QTest::newRow("a failing below a root inside a folder")
                << QByteArray("<root><dir title='f'><root><a href='1'><i>x</i></a><hr/></root>"
                              "<a href='2'>z</a></dir><hr/></root>")
                << QStringList{"F:f", "-"} << ReadStatus::Partial << 1;
        // Each failing folder adds its own message, and both stay in the set as empty folders.
        QTest::newRow("two failing folders")
                << QByteArray("<root><dir title='f'><a><b/></a></dir><dir title='g'><a><b/></a>"
                              "</dir></root>")
                << QStringList{"F:f", "F:g"} << ReadStatus::Partial << 2;
        // With no folder around the failing link there is nowhere to resume, so all that follows
        // is skipped. No message is added, and the status alone tells of it.
        QTest::newRow("a with child element outside every folder stops reading")
                << QByteArray("<root><a href='1'>one</a><a href='2'><b>t</b></a>"
                              "<a href='3'>three</a><dir title='f'/></root>")
                << QStringList{"L:one|1"} << ReadStatus::Partial << 0;
        QTest::newRow("document element a with a child")
                << QByteArray("<a href='u'>t<b/></a>") << QStringList() << ReadStatus::Partial << 0;
        // A lone CDATA section is accepted as the one piece of text, and its "<b>" stays plain
        // characters.
        QTest::newRow("single CDATA is text")
                << QByteArray("<root><a href='1'><![CDATA[<b>]]></a></root>")
                << QStringList{"L:<b>|1"} << ReadStatus::Whole << 0;
        // References are resolved in the attribute and in the text, so the set holds plain
        // characters and the writer has to escape them again.
        QTest::newRow("entities")
                << QByteArray("<root><a href='?a=1&amp;b=2'>A &amp; B &#x3042;</a></root>")
                << QStringList{"L:A & B あ|?a=1&b=2"} << ReadStatus::Whole << 0;
        // The separator itself is kept. The link inside it is lost, which is why the status is
        // Partial.
        QTest::newRow("hr content is not read")
                << QByteArray("<root><hr><a href='u'>t</a></hr></root>")
                << QStringList{"-"} << ReadStatus::Partial << 0;
        QTest::newRow("nothing below an unknown element is read")
                << QByteArray("<root><x><a href='u'>t</a></x><hr/></root>")
                << QStringList{"-"} << ReadStatus::Partial << 0;
        // Loose text, comments and instructions between entries hold no bookmarks, so skipping
        // them leaves the status at Whole.
        QTest::newRow("text, comments and instructions are ignored")
                << QByteArray("<?xml version='1.0'?><!-- c --><root>text<?pi x?><!--c--><hr/>"
                              "</root><!-- end -->")
                << QStringList{"-"} << ReadStatus::Whole << 0;
        // The prefix makes x:dir an unknown element, so the folder is skipped although its local
        // name matches.
        QTest::newRow("prefixed names are other names")
                << QByteArray("<root xmlns:x='urn:x'><x:dir title='f'/><hr/></root>")
                << QStringList{"-"} << ReadStatus::Partial << 0;
        QTest::newRow("byte-order mark and CR LF")
                << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n"
                              "\t<a href=\"u\">t</a>\r\n</root>\r\n")
                << QStringList{"L:t|u"} << ReadStatus::Whole << 0;
    }

    void reading()
    {
        QFETCH(QByteArray, document);
        QFETCH(QStringList, entries);
        QFETCH(ReadStatus, status);
        QFETCH(int, messages);
        const BookmarkFile::ReadResult result = BookmarkFile::read(document);
        // The tree is compared first, so a failing row reports the entries before the status or
        // the counts.
        QCOMPARE(outline(*result.root), entries);
        QCOMPARE(result.status, status);
        QCOMPARE(result.messages.size(), messages);
        // The error text is filled for Unreadable and must stay empty for Empty, Partial and
        // Whole. Partial results speak through their messages instead.
        QCOMPARE(result.error.isEmpty(), status != ReadStatus::Unreadable);
    }

    void messageNamesTheFolderAndLine()
    {
        const BookmarkFile::ReadResult result = BookmarkFile::read(
                "<root>\n<dir title='旅行'>\n<a href='1'>x<b/></a>\n</dir>\n</root>");
        // The count is checked before first() is used, because first() on an empty list is not
        // allowed.
        QCOMPARE(result.messages.size(), 1);
        QVERIFY2(result.messages.first().contains(QStringLiteral("旅行")), qPrintable(result.messages.first()));
        QVERIFY2(result.messages.first().contains(QStringLiteral("3 行目")), qPrintable(result.messages.first()));
    }

    void badBytesAreNamedByLine()
    {
        const BookmarkFile::ReadResult result =
                BookmarkFile::read("<root>\n<a href='1'>a</a>\n\n<a href='2'>\xc3(</a>\n</root>");
        QCOMPARE(result.messages.size(), 1);
        QVERIFY2(result.messages.first().contains(QStringLiteral("4 行目")), qPrintable(result.messages.first()));
        // The damaged link is kept beside the intact one.
        QCOMPARE(result.root->count(), 2);
    }

    void deepNestingLoadsWithoutCrash_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("folderDepth");
        QTest::addColumn<ReadStatus>("status");
        QTest::addColumn<bool>("linkFound");
        // Folders below the bound are not kept, so the link at the bottom is lost and one message
        // is expected.
        QTest::newRow("100,000 dir")
                << nested("<dir title='d'>", "</dir>", 100000, "<a href='u'>deep</a>")
                << BookmarkFile::MaxFolderDepth << ReadStatus::Partial << false;
        // Inner roots add no level, so the link ends up directly in the set at folder depth 0 and
        // nothing is lost.
        QTest::newRow("100,000 root")
                << nested("<root>", "</root>", 100000, "<a href='u'>deep</a>")
                << 0 << ReadStatus::Whole << true;
        QTest::newRow("100,000 unknown")
                << nested("<x>", "</x>", 100000, "<a href='u'>deep</a>")
                << 0 << ReadStatus::Partial << false;
        // The outermost link already has a child element and no folder around it, so reading stops
        // there with an empty set.
        QTest::newRow("100,000 inside a")
                << nested("<a href='u'>", "</a>", 100000, "x") << 0 << ReadStatus::Partial << false;
    }

    void deepNestingLoadsWithoutCrash()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, folderDepth);
        QFETCH(ReadStatus, status);
        QFETCH(bool, linkFound);
        BookmarkFile::ReadResult result = BookmarkFile::read(document);
        QCOMPARE(result.status, status);
        int depth = 0;
        const BookmarkItem *item = result.root.get();
        // Follows the first child for as long as it is a folder. isEmpty is tested first because
        // child(0) needs a child to exist. The loop ends at the innermost folder, or at the root
        // when no folder was read.
        while (!item->isEmpty() && item->child(0)->imageIndex == BookmarkItem::FolderPicture) {
            item = item->child(0);
            ++depth;
        }
        QCOMPARE(depth, folderDepth);
        QCOMPARE(!item->isEmpty() && item->child(0)->caption == QLatin1String("deep"), linkFound);
        // The dir row is the one that reaches the bound, so it alone expects a message. The losses
        // in the two other Partial rows are silent.
        QCOMPARE(result.messages.size(), folderDepth == BookmarkFile::MaxFolderDepth ? 1 : 0);
        // What was read is written and read back, also at the depth bound (where the
        // innermost folder, left empty, comes back as a link).
        const QByteArray written = BookmarkFile::write(*result.root);
        QCOMPARE(BookmarkFile::write(*BookmarkFile::read(written).root), written);
    }

    void deeplyBuiltSetIsFreed()
    {
        // The root lives on the heap so that the test can free it at a chosen point. Freeing one
        // level per nested call could exhaust the stack at this depth.
        auto root = std::make_unique<BookmarkItem>();
        BookmarkItem *item = root.get();
        for (int i = 0; i < 100000; ++i)
            item = item->append(BookmarkItem::createFolder(QStringLiteral("d")));
        item->append(BookmarkItem::createLink(QStringLiteral("t"), QStringLiteral("u")));
        // 100,000 folders and the link make 100,001. The root itself is not counted.
        QCOMPARE(root->countDescendants(), 100001);
        root.reset(); // frees 100,000 levels without recursion
    }

    void readsAndSavesFiles()
    {
        // The folder and its contents are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("BookMarks.html"));
        // A file that does not exist has a status of its own, apart from an empty one and from one
        // that cannot be read.
        QCOMPARE(BookmarkFile::readFile(path).status, ReadStatus::Missing);
        // The path exists here but is a directory, so this is a failed read and not a missing
        // file.
        QCOMPARE(BookmarkFile::readFile(dir.path()).status, ReadStatus::Unreadable);

        BookmarkItem root;
        root.append(BookmarkItem::createLink(QStringLiteral("t"), QStringLiteral("u")));
        QString error;
        QVERIFY(BookmarkFile::save(root, path, &error));
        QCOMPARE(outline(*BookmarkFile::readFile(path).root), QStringList{"L:t|u"});

        // A folder that cannot hold the file: the save fails and says why.
        QFile blocker(dir.filePath(QStringLiteral("plain-file")));
        // Opening for writing creates the plain file. A path that uses it as a folder fails for
        // any user, whereas removed write permission would not stop an administrator.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!BookmarkFile::save(root, blocker.fileName() + QStringLiteral("/BookMarks.html"), &error));
        QVERIFY(!error.isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output is included below,
// after the definition it refers to.
MISTPANE_TEST_MAIN(BookmarkFileTest)
#include "tst_bookmarkfile.moc"
