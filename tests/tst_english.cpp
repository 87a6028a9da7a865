// The program in English: which language a start chooses, a catalogue with an English
// text for every one of ours, and every window, menu and dialog without a Japanese
// character once English is chosen, on the real engine.
#include "app/KeyTable.h"
#include "app/Language.h"
#include "app/MainUnit.h"
#include "app/Startup.h"
#include "bookmarks/TreeEditForm.h"
#include "browsing/CertificateErrorPage.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TPasswordDlg.h"
#include "downloads/DownloadHistory.h"
#include "downloads/DownloadRules.h"
#include "downloads/DownloadsWindow.h"
#include "downloads/TOKHelpBottomDlg.h"
#include "downloads/TProgressDlg.h"
#include "tests/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QXmlStreamReader>

using namespace TestSupport;

namespace {

// One matching character is enough. The ranges hold CJK punctuation with hiragana and katakana,
// the common ideographs, and the half-width and full-width forms, so a full-width bracket or colon
// left in an English text is caught as well. The expression is static and thus built once, as this
// runs for every text of every widget.
bool isJapanese(const QString &text)
{
    static const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.contains(japanese);
}

// Every text a widget and what it holds show: captions, labels, buttons, tooltips, status
// tips, accessible names, headers, and the actions of its menus; the Japanese ones, named.
QStringList japaneseShownBy(const QWidget *root)
{
    // Each finding names the class, the kind of text and the text itself, so that a failure leads
    // to its place.
    QStringList found;
    const auto check = [&found](const QObject *owner, const QString &what, const QString &text) {
        if (isJapanese(text))
            found.append(QStringLiteral("%1 %2: %3").arg(owner->metaObject()->className(), what, text));
    };
    // findChildren gives descendants only, so the root is added by hand. The search goes through
    // all levels and takes in hidden widgets, closed menus and windows that are children of the
    // root.
    QList<const QWidget *> widgets{root};
    for (const QWidget *child : root->findChildren<QWidget *>())
        widgets.append(child);
    for (const QWidget *widget : std::as_const(widgets)) {
        check(widget, QStringLiteral("title"), widget->windowTitle());
        check(widget, QStringLiteral("tooltip"), widget->toolTip());
        check(widget, QStringLiteral("status tip"), widget->statusTip());
        check(widget, QStringLiteral("accessible name"), widget->accessibleName());
        if (auto *label = qobject_cast<const QLabel *>(widget))
            check(widget, QStringLiteral("text"), label->text());
        if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            check(widget, QStringLiteral("text"), button->text());
        if (auto *edit = qobject_cast<const QLineEdit *>(widget))
            check(widget, QStringLiteral("placeholder"), edit->placeholderText());
        // Only the headers are read; the rows hold the user's data and not the program's wording.
        if (auto *tree = qobject_cast<const QTreeWidget *>(widget)) {
            for (int column = 0; column < tree->columnCount(); ++column)
                check(widget, QStringLiteral("header"), tree->headerItem()->text(column));
        }
        if (auto *menu = qobject_cast<const QMenu *>(widget))
            check(widget, QStringLiteral("title"), menu->title());
        // An action placed in a menu and a tool bar is visited once for each, so one text may be
        // reported twice.
        for (const QAction *action : widget->actions()) {
            check(action, action->objectName() + QStringLiteral(" text"), action->text());
            check(action, action->objectName() + QStringLiteral(" tooltip"), action->toolTip());
            check(action, action->objectName() + QStringLiteral(" status tip"), action->statusTip());
            // Dynamic properties: an action without them yields an empty string, which passes.
            check(action, action->objectName() + QStringLiteral(" hint"), action->property("hint").toString());
            check(action, action->objectName() + QStringLiteral(" category"), action->property("category").toString());
        }
    }
    return found;
}

} // namespace

// Checks the English side of the program at three levels: the choice of language from arguments
// and environment, the translation catalogue read as XML, and the texts of live windows and
// dialogs. The first two work on values and a file alone. The last builds the real widgets,
// gathers the texts they hold with japaneseShownBy and fails at its end with the whole list.
class EnglishTest : public QObject
{
    Q_OBJECT

private slots:
    // Switched before any test builds a widget, since the widgets checked here take their texts
    // while they are made.
    void initTestCase() { Startup::useLanguage(Language::English); }
    void cleanupTestCase() { Startup::useJapanese(); }

