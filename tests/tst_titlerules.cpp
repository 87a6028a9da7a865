// The tab caption made from a page title.
#include "browsing/TitleRules.h"
#include "tests/TestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Every UTF-16 unit counts as 10 pixels, so the expected captions can be worked out by hand: 200
// pixels hold 20 units, which are 17 of the title and 3 dots.
int tenPerUnit(const QString &text)
{
    return int(text.size()) * 10;
}

// The caption as found by trying every length from the whole title down.
QString countingDown(const TextWidth &width, int maxWidth, const QString &title)
{
    // Slow but plain, and so a reference for shortenTitle(). It may cut between any two units and
    // knows nothing of surrogate pairs.
    for (qsizetype n = title.size(); n > 0; --n) {
        if (width(title.left(n) + QStringLiteral("...")) <= maxWidth)
            return title.left(n) + QStringLiteral("...");
    }
    // The dots are returned even when they are wider than the limit, so a caption is never empty.
    return QStringLiteral("...");
}

} // namespace

class TitleRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void windowTitle_data()
    {
        QTest::addColumn<QString>("pageTitle");
        QTest::addColumn<QString>("windowTitle");
        QTest::newRow("a title") << "Weather" << "Weather - Mistpane";
        QTest::newRow("Japanese") << "天気予報" << "天気予報 - Mistpane";
        QTest::newRow("none") << "" << "Mistpane";
        QTest::newRow("white space only") << " \t\n" << "Mistpane";
        QTest::newRow("lines run together") << "a\n\nb\tc " << "a b c - Mistpane";
        // The limit applies to the page's title alone; the program's name is added after the cut
        // and is always complete.
        QTest::newRow("a huge title is cut")
                << QString(1000000, QLatin1Char('x')) << QString(MaxWindowTitleChars, QLatin1Char('x')) + " - Mistpane";
    }
    void windowTitle()
    {
        QFETCH(QString, pageTitle);
        QFETCH(QString, windowTitle);
        QCOMPARE(windowTitleFor(pageTitle), windowTitle);
    }

    void shortenTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QString>("caption");

        QTest::newRow("short title still gets dots") << "abc" << 200 << "abc...";
        QTest::newRow("empty title") << "" << 200 << "...";
        // The limit itself still fits: 17 units and 3 dots are exactly 200 pixels. With 18 units
        // it would be 210, so the next row loses one.
        QTest::newRow("exactly fits") << QString(17, u'x') << 200 << QString(17, u'x') + "...";
        QTest::newRow("one too many") << QString(18, u'x') << 200 << QString(17, u'x') + "...";
        QTest::newRow("long title") << QString(500, u'y') << 200 << QString(17, u'y') + "...";
        // With 10 pixels a unit, 5 units fit before the dots: the pair at 4..5 is kept whole
        // only if both halves fit, so the cut falls before it.
        QTest::newRow("surrogate pair at the cut")
                << QStringLiteral("abcd😀efgh") << 80 << QStringLiteral("abcd...");
        // The pair takes the units 3 and 4, so "abc" and the pair are 5 units, and with the dots
        // exactly 80 pixels.
        QTest::newRow("surrogate pair fits") << QStringLiteral("abc😀efgh") << 80
                                             << QStringLiteral("abc😀...");
        // The dots need 30 pixels and only 20 are allowed, yet they are still the result.
        QTest::newRow("dots alone too wide") << "abc" << 20 << "...";
    }

    void shortenTitle()
    {
        QFETCH(QString, title);
        QFETCH(int, maxWidth);
        QFETCH(QString, caption);
        // The leading colons are needed, because inside the class the plain name means this test
        // method.
        QCOMPARE(::shortenTitle(tenPerUnit, maxWidth, title), caption);
    }

    void agreesWithCountingDownOnRealFonts()
    {
        // Where the font is not installed Qt takes another. The comparison still holds, since both
        // ways of cutting measure with the same metrics.
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(11);
        const QFontMetrics metrics(font);
        const TextWidth width = [&metrics](const QString &text) {
            return metrics.horizontalAdvance(text);
        };
        // Narrow, wide and Japanese characters are mixed so that the widths vary. None is a
        // surrogate pair, which the reference could split.
        const QString alphabet =
                QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                               "あいうえおかきくけこ日本語のページ・「」WMil.");
        // A fixed seed gives the same titles in every run, so a failure can be repeated.
        QRandomGenerator random(42);
        for (int round = 0; round < 200; ++round) {
            QString title;
            // The length is from 0 to 119, which includes the empty title and titles short enough
            // to be kept whole.
            const int length = int(random.bounded(120));
            for (int i = 0; i < length; ++i)
                title.append(alphabet.at(random.bounded(alphabet.size())));
            const QString caption = ::shortenTitle(width, 200, title);
            QCOMPARE(caption, countingDown(width, 200, title));
            QVERIFY(caption.endsWith(QLatin1String("...")));
            QVERIFY(width(caption) <= 200);
        }
    }

    // A page may set a title of a megabyte: only what lies near the cut is measured.
    void aHugeTitleIsMeasuredOnlyNearTheCut_data()
    {
        QTest::addColumn<QString>("title");
        // Each row has 1,048,576 units: the pairs are repeated half as often because each takes
        // two.
        QTest::newRow("latin") << QString(1 << 20, u'x');
        QTest::newRow("japanese") << QString(1 << 20, u'日');
        QTest::newRow("surrogate pairs") << QStringLiteral("😀").repeated(1 << 19);
    }

    void aHugeTitleIsMeasuredOnlyNearTheCut()
    {
        QFETCH(QString, title);
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(11);
        const QFontMetrics metrics(font);
        int calls = 0;
        qsizetype longest = 0;
        const TextWidth width = [&](const QString &text) {
            ++calls;
            longest = std::max(longest, text.size());
            return metrics.horizontalAdvance(text);
        };
        const QString caption = ::shortenTitle(width, 200, title);
        // More than the three dots must be left, which the call of back() below relies on.
        QVERIFY(caption.size() > 3);
        QVERIFY(caption.size() < 300);
        QVERIFY(title.startsWith(caption.chopped(3)));
        // A high surrogate at the end would mean that the cut went through the middle of a pair.
        QVERIFY(!caption.chopped(3).back().isHighSurrogate());
        // The reference gets only the first 1000 units, as it would otherwise measure the megabyte
        // again at nearly every length. The result is the same, since the caption was found to be
        // under 300.
        QCOMPARE(caption, countingDown(width, 200, title.left(1000)));
        // The reference used the same counting function, so both counters start again before the
        // one call that is judged.
        calls = 0;
        longest = 0;
        ::shortenTitle(width, 200, title);
        // Halving a range of 2^20 lengths takes about 20 measurements, so 45 allows for a search
        // of that kind, while counting down would need about a million.
        QVERIFY2(calls <= 45, qPrintable(QString::number(calls)));
        // The number of calls alone would not do: halving from the full length would first measure
        // half a megabyte. For a caption of 30 units no measured text may be longer than 62.
        QVERIFY2(longest <= 2 * caption.size() + 2, qPrintable(QString::number(longest)));
    }
};

MISTPANE_TEST_MAIN(TitleRulesTest)
#include "tst_titlerules.moc"
