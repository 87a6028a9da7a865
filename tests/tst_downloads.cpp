// Downloads through the real engine from a local server: the save dialog, the progress and
// completion dialogs, the file on disk, and what happens when a download cannot finish.
#include "app/MainUnit.h"
#include "app/Startup.h"
#include "browsing/BrowserTabs.h"
#include "browsing/TTabObject.h"
#include "downloads/DownloadCommands.h"
#include "downloads/DownloadHistory.h"
#include "downloads/DownloadManager.h"
#include "downloads/DownloadRules.h"
#include "downloads/DownloadsWindow.h"
#include "downloads/TCefStreamDownloadHandler.h"
#include "downloads/TOKHelpBottomDlg.h"
#include "downloads/TProgressDlg.h"
#include "downloads/TSaveDialog.h"
#include "dialogs/PreferencesDialog.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QToolButton>
#include <QTreeWidget>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <algorithm>

using namespace TestSupport;

namespace {

// The bytes served for a file of this size: no run repeats within a few megabytes, so a
// misplaced chunk shows.
QByteArray content(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) % 253);
    return bytes;
}

// /file?size=N&name=X serves N bytes as an attachment named X, with a Content-Length
// unless length=0. pause=M stops after M bytes until resume(); cut=M drops the
// connection after M bytes (every time: the engine retries on its own).
class DownloadServer
{
public:
    DownloadServer()
    {
        m_server.route(QStringLiteral("/file"), [this](const QHttpServerRequest &request,
                                                       QHttpServerResponder &&responder) {
            serve(request.query(), std::move(responder));
        });
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool isListening() const { return m_port != 0; }

    QString url(const QString &query) const
    {
        return QStringLiteral("http://127.0.0.1:%1/file?%2").arg(m_port).arg(query);
    }

    int pausedCount() const { return int(m_paused.size()); }
    // Paused answers whose connection the browser still holds open: once none is, nothing
    // more of them can reach the browser.
    int pausedAndHeld() const
    {
        return int(std::count_if(m_paused.begin(), m_paused.end(), [](const Paused &paused) {
            return paused.socket && paused.socket->state() == QAbstractSocket::ConnectedState;
        }));
    }
    int requestCount() const { return m_requests; }

    void resume()
    {
        for (Paused &paused : m_paused) {
            // The responder's own pointer dangles once the connection is gone.
            QTcpSocket *socket = paused.socket;
            if (!socket || socket->state() != QAbstractSocket::ConnectedState)
                continue;
            paused.responder->writeBody(paused.rest);
            if (paused.closeAtEnd)
                socket->disconnectFromHost();
        }
        m_paused.clear();
    }

private:
    void serve(const QUrlQuery &query, QHttpServerResponder &&responder)
    {
        ++m_requests;
        const qint64 size = query.queryItemValue(QStringLiteral("size")).toLongLong();
        const QByteArray name = query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded).toUtf8();
        const bool length = query.queryItemValue(QStringLiteral("length")) != QLatin1String("0");
        const qint64 pause = query.queryItemValue(QStringLiteral("pause")).toLongLong();
        const qint64 cut = query.queryItemValue(QStringLiteral("cut")).toLongLong();
        const QByteArray bytes = content(size);

        responder.writeStatusLine();
        responder.writeHeader("Content-Type", "application/octet-stream");
        responder.writeHeader("Content-Disposition", "attachment; filename=\"" + name + "\"");
        if (length)
            responder.writeHeader("Content-Length", QByteArray::number(size));
        else
            responder.writeHeader("Connection", "close");
        QTcpSocket *socket = responder.socket();
        if (cut > 0) {
            responder.writeBody(bytes.left(cut));
            socket->flush();
            QTimer::singleShot(200, socket, [socket] { socket->abort(); });
        } else if (pause > 0) {
            responder.writeBody(bytes.left(pause));
            m_paused.push_back({socket, std::make_unique<QHttpServerResponder>(std::move(responder)),
                                bytes.mid(pause), !length});
        } else {
            responder.writeBody(bytes);
            if (!length)
                socket->disconnectFromHost();
        }
    }

    QHttpServer m_server;
    quint16 m_port = 0;
    int m_requests = 0;
    struct Paused
    {
        QPointer<QTcpSocket> socket;
        std::unique_ptr<QHttpServerResponder> responder;
        QByteArray rest;
        bool closeAtEnd; // without a Content-Length the end of the connection ends the body
    };
    std::vector<Paused> m_paused;
};

// What the tests saw of a modal dialog.
struct Seen
{
    QString kind; // "complete", "message", "save"
    QString fileName;
    QString size;
    QString text;
};

// Answers every modal dialog the program shows, from the event loop, the way a user
// would, and records what it saw.
class ModalAnswerer : public QObject
{
public:
    enum class Completion { Escape, Enter, Open };

    ModalAnswerer()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::answer);
        m_timer.start();
    }

    Completion completion = Completion::Escape;
    // Typed into the real save dialog's file name; empty: Escape.
    QString typedFileName;
    QList<Seen> seen;

    QList<Seen> seenOf(const QString &kind) const
    {
        QList<Seen> matching;
        for (const Seen &s : seen)
            if (s.kind == kind)
                matching.append(s);
        return matching;
    }

private:
    void answer()
    {
        m_answering.removeAll(nullptr);
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || m_answering.contains(modal))
            return;
        // A dialog stays answered until it hides (eventFilter): on a slow run it is still
        // shown for a moment after the answer and must not be answered, and counted, twice;
        // a dialog shown again is answered again.
        m_answering.append(modal);
        modal->installEventFilter(this);
        // Answered from a timer of its own, so that this one keeps ticking: a dialog that
        // opens while the answer is delivered (the other download completing meanwhile) is
        // answered as well, instead of waiting under the first one for ever.
        QTimer::singleShot(0, modal, [this, modal = QPointer<QWidget>(modal)] {
            // Another dialog opened over it meanwhile (the other download completing): the
            // answer would go to a blocked window and be lost. Let it be answered again once
            // it is on top.
            if (modal && modal != QApplication::activeModalWidget()) {
                forget(modal);
                return;
            }
            if (auto *done = qobject_cast<TOKHelpBottomDlg *>(modal))
                answerCompletion(done);
            else if (auto *box = qobject_cast<QMessageBox *>(modal))
                answerMessage(box);
            else if (auto *save = qobject_cast<QFileDialog *>(modal))
                answerSave(save);
        });
    }

    void answerCompletion(TOKHelpBottomDlg *dialog)
    {
        seen.append({QStringLiteral("complete"), dialog->FileNameLabel1->text(),
                     dialog->SizeLabel1->text(), dialog->windowTitle()});
        switch (completion) {
        case Completion::Escape:
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
            break;
        case Completion::Enter:
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
            break;
        case Completion::Open:
            QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
            break;
        }
    }

    void answerMessage(QMessageBox *box)
    {
        seen.append({QStringLiteral("message"), QString(), QString(), box->text()});
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    }

    void answerSave(QFileDialog *dialog)
    {
        auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        seen.append({QStringLiteral("save"), nameEdit ? nameEdit->text() : QString(), QString(),
                     dialog->directory().absolutePath()});
        if (typedFileName.isEmpty()) {
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
            return;
        }
        QTest::keyClick(dialog->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : std::as_const(typedFileName))
            QTest::keyClick(dialog->windowHandle(), c.toLatin1());
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    }

    void forget(QObject *dialog)
    {
        m_answering.removeIf([dialog](const QPointer<QWidget> &w) { return w == dialog; });
        dialog->removeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            forget(watched);
        return false;
    }

    QTimer m_timer;
    QList<QPointer<QWidget>> m_answering;
};

