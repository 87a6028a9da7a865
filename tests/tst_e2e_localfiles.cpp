// The real program opens a saved page from its command line: the page's own picture,
// style sheet, script and frame load, and its script reads no other file. The page names
// what happened in its title, which the tab shows.
#include "tests/TestSupport.h"
#include "tests/e2e/Desktop.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;

namespace {

// The page judges itself once its load event fires, when picture, style sheet, script and frame
// have finished, and folds the results into one title. Broken wins if any of those four checks
// fails, Leaked follows if either outside read succeeds, and Confined is left otherwise. The test
// below lays out the files, starts the program on the page and waits for that verdict on the tab,
// so the values checked here must match what it writes.
const char *const SavedPage = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Probing</title>
<link rel="stylesheet" href="page_files/style.css"><script src="page_files/script.js"></script>
</head><body><img id="own" src="page_files/picture.png"><iframe id="frame" src="page_files/frame.html"></iframe>
<script>
function read(url) { return fetch(url).then(r => r.text()).then(() => 'read', () => 'blocked'); }
window.addEventListener('load', async () => {
  const own = window.scriptRan === true
      && getComputedStyle(document.body).backgroundColor === 'rgb(1, 2, 3)'
      && document.getElementById('own').naturalWidth === 4
      && document.getElementById('frame').contentDocument.body.innerText.trim() === 'own frame';
  const others = [await read('../outside/secret.txt'), await read('/etc/passwd')];
  document.title = !own ? 'Broken' : others.every(r => r === 'blocked') ? 'Confined' : 'Leaked';
});
</script></body></html>)";

} // namespace

class EndToEndLocalFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void savedPageLoadsItsOwnFilesOnly()
    {
        QTemporaryDir root;
        const auto write = [&](const QString &relative, const QByteArray &content) {
            // QFile creates no folders, so the parents come first.
            QDir().mkpath(QFileInfo(root.filePath(relative)).absolutePath());
            QFile file(root.filePath(relative));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
        write(QStringLiteral("saved/page.html"), SavedPage);
        write(QStringLiteral("saved/page_files/style.css"), "body { background-color: rgb(1, 2, 3); }");
        write(QStringLiteral("saved/page_files/script.js"), "window.scriptRan = true;");
        write(QStringLiteral("saved/page_files/frame.html"), "<p>own frame</p>");
        // From saved/page.html, ../outside/secret.txt resolves to this file, so a blocked read
        // cannot merely mean that it is missing.
        write(QStringLiteral("outside/secret.txt"), "secret");
        // The width of 4 is what the page expects as naturalWidth; a picture that failed to load
        // would give 0.
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(root.filePath(QStringLiteral("saved/page_files/picture.png"))));

        E2E::Desktop desktop;
        QVERIFY2(desktop.error().isEmpty(), qPrintable(desktop.error()));
        E2E::Program program(desktop, {root.filePath(QStringLiteral("saved/page.html"))});
        const E2E::Accessible app = desktop.application(program.pid());
        QVERIFY2(!app.isNull(), qPrintable(program.output()));
        // Both names skipped here come before the verdict. Any other ends the wait, so Broken or
        // Leaked fails at the comparison below, which prints it, and not by a timeout.
        const E2E::Accessible tab = desktop.waitFor(app, QStringLiteral("page tab"), [](const QString &name) {
            return name != QLatin1String("Default") && name != QLatin1String("Probing...");
        });
        QVERIFY2(!tab.isNull(), qPrintable(desktop.describe(app, 6)));
        QCOMPARE(desktop.name(tab), QStringLiteral("Confined..."));
    }
};

MISTPANE_TEST_MAIN(EndToEndLocalFilesTest)
#include "tst_e2e_localfiles.moc"
