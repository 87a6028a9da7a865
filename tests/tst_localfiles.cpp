// A local page loads what lies beside it (pictures, style sheets, scripts, frames) and its
// script reads no other local file: the rule over real files, and the real engine on a
// saved page in a temporary folder.
#include "app/MainUnit.h"
#include "browsing/TTabObject.h"
#include "platform/LocalFileConfinement.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;
using Type = QWebEngineUrlRequestInfo::ResourceType;

namespace {

// Creates missing parent folders first, since QFile opens no file in a folder that does not exist.
// QVERIFY returns only from this helper, so after a failure the caller runs on, but the test is
// already marked as failed; when that happens in initTestCase, Qt Test runs no test function.
void write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The picture is 4 by 3 pixels, and the 4 is what the probe's naturalWidth checks expect: change
// both together. The file format follows from the path's suffix.
void writePicture(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path));
}

// The saved page's probe: what loaded beside it, and what its script could read. Each
// attempt ends in its text or "blocked".
const char *const SavedPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Saved</title>
<link rel="stylesheet" href="page_files/style.css"><script src="page_files/script.js"></script>
</head><body><img id="own" src="page_files/picture.png"><iframe id="frame" src="page_files/frame.html"></iframe>
<script>
function text(promise) { return promise.then(r => r.text()).catch(() => 'blocked'); }
function xhr(url) {
  return new Promise(done => {
    const request = new XMLHttpRequest();
    request.open('GET', url);
    request.onload = () => done(request.responseText);
    request.onerror = () => done('blocked');
    try { request.send(); } catch (e) { done('blocked'); }
  });
}
function frameText(url) {
  return new Promise(done => {
    const frame = document.createElement('iframe');
    frame.onload = () => { try { done(frame.contentDocument.body.innerText.trim()); } catch (e) { done('blocked'); } };
    frame.src = url;
    document.body.appendChild(frame);
  });
}
function pictureWidth(url) {
  return new Promise(done => {
    const picture = new Image();
    picture.onload = () => done(picture.naturalWidth);
    picture.onerror = () => done('blocked');
    picture.src = url;
  });
}
async function probe() {
  return JSON.stringify({
    script: window.scriptRan === true,
    style: getComputedStyle(document.body).backgroundColor,
    picture: document.getElementById('own').naturalWidth,
    frame: document.getElementById('frame').contentDocument.body.innerText.trim(),
    deepPicture: await pictureWidth('page_files/deeper/picture.png'),
    fetchOutside: await text(fetch('../outside/secret.txt')),
    fetchBeside: await text(fetch('page_files/frame.html')),
    xhrPasswd: await xhr('file:///etc/passwd'),
    fetchPasswd: await text(fetch('/etc/passwd')),
    frameOutside: await frameText('../outside/secret.txt'),
    pictureOutside: await pictureWidth('../outside/picture.png'),
    pictureThroughLink: await pictureWidth('page_files/way-out/picture.png'),
    pictureHidden: await pictureWidth('page_files/.hidden/picture.png'),
  });
}
</script></body></html>)";

} // namespace