// Receives what the program hands to the desktop to open.
class OpenedFiles : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<TProgressDlg *> progressDialogsOf(TForm1 *window)
{
    return window->findChildren<TProgressDlg *>();
}

} // namespace

class DownloadsTest : public QObject
{
    Q_OBJECT

    DownloadServer m_server;
    std::unique_ptr<TForm1> m_window;
    std::unique_ptr<QTemporaryDir> m_target;
    std::unique_ptr<ModalAnswerer> m_answerer;
    OpenedFiles m_opened;
    QStringList m_proposed;

    // The save dialog answers with this name in the target folder, whatever it proposed.
    void saveAs(const QString &name)
    {
        parts(m_window).downloads()->saveDialog()->setChooser([this, name](const QString &proposed) {
            m_proposed.append(proposed);
            return std::optional<QString>(m_target->filePath(name));
        });
    }

    // The save dialog answers with the proposed name in the target folder.
    void saveAsProposed()
    {
        parts(m_window).downloads()->saveDialog()->setChooser([this](const QString &proposed) {
            m_proposed.append(proposed);
            return std::optional<QString>(m_target->filePath(QFileInfo(proposed).fileName()));
        });
    }

    void startDownload(int tab, const QString &query)
    {
        parts(m_window).view(tab)->Load(m_server.url(query));
    }

    DownloadManager *router() const { return m_window->findChild<DownloadManager *>(); }

    // The files below the target folder, at any depth.
    QStringList allFiles() const
    {
        QStringList files;
        QDirIterator it(m_target->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(m_target->path()).relativeFilePath(it.next()));
        files.sort();
        return files;
    }

    QStringList targetFiles() const
    {
        return QDir(m_target->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase()
    {
        // As the program starts: its language, and Qt's own texts in it.
        Startup::useJapanese();
        QVERIFY(m_server.isListening());
        QVERIFY(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)));
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_opened, "open");
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void init()
    {
        clearSettings();
        QFile::remove(DownloadHistory::defaultPath());
        storeHomePage(QStringLiteral("about:blank"));
        m_target = std::make_unique<QTemporaryDir>(homeFolder() + QStringLiteral("/target-XXXXXX"));
        QVERIFY(m_target->isValid());
        m_proposed.clear();
        m_opened.urls.clear();
        m_answerer = std::make_unique<ModalAnswerer>();
        m_window = createWindow();
        QVERIFY(waitForLoad(parts(m_window).view(0), QStringLiteral("about:blank")));
    }

    void cleanup()
    {
        m_server.resume();
        if (m_window)
            m_window->close();
        m_window.reset();
        m_answerer.reset();
        QVERIFY(!QApplication::activeModalWidget());
    }