    // A --lang option with a known value decides first, then LANGUAGE, LC_ALL, LC_MESSAGES and
    // LANG in that order; the first that is set and not empty counts. Anything but English, or
    // nothing at all, ends in Japanese.
    void theLanguageAStartChooses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<bool>("english");
        QTest::newRow("nothing set") << QStringList() << QStringList() << false;
        QTest::newRow("LANG English") << QStringList() << QStringList{"LANG=en_US.UTF-8"} << true;
        QTest::newRow("LANG Japanese") << QStringList() << QStringList{"LANG=ja_JP.UTF-8"} << false;
        // A language the program has no texts for gives Japanese, not English.
        QTest::newRow("LANG German") << QStringList() << QStringList{"LANG=de_DE.UTF-8"} << false;
        QTest::newRow("LANG C") << QStringList() << QStringList{"LANG=C.UTF-8"} << false;
        QTest::newRow("LC_ALL before LANG") << QStringList() << QStringList{"LC_ALL=ja_JP.UTF-8", "LANG=en_US"} << false;
        // LANGUAGE may hold a list; its first entry, en_GB, decides here, even against LC_ALL.
        QTest::newRow("LANGUAGE first") << QStringList() << QStringList{"LANGUAGE=en_GB:ja", "LC_ALL=ja_JP.UTF-8"} << true;
        QTest::newRow("LC_MESSAGES before LANG") << QStringList() << QStringList{"LC_MESSAGES=en_US", "LANG=ja_JP"} << true;
        // An empty variable is passed over, so the choice falls to LANG.
        QTest::newRow("empty is unset") << QStringList() << QStringList{"LANGUAGE=", "LANG=en_US"} << true;
        QTest::newRow("--lang=en") << QStringList{"mistpane", "--lang=en"} << QStringList{"LANG=ja_JP"} << true;
        QTest::newRow("--lang=ja") << QStringList{"mistpane", "--lang=ja"} << QStringList{"LANG=en_US"} << false;
        // The value may also stand as an argument of its own; the address after it plays no part.
        QTest::newRow("--lang en") << QStringList{"mistpane", "--lang", "en", "http://a/"} << QStringList() << true;
        QTest::newRow("the last --lang") << QStringList{"mistpane", "--lang=en", "--lang=ja"} << QStringList() << false;
        // An unknown value counts as no option at all, so the environment decides.
        QTest::newRow("another value") << QStringList{"mistpane", "--lang=fr"} << QStringList{"LANG=en_US"} << true;
    }

    void theLanguageAStartChooses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(bool, english);
        // Starts empty, so the variables of the machine running the test cannot change a row.
        QProcessEnvironment variables;
        // Split at the first equals sign only: "LANGUAGE=en_GB:ja" gives the name and "en_GB:ja",
        // and "LANGUAGE=" a variable that is set but empty.
        for (const QString &pair : std::as_const(environment))
            variables.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        QCOMPARE(chosenLanguage(arguments, variables) == Language::English, english);
    }

    void theLanguageOptionIsNoAddress()
    {
        QCOMPARE(withoutLanguageOption({"mistpane", "http://a/", "--lang=en"}), QStringList({"mistpane", "http://a/"}));
        // The value must go together with its option, or "en" would be left over and taken for an
        // address.
        QCOMPARE(withoutLanguageOption({"mistpane", "--lang", "en", "page.html"}), QStringList({"mistpane", "page.html"}));
    }

    void everyTextOfOursHasItsEnglish()
    {
        // Looked up relative to this source as well, so the test does not depend on the folder it
        // is started from.
        QFile catalogue(QFINDTESTDATA("../resources/translations/mistpane_en.ts"));
        QVERIFY(catalogue.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&catalogue);
        int messages = 0;
        QString source;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("source")) {
                // In a TS file a message's source comes before its translation, so this still
                // holds the right text when the translation is reached. readElementText stops at
                // the end tag, and the loop goes on from there.
                source = xml.readElementText();
                ++messages;
            } else if (xml.name() == QLatin1String("translation")) {
                // Qt's tools mark an entry that still awaits its translation with this type, even
                // if it already holds a suggestion.
                const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
                const QString english = xml.readElementText();
                QVERIFY2(!unfinished && !english.isEmpty() && !isJapanese(english), qPrintable(source));
                // The same places to fill in, so that no value is lost or misplaced.
                static const QRegularExpression place(QStringLiteral("%\\d"));
                // Lists and not sets, so a place used twice must appear twice. They are sorted
                // because word order may differ: "%1 of %2" and "%2: %1" both give %1, %2.
                QStringList placesOfSource, placesOfEnglish;
                for (const auto &match : place.globalMatch(source))
                    placesOfSource.append(match.captured());
                for (const auto &match : place.globalMatch(english))
                    placesOfEnglish.append(match.captured());
                placesOfSource.sort();
                placesOfEnglish.sort();
                QVERIFY2(placesOfSource == placesOfEnglish, qPrintable(source + QStringLiteral(" / ") + english));
            }
        }
        // The loop also ends at a syntax error, so without this check a file broken halfway would
        // pass on its first half.
        QVERIFY(!xml.hasError());
        // Guards against a catalogue that is almost empty, in which the loop would find nothing to
        // object to.
        QVERIFY(messages > 200);
    }

    void everyWindowAndDialogIsEnglish()
    {
        // A blank page brings no title or text of its own into the window.
        storeHomePage(QStringLiteral("about:blank"));
        auto window = createWindow();
        QVERIFY(waitForLoad(parts(window).view(0), QStringLiteral("about:blank")));
        // The find bar, a second tab and the list of downloads open; the menus are there.
        window->findChild<QAction *>(QStringLiteral("FindAction1"))->trigger();
        parts(window).command(Command::AddTabAction1)->trigger();
        window->findChild<QAction *>(QStringLiteral("DownloadsAction1"))->trigger();
        // Found as a descendant of the window, so the sweep of the window below covers its texts
        // too.
        auto *downloads = window->findChild<DownloadsWindow *>();
        QVERIFY(downloads && downloads->isVisible());
        QCOMPARE(downloads->windowTitle(), QStringLiteral("Downloads"));
        QStringList japanese = japaneseShownBy(window.get());

        // The dialogs of the system, each as it shows.
        TAboutBox about(window.get());
        // Built but never run with exec, which would block the test; their texts are there once
        // they are constructed. Declared after the window, they are also destroyed before it, so
        // their parent does not delete them.
        TPasswordDlg password(window.get());
        TTreeForm1 editor(window.get());
        TOKHelpBottomDlg completion(window.get());
        TProgressDlg *progress = TProgressDlg::showForDownload(window.get(), QStringLiteral("file.bin"), 5000);
        // Gives the label a text made from a number, which a freshly made dialog need not show.
        progress->StatusLabel1->setText(progressText(3000));
        for (const QWidget *dialog : std::initializer_list<const QWidget *>{&about, &password, &editor, &completion, progress})
            japanese += japaneseShownBy(dialog);
        // It lives on the heap and is not used again, so it goes before the certificate pages are
        // built.
        delete progress;

        // A refused certificate's page, every kind.
        using Kind = CertificateProblem::Kind;
        for (Kind kind : {Kind::Expired, Kind::NotYetValid, Kind::WrongHost, Kind::UnknownIssuer, Kind::Revoked, Kind::Other}) {
            CertificateProblem problem;
            problem.kind = kind;
            problem.host = QStringLiteral("example.test");
            // Revoked alone may not be passed by, so the loop sees the page both with and without
            // that choice.
            problem.overridable = kind != Kind::Revoked;
            // Both dates are set for every kind: an expiry one day past and a start one day ahead,
            // so whichever date a kind mentions is a plausible one.
            problem.expiry = QDateTime::currentDateTimeUtc().addDays(-1);
            problem.effective = QDateTime::currentDateTimeUtc().addDays(1);
            CertificateErrorPage *page = CertificateErrorPage::showOver(parts(window).view(0), problem);
            japanese += japaneseShownBy(page);
            // Removed before the next kind is laid over the same view.
            delete page;
        }

        // Texts made on the way: the help, the downloads' states and reasons.
        for (const QString &text : {keyTableHelp(), progressText(1000)})
            if (isJapanese(text))
                japanese.append(text);
        DownloadEntry entry;
        entry.size = 5000;
        // Four states with three reasons each make twelve entries, including pairs that would not
        // arise in use, such as Done with a reason for failure.
        for (auto state : {DownloadEntry::State::Running, DownloadEntry::State::Done,
                           DownloadEntry::State::Cancelled, DownloadEntry::State::Failed}) {
            entry.state = state;
            for (int reason : {2, int(DownloadEntry::Dropped), int(DownloadEntry::Unfinished)}) {
                entry.reason = reason;
                for (const QString &text : {downloadStateText(entry), downloadSizeText(entry)})
                    if (isJapanese(text))
                        japanese.append(text);
            }
        }
        // Asks for each number from 1 to 50 without looking at which ones have a reason; whatever
        // text comes back must hold no Japanese.
        for (int reason = 1; reason <= 50; ++reason)
            if (isJapanese(interruptReasonText(reason)))
                japanese.append(interruptReasonText(reason));
        for (const QString &text : std::as_const(japanese))
            qWarning("still Japanese: %s", qPrintable(text)); // the failure message is cut short
        // Judged only here, so that one run lists every text still to be translated and not just
        // the first.
        QVERIFY2(japanese.isEmpty(), qPrintable(japanese.join(QLatin1Char('\n'))));
        // The Parts' dialogs keep their sizes in English.
        QCOMPARE(completion.size(), QSize(315, 161));
    }
};

MISTPANE_TEST_MAIN(EnglishTest)
#include "tst_english.moc"