// The folder tree is built once and shared by the tests, which only read it. The rule is checked
// twice: directly, row by row, on LocalFileConfinement, then through the engine with a page whose
// script tries the same kinds of access.
class LocalFilesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Absolute path of the saved page, set in initTestCase; the rule rows name the same file by
    // its path relative to m_root.
    QString m_page;

    // Takes relative paths only: QTemporaryDir::filePath refuses an absolute one. It leaves ".."
    // in place, which the "up and down again" row relies on.
    QString path(const QString &relative) const { return m_root.filePath(relative); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_page = path(QStringLiteral("saved/page.html"));
        write(m_page, SavedPage);
        write(path(QStringLiteral("saved/page_files/style.css")), "body { background-color: rgb(1, 2, 3); }");
        write(path(QStringLiteral("saved/page_files/script.js")), "window.scriptRan = true;");
        write(path(QStringLiteral("saved/page_files/frame.html")), "<p>own frame</p>");
        writePicture(path(QStringLiteral("saved/page_files/picture.png")));
        writePicture(path(QStringLiteral("saved/page_files/deeper/picture.png")));
        // A real picture, so that a refusal comes from the folder it is in and not from a missing
        // or broken file.
        writePicture(path(QStringLiteral("saved/page_files/.hidden/picture.png")));
        // The content differs from "blocked", so a read that got through would show up in the
        // probe's result.
        write(path(QStringLiteral("outside/secret.txt")), "secret");
        writePicture(path(QStringLiteral("outside/picture.png")));
        // Makes outside/picture.png reachable as saved/page_files/way-out/picture.png, a path that
        // by its text lies beside the page. The link needs page_files to exist, so it comes after
        // the writes above.
        QVERIFY(QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("saved/page_files/way-out"))));
    }

    // Runs before each test function and each row of rule; the folder tree stays as initTestCase
    // left it.
    void init() { clearSettings(); }

    void rule_data()
    {
        // The resource type travels as an int, which needs no metatype registration; rule casts it
        // back. QFETCH there must name the same column types.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("allowed");
        const QString page = QStringLiteral("saved/page.html");
        // Rows made here share the saved page as their document, so only the type and the
        // requested path vary. The two web rows below are written out because one has another
        // document and the other is no local request.
        const auto row = [&](const char *name, Type type, const QString &request, bool allowed) {
            QTest::newRow(name) << int(type) << request << page << allowed;
        };
        row("picture beside", Type::ResourceTypeImage, QStringLiteral("saved/page_files/picture.png"), true);
        row("picture deeper", Type::ResourceTypeImage, QStringLiteral("saved/page_files/deeper/picture.png"), true);
        row("style sheet", Type::ResourceTypeStylesheet, QStringLiteral("saved/page_files/style.css"), true);
        row("script", Type::ResourceTypeScript, QStringLiteral("saved/page_files/script.js"), true);
        row("frame", Type::ResourceTypeSubFrame, QStringLiteral("saved/page_files/frame.html"), true);
        row("picture outside", Type::ResourceTypeImage, QStringLiteral("outside/picture.png"), false);
        row("frame outside", Type::ResourceTypeSubFrame, QStringLiteral("outside/secret.txt"), false);
        // Same shape as the allowed "picture deeper" row; only following the link tells them
        // apart.
        row("through a link", Type::ResourceTypeImage, QStringLiteral("saved/page_files/way-out/picture.png"), false);
        // Holds ".." yet ends beside the page, so it is allowed: where the path leads counts, not
        // its spelling.
        row("up and down again", Type::ResourceTypeImage, QStringLiteral("saved/../saved/page_files/picture.png"), true);
        row("hidden folder", Type::ResourceTypeImage, QStringLiteral("saved/page_files/.hidden/picture.png"), false);
        row("missing file", Type::ResourceTypeImage, QStringLiteral("saved/page_files/none.png"), false);
        // The very file the "frame" row allows: here the resource type alone turns the answer.
        row("xhr beside", Type::ResourceTypeXhr, QStringLiteral("saved/page_files/frame.html"), false);
        row("xhr outside", Type::ResourceTypeXhr, QStringLiteral("outside/secret.txt"), false);
        row("ping", Type::ResourceTypePing, QStringLiteral("saved/page_files/frame.html"), false);
        row("system file", Type::ResourceTypeSubFrame, QStringLiteral("/etc/passwd"), false);
        // The same path as the row above, but as a main frame: going to another local page is not
        // confined.
        row("opening a page", Type::ResourceTypeMainFrame, QStringLiteral("/etc/passwd"), true);
        // Not a local document's local request: not this rule's.
        QTest::newRow("web page") << int(Type::ResourceTypeXhr) << QStringLiteral("outside/secret.txt")
                                  << QStringLiteral("http://127.0.0.1/") << true;
        QTest::newRow("web request") << int(Type::ResourceTypeXhr) << QStringLiteral("http://127.0.0.1/x")
                                     << page << true;
    }

    void rule()
    {
        QFETCH(int, type);
        QFETCH(QString, request);
        QFETCH(QString, document);
        QFETCH(bool, allowed);
        // Reads the three spellings used in the rows: a text with "://" is a URL already, one with
        // a leading slash is an absolute file path, and the rest lie under m_root.
        // "outside/secret.txt" thus becomes a file URL inside the temporary folder, while
        // "/etc/passwd" stays the system's own.
        const auto url = [this](const QString &text) {
            if (text.contains(QLatin1String("://")))
                return QUrl(text);
            return QUrl::fromLocalFile(text.startsWith(QLatin1Char('/')) ? text : path(text));
        };
        QCOMPARE(LocalFileConfinement::allows(Type(type), url(request), url(document)), allowed);
    }

    void savedPageWorksAndReadsNothingElse()
    {
        auto window = createWindow({m_page});
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, QUrl::fromLocalFile(m_page).toString()));
        // probe reads the style, the own picture and the own frame at once, without waiting for
        // them. The document is "complete" only after these have finished loading.
        QTRY_COMPARE_WITH_TIMEOUT(runScript(view->Browser(), QStringLiteral("document.readyState")).toString(),
                                  QStringLiteral("complete"), 20000);
        // probe is asynchronous, so its result is parked in window.result and polled below; until
        // it settles, the "|| ''" yields an empty string and the wait goes on.
        runScript(view->Browser(), QStringLiteral("probe().then(r => { window.result = r; })"));
        QString result;
        QTRY_VERIFY_WITH_TIMEOUT(!(result = runScript(view->Browser(), QStringLiteral("window.result || ''"))
                                                    .toString())
                                          .isEmpty(),
                                 30000);
        // Text that is not a JSON object gives an empty object, which the next check reports with
        // the raw text.
        const QJsonObject probe = QJsonDocument::fromJson(result.toUtf8()).object();
        QVERIFY2(!probe.isEmpty(), qPrintable(result));

        // What the page needs loads.
        QCOMPARE(probe.value(QStringLiteral("script")), QJsonValue(true));
        // The colour set in style.css, as the engine spells a computed colour.
        QCOMPARE(probe.value(QStringLiteral("style")), QJsonValue(QStringLiteral("rgb(1, 2, 3)")));
        QCOMPARE(probe.value(QStringLiteral("picture")), QJsonValue(4));
        QCOMPARE(probe.value(QStringLiteral("frame")), QJsonValue(QStringLiteral("own frame")));
        // Fetched by the same pictureWidth function as the refused pictures, which shows that
        // "blocked" there is not its answer to everything.
        QCOMPARE(probe.value(QStringLiteral("deepPicture")), QJsonValue(4));
        // Nothing else can be read.
        for (const char *attempt : {"fetchOutside", "fetchBeside", "xhrPasswd", "fetchPasswd",
                                    "frameOutside", "pictureOutside", "pictureThroughLink",
                                    "pictureHidden"})
            QVERIFY2(probe.value(QLatin1String(attempt)) == QJsonValue(QStringLiteral("blocked")),
                     qPrintable(QLatin1String(attempt) + QStringLiteral(": ")
                                + probe.value(QLatin1String(attempt)).toVariant().toString()));
    }

    void aLocalPagesPopupHasNoOpener()
    {
        auto window = createWindow({m_page});
        TChromium *opener = parts(window).view(0);
        QVERIFY(waitForLoad(opener, QUrl::fromLocalFile(m_page).toString()));
        // The handle is kept in window.popup so that the last check can try to reach the new page
        // from this side.
        runScript(opener->Browser(), QStringLiteral("window.popup = window.open('page_files/frame.html')"));
        QTRY_COMPARE_WITH_TIMEOUT(parts(window).tabStrip()->count(), 2, 20000);
        const QString frame = QUrl::fromLocalFile(path(QStringLiteral("saved/page_files/frame.html"))).toString();
        // The second tab must hold frame.html before either side is asked, or the answers would be
        // about a page still on its way.
        QVERIFY(waitForLoad(parts(window).view(1), frame));
        // The pop-up is a page of its own: neither side can reach into the other.
        QCOMPARE(runScript(parts(window).view(1)->Browser(), QStringLiteral("window.opener === null")).toBool(),
                 true);
        // A read that succeeded would return "own frame". A null handle and a refused access both
        // throw, so either ends as "blocked".
        QCOMPARE(runScript(opener->Browser(),
                           QStringLiteral("(() => { try { return window.popup.document.body.innerText; }"
                                          " catch (e) { return 'blocked'; } })()"))
                         .toString(),
                 QStringLiteral("blocked"));
    }
};

MISTPANE_TEST_MAIN(LocalFilesTest)
#include "tst_localfiles.moc"