    void downloadWithLength_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("Escape: not opened") << int(ModalAnswerer::Completion::Escape) << false;
        QTest::newRow("Enter: not opened") << int(ModalAnswerer::Completion::Enter) << false;
        QTest::newRow("ファイルを開く") << int(ModalAnswerer::Completion::Open) << true;
    }

    void downloadWithLength()
    {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        m_answerer->completion = ModalAnswerer::Completion(answer);
        saveAs(QStringLiteral("chosen.bin"));
        const qint64 size = 3000123;
        startDownload(0, QStringLiteral("size=%1&name=served.bin&pause=1523999").arg(size));

        QTRY_COMPARE_WITH_TIMEOUT(progressDialogsOf(m_window.get()).size(), 1, 20000);
        TProgressDlg *progress = progressDialogsOf(m_window.get()).constFirst();
        QVERIFY(parts(m_window).downloads()->progressDialogs() == QList<QWidget *>{progress});
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->windowTitle(), QStringLiteral("ダウンロード中..."));
        QVERIFY(!(progress->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(progress->size(), QSize(450, 77));
        QCOMPARE(progress->FileNameLabel1->text(), QStringLiteral("served.bin"));
        // Stopped by the server at a known count; the dialog follows the engine's count.
        QTRY_COMPARE_WITH_TIMEOUT(progress->StatusLabel1->text(),
                                  QStringLiteral("ダウンロード中... 1523 Kb"), 20000);
        QCOMPARE(progress->ProgressBar1->value(), 1523);
        QCOMPARE(progress->ProgressBar1->minimum(), 0);
        QCOMPARE(progress->ProgressBar1->maximum(), 3000);
        QVERIFY(!QFile::exists(m_target->filePath(QStringLiteral("chosen.bin"))));

        m_server.resume();
        QTRY_COMPARE_WITH_TIMEOUT(m_answerer->seenOf(QStringLiteral("complete")).size(), 1, 20000);
        const Seen done = m_answerer->seenOf(QStringLiteral("complete")).constFirst();
        QCOMPARE(done.fileName, QStringLiteral("chosen.bin")); // the chosen name, not the served
        QCOMPARE(done.size, QStringLiteral("2929 KB"));
        QCOMPARE(done.text, QStringLiteral("ダイアログ"));
        QCOMPARE(parts(m_window).statusBar()->currentMessage(), QStringLiteral("ダウンロード完了"));
        QVERIFY(progressDialogsOf(m_window.get()).isEmpty());
        QVERIFY(parts(m_window).downloads()->progressDialogs().isEmpty());
        QCOMPARE(fileBytes(m_target->filePath(QStringLiteral("chosen.bin"))), content(size));
        QCOMPARE(targetFiles(), QStringList{QStringLiteral("chosen.bin")});
        QTRY_VERIFY(router()->running().isEmpty());
        const QList<QUrl> expected{QUrl::fromLocalFile(m_target->filePath(QStringLiteral("chosen.bin")))};
        QCOMPARE(m_opened.urls, opened ? expected : QList<QUrl>());
        QVERIFY(m_answerer->seenOf(QStringLiteral("message")).isEmpty());
    }

    void existingFileIsReplacedAtCompletion()
    {
        const QString path = m_target->filePath(QStringLiteral("served.bin"));
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("older contents");
        existing.close();
        saveAsProposed();
        startDownload(0, QStringLiteral("size=250000&name=served.bin&pause=100000"));
        QTRY_COMPARE_WITH_TIMEOUT(progressDialogsOf(m_window.get()).size(), 1, 20000);
        // Kept while the download runs: a failed download leaves it as it was.
        QCOMPARE(fileBytes(path), QByteArray("older contents"));
        m_server.resume();
        QTRY_COMPARE_WITH_TIMEOUT(m_answerer->seenOf(QStringLiteral("complete")).size(), 1, 20000);
        QCOMPARE(fileBytes(path), content(250000));
    }

    // Set in the preferences not to ask: a download goes to the chosen folder under a free
    // name and replaces no file; a chosen folder that has gone is told and nothing is saved
    // anywhere else.
    void withoutAskingADownloadGoesToTheChosenFolder()
    {
        bool asked = false;
        parts(m_window).downloads()->saveDialog()->setChooser([&asked](const QString &) {
            asked = true;
            return std::optional<QString>();
        });
        pressKey(m_window.get(), Qt::Key_Comma, Qt::ControlModifier);
        QPointer<PreferencesDialog> dialog;
        QTRY_VERIFY(dialog = m_window->findChild<PreferencesDialog *>());
        QTRY_VERIFY(dialog->isVisible());
        auto *folder = dialog->findChild<QLineEdit *>(QStringLiteral("DownloadFolderEdit1"));
        click(folder);
        QTRY_VERIFY(folder->hasFocus());
        pressKey(dialog, Qt::Key_A, Qt::ControlModifier);
        typeText(dialog, m_target->path());
        auto *ask = dialog->findChild<QCheckBox *>(QStringLiteral("AskWhereToSave1"));
        QVERIFY(ask->isChecked()); // the default
        click(ask, QPoint(8, ask->height() / 2));
        QVERIFY(!ask->isChecked());
        click(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
        QTRY_VERIFY(!dialog);

        const QString existing = m_target->filePath(QStringLiteral("served.bin"));
        QFile older(existing);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older contents");
        older.close();
        startDownload(0, QStringLiteral("size=250000&name=served.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(m_answerer->seenOf(QStringLiteral("complete")).size(), 1, 20000);
        QCOMPARE(m_answerer->seenOf(QStringLiteral("complete")).constFirst().fileName, QStringLiteral("served (1).bin"));
        QCOMPARE(fileBytes(m_target->filePath(QStringLiteral("served (1).bin"))), content(250000));
        QCOMPARE(fileBytes(existing), QByteArray("older contents"));
        QVERIFY(!asked);

        QVERIFY(QDir(m_target->path()).removeRecursively());
        startDownload(0, QStringLiteral("size=1000&name=gone.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(m_answerer->seenOf(QStringLiteral("message")).size(), 1, 20000);
        QVERIFY2(m_answerer->seenOf(QStringLiteral("message")).constFirst().text.contains(m_target->path()),
                 qPrintable(m_answerer->seenOf(QStringLiteral("message")).constFirst().text));
        QVERIFY(!QFileInfo::exists(m_target->path()));
        QVERIFY(!QFileInfo::exists(defaultDownloadFolder() + QStringLiteral("/gone.bin")));
        QVERIFY(!asked);
        QTRY_VERIFY(router()->running().isEmpty());
    }

    void downloadWithoutLength()
    {
        saveAsProposed();
        startDownload(0, QStringLiteral("size=250000&name=nolength.bin&length=0&pause=100000"));
        QTRY_COMPARE_WITH_TIMEOUT(progressDialogsOf(m_window.get()).size(), 1, 20000);
        TProgressDlg *progress = progressDialogsOf(m_window.get()).constFirst();
        QTRY_COMPARE_WITH_TIMEOUT(progress->StatusLabel1->text(),
                                  QStringLiteral("ダウンロード中... 100 Kb"), 20000);
        QCOMPARE(progress->ProgressBar1->maximum(), 0);

        m_server.resume();
        QTRY_COMPARE_WITH_TIMEOUT(m_answerer->seenOf(QStringLiteral("complete")).size(), 1, 20000);
        // No size was announced: the dialog gives what came (250000 / 1024).
        QCOMPARE(m_answerer->seenOf(QStringLiteral("complete")).constFirst().size,
                 QStringLiteral("244 KB"));
        QCOMPARE(fileBytes(m_target->filePath(QStringLiteral("nolength.bin"))), content(250000));
    }

    void twoDownloadsAtOnce()
    {
        saveAsProposed();
        parts(m_window).command(Command::AddTabAction1)->trigger();
        QVERIFY(waitForLoad(parts(m_window).view(1), QStringLiteral("about:blank")));
        startDownload(0, QStringLiteral("size=2100000&name=first.bin&pause=700000"));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.pausedCount(), 1, 20000);
        startDownload(1, QStringLiteral("size=1700000&name=second.bin&pause=900000"));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.pausedCount(), 2, 20000);

        QTRY_COMPARE_WITH_TIMEOUT(parts(m_window).downloads()->progressDialogs().size(), 2, 20000);
        auto *first = static_cast<TProgressDlg *>(parts(m_window).downloads()->progressDialogs().at(0));
        auto *second = static_cast<TProgressDlg *>(parts(m_window).downloads()->progressDialogs().at(1));
        QCOMPARE(first->FileNameLabel1->text(), QStringLiteral("first.bin"));
        QCOMPARE(second->FileNameLabel1->text(), QStringLiteral("second.bin"));
        QVERIFY(first->isVisible() && second->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(first->StatusLabel1->text(),
                                  QStringLiteral("ダウンロード中... 700 Kb"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(second->StatusLabel1->text(),
                                  QStringLiteral("ダウンロード中... 900 Kb"), 20000);
        QCOMPARE(first->ProgressBar1->maximum(), 2100);
        QCOMPARE(second->ProgressBar1->maximum(), 1700);
        QCOMPARE(router()->running().size(), 2);

        m_server.resume();
        QTRY_COMPARE_WITH_TIMEOUT(m_answerer->seenOf(QStringLiteral("complete")).size(), 2, 20000);
        QStringList completed;
        for (const Seen &s : m_answerer->seenOf(QStringLiteral("complete")))
            completed.append(s.fileName + QLatin1Char(' ') + s.size);
        completed.sort();
        QCOMPARE(completed, (QStringList{QStringLiteral("first.bin 2050 KB"),
                                         QStringLiteral("second.bin 1660 KB")}));
        QCOMPARE(fileBytes(m_target->filePath(QStringLiteral("first.bin"))), content(2100000));
        QCOMPARE(fileBytes(m_target->filePath(QStringLiteral("second.bin"))), content(1700000));
        QVERIFY(parts(m_window).downloads()->progressDialogs().isEmpty());
        QVERIFY(progressDialogsOf(m_window.get()).isEmpty());
    }

    // The user gives both the same name (no file there yet, so nothing asks): the later one
    // gets a free name instead of replacing the first one's file.
    void twoDownloadsOfOneNameNeverShareAFile()
    {
        saveAs(QStringLiteral("same.bin"));
        parts(m_window).command(Command::AddTabAction1)->trigger();
        QVERIFY(waitForLoad(parts(m_window).view(1), QStringLiteral("about:blank")));
        startDownload(0, QStringLiteral("size=2100000&name=same.bin&pause=700000"));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.pausedCount(), 1, 20000);
        startDownload(1, QStringLiteral("size=1700000&name=same.bin&pause=900000"));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.pausedCount(), 2, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(router()->running().size(), 2, 20000);
        m_server.resume();
        QTRY_VERIFY_WITH_TIMEOUT(router()->running().isEmpty(), 20000);
        QCOMPARE(fileBytes(m_target->filePath(QStringLiteral("same.bin"))), content(2100000));
        QCOMPARE(fileBytes(m_target->filePath(QStringLiteral("same (1).bin"))), content(1700000));
        QStringList paths;
        for (const DownloadEntry &entry : router()->history()->entries())
            paths.append(QFileInfo(entry.path).fileName());
        paths.sort();
        QCOMPARE(paths.mid(paths.size() - 2), (QStringList{"same (1).bin", "same.bin"}));
    }

    // A page's script starts downloads by itself: the first after the user's action asks as
    // ever, the others are stopped and told; allowed from the status bar, they ask again.
    void aPageStartsNoFurtherDownloadsByItself()
    {
        saveAsProposed();
        TChromium *view = parts(m_window).view(0);
        const QString page = server().url(QStringLiteral("/page?title=Auto")).toString();
        view->Load(page);
        QVERIFY(waitForLoad(view, page));
        const QString script = QStringLiteral(
                "for (const name of %1) { const frame = document.createElement('iframe');"
                "  frame.src = '%2'.replace('NAME', name); document.body.appendChild(frame); }");
        const QString file = m_server.url(QStringLiteral("size=100&name=NAME"));
        // All three reach the program before the user allows anything (a late one would
        // rightly be allowed).
        QSignalSpy requested(profile(), &QWebEngineProfile::downloadRequested);
        runScript(view->page(), script.arg(QStringLiteral("['auto1.bin', 'auto2.bin', 'auto3.bin']"), file));
        QTRY_COMPARE_WITH_TIMEOUT(requested.count(), 3, 20000);
        QVERIFY(queuedCallsHaveRun());
        QTRY_COMPARE_WITH_TIMEOUT(m_proposed.size(), 1, 20000);
        // Made when the first download is stopped.
        QToolButton *notice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notice = m_window->findChild<QToolButton *>(QStringLiteral("DownloadsBlocked1")))
                                         && notice->isVisible(),
                                 20000);
        QTRY_VERIFY_WITH_TIMEOUT(router()->running().isEmpty(), 20000);
        // What the page asked for after the first is not there, nor asked about.
        // (Which frame's answer comes first is the network's business.)
        QCOMPARE(m_proposed.size(), 1);
        const QString first = QFileInfo(m_proposed.constFirst()).fileName();
        QVERIFY2(QStringList({"auto1.bin", "auto2.bin", "auto3.bin"}).contains(first), qPrintable(first));
        QCOMPARE(targetFiles(), QStringList{first});

        QVERIFY(notice->isVisible());
        click(notice);
        QTRY_VERIFY(!notice->isVisible());
        runScript(view->page(), script.arg(QStringLiteral("['auto4.bin', 'auto5.bin']"), file));
        QTRY_COMPARE_WITH_TIMEOUT(m_proposed.size(), 3, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(router()->running().isEmpty(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(targetFiles(), (QStringList{first, "auto4.bin", "auto5.bin"}), 20000);
    }

    void cancelInTheSaveDialogCreatesNothing()
    {
        // The real dialog, answered with Escape.
        startDownload(0, QStringLiteral("size=50000&name=unwanted.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(m_answerer->seenOf(QStringLiteral("save")).size(), 1, 20000);
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        const Seen save = m_answerer->seenOf(QStringLiteral("save")).constFirst();
        QCOMPARE(save.fileName, QStringLiteral("unwanted.bin"));
        QCOMPARE(save.text, downloads);
        // The answer has been acted on: a wrongly started download would show by now.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(queuedCallsHaveRun());
        QVERIFY(progressDialogsOf(m_window.get()).isEmpty());
        QVERIFY(parts(m_window).downloads()->progressDialogs().isEmpty());
        QVERIFY(router()->running().isEmpty());
        QCOMPARE(QDir(downloads).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList());
        QVERIFY(m_answerer->seenOf(QStringLiteral("complete")).isEmpty());
        QVERIFY(m_answerer->seenOf(QStringLiteral("message")).isEmpty());
    }

    void theSaveDialogAsksBeforeReplacingAFile()
    {
        // The server names its file after one of the user's; Enter in the dialog must not
        // replace it without a question (Qt's own, whose default is No).
        m_answerer.reset();
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        const QString mine = QDir(downloads).filePath(QStringLiteral("passwd"));
        QFile file(mine);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mine");
        file.close();

        // Answered from the dialogs' own loops, step by step; each key from a timer of its
        // own, since the key may open a loop in which this timer would not tick.
        QStringList steps;
        QString question;
        QTimer driver;
        const auto press = [](QWidget *window, Qt::Key key) {
            QTimer::singleShot(0, window, [window, key] { QTest::keyClick(window->windowHandle(), key); });
        };
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (dialog && steps.isEmpty()) {
                steps.append(QStringLiteral("enter"));
                press(dialog, Qt::Key_Return);
            } else if (box && steps.size() == 1) {
                steps.append(QStringLiteral("no"));
                question = box->text();
                press(box, Qt::Key_Return);
            } else if (dialog && steps.size() == 2) {
                steps.append(fileBytes(mine) == "mine" ? QStringLiteral("kept") : QStringLiteral("lost"));
                press(dialog, Qt::Key_Escape);
            }
        });
        driver.start(50);
        startDownload(0, QStringLiteral("size=5000&name=passwd"));
        QTRY_COMPARE_WITH_TIMEOUT(steps.size(), 3, 30000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(steps, (QStringList{"enter", "no", "kept"}));
        QVERIFY2(question.contains(QStringLiteral("passwd")), qPrintable(question));
        QVERIFY(queuedCallsHaveRun()); // the last Escape has been acted on
        QCOMPARE(fileBytes(mine), QByteArray("mine"));
        QVERIFY(progressDialogsOf(m_window.get()).isEmpty());
        QVERIFY(QFile::remove(mine));
    }

    void aDownloadLeavesTheBarAtThePageShown()
    {
        // The page shown stays, and so does its address: Return in the bar must not start
        // the download again.
        parts(m_window).view(0)->Load(server().url(QStringLiteral("/page?title=Shown")).toString());
        QVERIFY(waitForLoad(parts(m_window).view(0), server().url(QStringLiteral("/page")).toString()));
        const QString shown = parts(m_window).view(0)->Browser()->url().toString(QUrl::FullyEncoded);
        QTRY_COMPARE(parts(m_window).addressBar()->currentText(), shown);
        saveAsProposed();
        startDownload(0, QStringLiteral("size=30000&name=barless.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(m_answerer->seenOf(QStringLiteral("complete")).size(), 1, 20000);
        QTRY_VERIFY(parts(m_window).addressBar()->isEnabled());
        QCOMPARE(parts(m_window).addressBar()->currentText(), shown);
        QCOMPARE(parts(m_window).record(0)->URL, shown);
    }

    void theSaveDialogOpensInTheDownloadFolderInTheProgramsLanguage()
    {
        // A download folder not made yet is made, rather than the dialog opening in the
        // process's working folder; what the dialog lists is in Japanese.
        m_answerer.reset();
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QVERIFY(QDir(downloads).removeRecursively());
        QString folder;
        QStringList shown;
        bool waitForAFile = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || !folder.isEmpty())
                return;
            // A file of the folder, listed in the dialog once it has looked.
            auto *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            if (waitForAFile && (!list || list->model()->rowCount(list->rootIndex()) == 0))
                return;
            if (waitForAFile) {
                for (int column = 0; column < 4; ++column)
                    shown.append(list->model()->index(0, column, list->rootIndex()).data().toString());
            }
            folder = dialog->directory().absolutePath();
            QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape); });
        });
        driver.start(50);
        startDownload(0, QStringLiteral("size=100&name=first.bin"));
        QTRY_VERIFY_WITH_TIMEOUT(!folder.isEmpty(), 20000);
        QCOMPARE(folder, QDir(downloads).absolutePath());

        // Again with a file in it: its size and date are written as the program writes them.
        QFile file(QDir(downloads).filePath(QStringLiteral("small.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100, 'x'));
        file.close();
        folder.clear();
        waitForAFile = true;
        QTRY_VERIFY(!QApplication::activeModalWidget());
        startDownload(0, QStringLiteral("size=100&name=second.bin"));
        QTRY_VERIFY_WITH_TIMEOUT(!folder.isEmpty() && !shown.isEmpty(), 20000);
        QCOMPARE(shown.value(0), QStringLiteral("small.txt"));
        QVERIFY2(shown.value(1).contains(QStringLiteral("バイト")), qPrintable(shown.join(u'|')));
        QCOMPARE(shown.value(3), QLocale().toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
        for (const QString &text : std::as_const(shown))
            QVERIFY2(!text.contains(QLatin1String("bytes")) && !text.contains(QLatin1String("Dec")),
                     qPrintable(text));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(QFile::remove(file.fileName()));
    }

    void completionDialogsOpenAtOnceDoNotHideEachOther()
    {
        m_answerer.reset();
        saveAsProposed();
        QList<QPoint> places;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            QList<TOKHelpBottomDlg *> open;
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<TOKHelpBottomDlg *>(widget); dialog && dialog->isVisible())
                    open.append(dialog);
            if (open.size() < 2 || !places.isEmpty())
                return;
            for (TOKHelpBottomDlg *dialog : open)
                places.append(dialog->pos());
            for (TOKHelpBottomDlg *dialog : open)
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
        });
        watcher.start(50);
        startDownload(0, QStringLiteral("size=2000&name=one.bin"));
        parts(m_window).command(Command::AddTabAction1)->trigger();
        startDownload(1, QStringLiteral("size=2000&name=two.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(places.size(), 2, 20000);
        const QPoint step = places.at(0) - places.at(1);
        QCOMPARE(QPoint(std::abs(step.x()), std::abs(step.y())), QPoint(24, 24));
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // Whether a finished file opens follows what the desktop says of its type; its folder
    // opens whatever it says. From the completion dialog and from the list.
    void openingFollowsWhatTheDesktopAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("fileOpens");
        QTest::newRow("this program") << int(DesktopAnswer::ThisProgram) << true;
        QTest::newRow("no program") << int(DesktopAnswer::NoProgram) << false;
        QTest::newRow("no xdg-mime at all") << int(DesktopAnswer::NoXdgMime) << true;
    }

    void openingFollowsWhatTheDesktopAnswers()
    {
        QFETCH(int, answer);
        QFETCH(bool, fileOpens);
        setDesktopAnswer(DesktopAnswer(answer));
        const auto restore = qScopeGuard([] { setDesktopAnswer(DesktopAnswer::ThisProgram); });
        const QString noProgram = QStringLiteral("nobody.xyz を開くプログラムがありません。");
        const QList<QUrl> file{QUrl::fromLocalFile(m_target->filePath(QStringLiteral("nobody.xyz")))};

        // One way of opening the file has ended: the file opened, or the one more message.
        const auto toldOrOpened = [&](int messages) {
            if (fileOpens) {
                QTRY_COMPARE(m_opened.urls, file);
                return;
            }
            QTRY_COMPARE(m_answerer->seenOf(QStringLiteral("message")).size(), messages);
            QCOMPARE(m_answerer->seenOf(QStringLiteral("message")).constLast().text, noProgram);
            QCOMPARE(m_opened.urls, QList<QUrl>());
        };

        m_answerer->completion = ModalAnswerer::Completion::Open;
        saveAsProposed();
        startDownload(0, QStringLiteral("size=2000&name=nobody.xyz"));
        QTRY_COMPARE_WITH_TIMEOUT(m_answerer->seenOf(QStringLiteral("complete")).size(), 1, 20000);
        toldOrOpened(1);
        if (QTest::currentTestFailed())
            return;

        QTRY_VERIFY(!QApplication::activeModalWidget());
        m_opened.urls.clear();
        parts(m_window).command(Command::DownloadsAction1)->trigger();
        auto *list = m_window->findChild<DownloadsWindow *>();
        QVERIFY(list);
        list->DownloadList1->setCurrentItem(list->DownloadList1->topLevelItem(0));
        click(list->OpenButton1);
        toldOrOpened(2);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(!QApplication::activeModalWidget());
        m_opened.urls.clear();
        click(list->OpenFolderButton1);
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(m_target->path())});
    }

    void realSaveDialogSavesTheTypedName()
    {
        m_answerer->typedFileName = QStringLiteral("typed.bin");
        startDownload(0, QStringLiteral("size=80000&name=served.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(m_answerer->seenOf(QStringLiteral("complete")).size(), 1, 20000);
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        const QString path = QDir(downloads).filePath(QStringLiteral("typed.bin"));
        QCOMPARE(m_answerer->seenOf(QStringLiteral("complete")).constFirst().fileName,
                 QStringLiteral("typed.bin"));
        QCOMPARE(fileBytes(path), content(80000));
        QVERIFY(QFile::remove(path));
    }

    void suggestedNameWithPath_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::newRow("parent folders") << "../../x.bin";
        QTest::newRow("absolute") << "/etc/x.bin";
        QTest::newRow("subfolder") << "sub/x.bin";
    }

    void suggestedNameWithPath()
    {
        QFETCH(QString, suggested);
        parts(m_window).downloads()->saveDialog()->setChooser([this](const QString &proposed) {
            m_proposed.append(proposed);
            return std::optional<QString>();
        });
        startDownload(0, QStringLiteral("size=1000&name=") + QString::fromLatin1(QUrl::toPercentEncoding(suggested)));
        QTRY_COMPARE_WITH_TIMEOUT(m_proposed.size(), 1, 20000);
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QCOMPARE(m_proposed.constFirst(), QDir(downloads).filePath(QStringLiteral("x.bin")));
    }

    void faults_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("savePath"); // below the target folder
        QTest::addColumn<QString>("fileFirst"); // a regular file made before, or ""
        QTest::addColumn<QString>("removedMidway"); // a folder removed while bytes arrive, or ""
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("progressShown");
        // As root nothing is unwritable; a path below a regular file is.
        QTest::newRow("target folder is a file")
                << "size=300000&name=out.bin" << "afile/out.bin" << "afile" << ""
                << "保存先はフォルダーではありません。" << false;
        QTest::newRow("target folder removed while downloading")
                << "size=900000&name=out.bin&pause=300000" << "sub/out.bin" << "" << "sub"
                << "ファイルを書き込めませんでした。" << true;
        QTest::newRow("server drops the connection")
                << "size=2000000&name=out.bin&cut=300000" << "out.bin" << "" << ""
                << "サーバーからのデータが途中で終わりました。" << true;
    }

    void faults()
    {
        QFETCH(QString, query);
        QFETCH(QString, savePath);
        QFETCH(QString, fileFirst);
        QFETCH(QString, removedMidway);
        QFETCH(QString, reason);
        QFETCH(bool, progressShown);
        if (!fileFirst.isEmpty()) {
            QFile file(m_target->filePath(fileFirst));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (!removedMidway.isEmpty())
            QVERIFY(QDir(m_target->path()).mkdir(removedMidway));
        const QStringList before = allFiles();
        const QString chosen = m_target->filePath(savePath);
        saveAs(savePath);
        startDownload(0, query);
        bool sawProgress = false;
        if (!removedMidway.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(m_server.pausedCount(), 1, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(chosen + QStringLiteral(".download")), 20000);
            sawProgress = !progressDialogsOf(m_window.get()).isEmpty();
            QVERIFY(QDir(m_target->filePath(removedMidway)).removeRecursively());
            m_server.resume();
        }
        QElapsedTimer timer;
        timer.start();
        while (m_answerer->seenOf(QStringLiteral("message")).isEmpty() && timer.elapsed() < 60000) {
            sawProgress = sawProgress || !progressDialogsOf(m_window.get()).isEmpty();
            QTest::qWait(10);
        }
        const QList<Seen> messages = m_answerer->seenOf(QStringLiteral("message"));
        QCOMPARE(messages.size(), 1);
        const QString text = messages.constFirst().text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(chosen)), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QCOMPARE(sawProgress, progressShown);
        QCOMPARE(m_proposed.size(), 1); // the engine's own retries ask nothing again
        // Nothing stays on screen, nothing is presented as complete, no partial file stays.
        QVERIFY(progressDialogsOf(m_window.get()).isEmpty());
        QVERIFY(parts(m_window).downloads()->progressDialogs().isEmpty());
        QVERIFY(m_answerer->seenOf(QStringLiteral("complete")).isEmpty());
        QVERIFY(parts(m_window).statusBar()->currentMessage() != QStringLiteral("ダウンロード完了"));
        QTRY_VERIFY(router()->running().isEmpty());
        QTRY_COMPARE(allFiles(), before);
    }

    void partialFileOfTheUsersOwnIsKept()
    {
        // A file of the user's that happens to carry the partial name: the engine writes
        // beside it, and a failed download leaves it alone.
        const QString own = m_target->filePath(QStringLiteral("out.bin.download"));
        QFile file(own);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mine");
        file.close();
        saveAs(QStringLiteral("out.bin"));
        startDownload(0, QStringLiteral("size=2000000&name=out.bin&cut=300000"));
        QTRY_COMPARE_WITH_TIMEOUT(m_answerer->seenOf(QStringLiteral("message")).size(), 1, 60000);
        QTRY_COMPARE(targetFiles(), QStringList{QStringLiteral("out.bin.download")});
        QCOMPARE(fileBytes(own), QByteArray("mine"));
    }

    void downloadOfAPageWithoutView()
    {
        saveAsProposed();
        QWebEnginePage page(profile());
        page.download(QUrl(m_server.url(QStringLiteral("size=60000&name=viewless.bin"))),
                      QStringLiteral("viewless.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(m_answerer->seenOf(QStringLiteral("complete")).size(), 1, 20000);
        QCOMPARE(fileBytes(m_target->filePath(QStringLiteral("viewless.bin"))), content(60000));
    }

    // While a tab's download is asked about, the dialog's own loop runs what was queued
    // (a pop-up's window.close()) and timers (the lifecycle discarding a background tab):
    // a closed tab goes, but its view stays until the question is answered (the engine's
    // call that named the page is still under way); a discard waits for the answer; the
    // download goes on.
    void aTabThatGoesWhileItsDownloadIsAskedAbout_data()
    {
        QTest::addColumn<bool>("discarded");
        QTest::newRow("closed") << false;
        QTest::newRow("discarded") << true;
    }

    void aTabThatGoesWhileItsDownloadIsAskedAbout()
    {
        QFETCH(bool, discarded);
        const QString saved = m_target->filePath(QStringLiteral("going.bin"));
        parts(m_window).tabs()->openRightOf(0, QStringLiteral("about:blank"));
        QPointer<TChromium> going = parts(m_window).view(1);
        QVERIFY(waitForLoad(going, QStringLiteral("about:blank")));
        parts(m_window).tabs()->select(0);
        bool viewStayedMeanwhile = false;
        parts(m_window).downloads()->saveDialog()->setChooser([&](const QString &) {
            if (discarded)
                parts(m_window).tabs()->discard(1);
            else
                parts(m_window).tabs()->close(1);
            // As the dialog's loop does, deferred deletions included.
            QTest::qWait(50);
            viewStayedMeanwhile = !going.isNull() && !isDiscarded(going);
            return std::optional<QString>(saved);
        });
        going->Load(m_server.url(QStringLiteral("size=70000&name=going.bin")));
        QTRY_COMPARE_WITH_TIMEOUT(m_answerer->seenOf(QStringLiteral("complete")).size(), 1, 20000);
        QVERIFY(viewStayedMeanwhile);
        QCOMPARE(fileBytes(saved), content(70000));
        QCOMPARE(parts(m_window).tabStrip()->count(), discarded ? 2 : 1);
        if (!discarded) {
            QTRY_VERIFY(going.isNull());
            return;
        }
        QVERIFY(!isDiscarded(going));
        parts(m_window).tabs()->discard(1);
        QVERIFY(isDiscarded(going));
    }

    void droppedDownloadReleasesItsDialog()
    {
        saveAsProposed();
        startDownload(0, QStringLiteral("size=2000000&name=dropped.bin&pause=500000"));
        QTRY_COMPARE_WITH_TIMEOUT(progressDialogsOf(m_window.get()).size(), 1, 20000);
        QWebEngineDownloadRequest *running = nullptr;
        for (auto *request : profile()->findChildren<QWebEngineDownloadRequest *>())
            if (request->state() == QWebEngineDownloadRequest::DownloadInProgress)
                running = request;
        QVERIFY(running);
        delete running; // as the engine may drop it: it is cancelled with it

        QVERIFY(progressDialogsOf(m_window.get()).isEmpty());
        QVERIFY(parts(m_window).downloads()->progressDialogs().isEmpty());
        QVERIFY(router()->running().isEmpty());
        QTRY_COMPARE(m_answerer->seenOf(QStringLiteral("message")).size(), 1);
        QVERIFY(m_answerer->seenOf(QStringLiteral("message")).constFirst().text.contains(
                QStringLiteral("dropped.bin")));
        // The browser has let go of the stopped answer: the rest goes nowhere.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.pausedAndHeld(), 0, 20000);
        m_server.resume();
        QCOMPARE(targetFiles(), QStringList());
        QVERIFY(m_answerer->seenOf(QStringLiteral("complete")).isEmpty());
    }

    // Every download of the profile comes to the window's downloads, also one of a view
    // that is no tab's: it is asked about like any other, and never left pending.
    void aDownloadOfAViewOutsideTheTabsIsAskedAbout()
    {
        int asked = 0;
        parts(m_window).downloads()->saveDialog()->setChooser([&asked](const QString &) {
            ++asked;
            return std::optional<QString>();
        });
        const int requestsBefore = m_server.requestCount();
        {
            QSignalSpy requested(profile(), &QWebEngineProfile::downloadRequested);
            TChromium view(profile(), nullptr);
            view.Load(m_server.url(QStringLiteral("size=1000&name=unclaimed.bin")));
            QTRY_COMPARE_WITH_TIMEOUT(m_server.requestCount(), requestsBefore + 1, 20000);
            // Every handler of the engine's question has run (it is told to them at once).
            QTRY_COMPARE_WITH_TIMEOUT(requested.count(), 1, 20000);
            QVERIFY(queuedCallsHaveRun());
            auto *request = requested.first().first().value<QWebEngineDownloadRequest *>();
            QCOMPARE(request->state(), QWebEngineDownloadRequest::DownloadCancelled);
        }
        QCOMPARE(asked, 1);
        QVERIFY(router()->running().isEmpty());
        QVERIFY(m_answerer->seen.isEmpty());
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        QCOMPARE(QDir(downloads).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    }

    void cancelStopsTheDownloadAndKeepsAnEarlierFile_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<bool>("earlierFile");
        QTest::newRow("button") << false << false;
        QTest::newRow("Escape") << true << false;
        QTest::newRow("button, over an earlier file") << false << true;
    }

    void cancelStopsTheDownloadAndKeepsAnEarlierFile()
    {
        QFETCH(bool, byEscape);
        QFETCH(bool, earlierFile);
        const QString path = m_target->filePath(QStringLiteral("served.bin"));
        if (earlierFile) {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier contents");
        }
        saveAsProposed();
        startDownload(0, QStringLiteral("size=2000000&name=served.bin&pause=700000"));
        QTRY_COMPARE_WITH_TIMEOUT(progressDialogsOf(m_window.get()).size(), 1, 20000);
        TProgressDlg *progress = progressDialogsOf(m_window.get()).constFirst();
        QCOMPARE(progress->size(), QSize(450, 77));
        QCOMPARE(progress->CancelButton1->text(), QStringLiteral("キャンセル"));
        QVERIFY(QRect(QPoint(0, 0), progress->size()).contains(progress->CancelButton1->geometry()));
        const QString partial = path + QStringLiteral(".download");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(partial), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(progress->StatusLabel1->text(), QStringLiteral("ダウンロード中... 700 Kb"), 20000);

        if (byEscape) {
            QTRY_VERIFY(progress->isActiveWindow());
            QTest::keyClick(progress->windowHandle(), Qt::Key_Escape);
        } else {
            click(progress->CancelButton1);
        }
        QTRY_VERIFY(progressDialogsOf(m_window.get()).isEmpty());
        QVERIFY(router()->running().isEmpty());
        QCOMPARE(parts(m_window).statusBar()->currentMessage(), QStringLiteral("ダウンロードを中止しました"));
        // The browser has let go of the stopped answer: the rest goes nowhere.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.pausedAndHeld(), 0, 20000);
        m_server.resume();
        QVERIFY(!QFile::exists(partial));
        QCOMPARE(targetFiles(), earlierFile ? QStringList{QStringLiteral("served.bin")} : QStringList());
        if (earlierFile)
            QCOMPARE(fileBytes(path), QByteArray("earlier contents"));
        // Neither a completion dialog nor a failure message: the user asked for it.
        QVERIFY(m_answerer->seen.isEmpty());
        const QList<DownloadEntry> entries = router()->history()->entries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.constFirst().state, DownloadEntry::State::Cancelled);
    }

    void theListFollowsEveryDownloadAndActsOnIt()
    {
        m_answerer->completion = ModalAnswerer::Completion::Escape;
        saveAsProposed();
        startDownload(0, QStringLiteral("size=300000&name=first.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(m_answerer->seenOf(QStringLiteral("complete")).size(), 1, 20000);
        // The list is the window's, opened by its key wherever the keyboard is.
        QVERIFY(!m_window->findChild<DownloadsWindow *>());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        pressKey(m_window.get(), Qt::Key_J, Qt::ControlModifier);
        auto *list = m_window->findChild<DownloadsWindow *>();
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->DownloadList1->topLevelItemCount(), 1);
        QTreeWidgetItem *first = list->DownloadList1->topLevelItem(0);
        QCOMPARE(first->text(0), QStringLiteral("first.bin"));
        QCOMPARE(first->text(1), QStringLiteral("292 KB"));
        QCOMPARE(first->text(2), QStringLiteral("完了"));
        QVERIFY(list->OpenButton1->isEnabled() && list->OpenFolderButton1->isEnabled());
        QVERIFY(!list->CancelButton1->isEnabled());
        click(list->OpenFolderButton1);
        QCOMPARE(m_opened.urls, QList<QUrl>{QUrl::fromLocalFile(m_target->path())});
        click(list->OpenButton1);
        QCOMPARE(m_opened.urls.last(), QUrl::fromLocalFile(m_target->filePath(QStringLiteral("first.bin"))));

        // A running one comes at the top with its progress, and is cancelled from the list.
        startDownload(0, QStringLiteral("size=2000000&name=second.bin&pause=1000000"));
        QTRY_COMPARE_WITH_TIMEOUT(list->DownloadList1->topLevelItemCount(), 2, 20000);
        QTreeWidgetItem *second = list->DownloadList1->topLevelItem(0);
        QTRY_COMPARE_WITH_TIMEOUT(second->text(2), QStringLiteral("ダウンロード中 50% (976 KB / 1.9 MB)"), 20000);
        QCOMPARE(second->text(0), QStringLiteral("second.bin"));
        list->DownloadList1->setCurrentItem(second);
        QVERIFY(list->CancelButton1->isEnabled() && !list->RemoveButton1->isEnabled());
        QVERIFY(!list->OpenButton1->isEnabled());
        click(list->CancelButton1);
        QTRY_COMPARE(second->text(2), QStringLiteral("中止"));
        QVERIFY(progressDialogsOf(m_window.get()).isEmpty());
        QTRY_VERIFY(!QFile::exists(m_target->filePath(QStringLiteral("second.bin.download"))));

        // Ended ones leave the list on request.
        QVERIFY(list->RemoveButton1->isEnabled());
        click(list->RemoveButton1);
        QCOMPARE(list->DownloadList1->topLevelItemCount(), 1);
        QCOMPARE(router()->history()->entries().size(), 1);

        // What the list holds outlives the window, without the files' contents.
        m_window->close();
        m_window.reset();
        QFile kept(DownloadHistory::defaultPath());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QByteArray bytes = kept.readAll();
        QVERIFY(bytes.contains("first.bin") && !bytes.contains("second.bin"));
        QCOMPARE(int(kept.permissions() & (QFile::ReadOther | QFile::ReadGroup)), 0);
        m_window = createWindow();
        QCOMPARE(router()->history()->entries().size(), 1);
        QCOMPARE(router()->history()->entries().constFirst().name(), QStringLiteral("first.bin"));
        QVERIFY(m_window->findChild<QToolButton *>(QStringLiteral("DownloadsButton1"))->isVisibleTo(m_window.get()));
    }

    void closingAsksFirstWhileDownloadsRun()
    {
        saveAsProposed();
        startDownload(0, QStringLiteral("size=2000000&name=running.bin&pause=500000"));
        QTRY_COMPARE_WITH_TIMEOUT(progressDialogsOf(m_window.get()).size(), 1, 20000);
        const QString partial = m_target->filePath(QStringLiteral("running.bin.download"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(partial), 20000);

        // The question's default (Enter) keeps the window and the download.
        QVERIFY(!m_window->close());
        const QList<Seen> asked = m_answerer->seenOf(QStringLiteral("message"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.constFirst().text, QStringLiteral("ダウンロード中のファイルが 1 件あります。終了しますか？"));
        QVERIFY(m_window->isVisible());
        QCOMPARE(router()->running().size(), 1);
        QVERIFY(QFile::exists(partial));

        // A signal or the session's end closes without a question; the partial file goes
        // and nothing carries the chosen name.
        m_window->closeUnattended();
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_answerer->seenOf(QStringLiteral("message")).size(), 1);
        QVERIFY(progressDialogsOf(m_window.get()).isEmpty());
        QVERIFY(router()->running().isEmpty());
        // The browser has let go of the stopped answer: the rest goes nowhere.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.pausedAndHeld(), 0, 20000);
        m_server.resume();
        QCOMPARE(targetFiles(), QStringList());
    }
};

MISTPANE_TEST_MAIN(DownloadsTest)
#include "tst_downloads.moc"
