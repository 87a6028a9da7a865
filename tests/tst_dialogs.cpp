// The dialogs as built, the About box and its link, and signing in to a page behind HTTP
// authentication.
#include "app/MainUnit.h"
#include "browsing/AddressRules.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TPasswordDlg.h"
#include "downloads/TOKHelpBottomDlg.h"
#include "downloads/TProgressDlg.h"
#include "platform/TRegistry.h"
#include "tests/SignInServer.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using namespace TestSupport;

namespace {

// Tests the dialogs as built, as laid out on the screen and in use. The tables build a form by its
// name through createForm() and compare captions, sizes and places without showing it. A modal
// dialog holds up the code that opened it, so the tests of the About box and of signing in act
// from timers that fire while it runs. What those timers see is stored and compared once the
// dialog has closed. For that reason the timer or the SignInAnswerer must be in place before
// anything can open the dialog.
std::unique_ptr<QDialog> createForm(const QString &form)
{
    if (form == QLatin1String("ProgressDlg"))
        return std::make_unique<TProgressDlg>();
    if (form == QLatin1String("OKBottomDlg"))
        return std::make_unique<TOKBottomDlg>();
    if (form == QLatin1String("OKHelpBottomDlg"))
        return std::make_unique<TOKHelpBottomDlg>();
    if (form == QLatin1String("PasswordDlg"))
        return std::make_unique<TPasswordDlg>();
    if (form == QLatin1String("AboutBox"))
        return std::make_unique<TAboutBox>();
    // The tests use the result without asking for null, so each form named in their tables needs a
    // branch above.
    return nullptr;
}

// Answers each sign-in dialog that shows with the next answer, typed as a user types it
// into the window that has the keyboard: the user name, Tab, the password, Return; an
// empty answer is Escape. Keeps what each dialog said and which field had the keyboard.
class SignInAnswerer
{
public:
    struct Answer
    {
        QString username;
        QString password;
    };
    explicit SignInAnswerer(const QList<Answer> &answers) : m_answers(answers)
    {
        // The lambda holds this object's address. The timer is a member and ends with the object,
        // so it cannot fire into a destroyed one.
        QObject::connect(&m_poll, &QTimer::timeout, [this] { answer(); });
        m_poll.start(20);
    }
    // A text is kept for each dialog handled, so their number is also the number of times the user
    // was asked.
    int asked() const { return m_texts.size(); }
    QStringList texts() const { return m_texts; }
    bool userNameHadTheKeyboard() const { return m_userNameFocused; }

private:
    void answer()
    {
        auto *dialog = qobject_cast<TPasswordDlg *>(QApplication::activeModalWidget());
        // Most ticks end here: no sign-in dialog is up, it does not show yet, or it has had its
        // answer and is still closing. Without the last test one dialog would be counted and typed
        // into again at the next tick.
        if (!dialog || !dialog->isVisible() || dialog == m_answered)
            return;
        // Marked before the typing, so a tick that arrives while the keys are being handled finds
        // the dialog already done.
        m_answered = dialog;
        m_texts.append(dialog->requestText());
        // One dialog with the keyboard elsewhere turns this false for good, whatever later ones
        // do.
        m_userNameFocused = m_userNameFocused && dialog->focusWidget() == dialog->edtusername;
        // value() gives an empty answer beyond the end of the list. A third dialog with only two
        // answers is thus closed with Escape and does not hang the test.
        const Answer answer = m_answers.value(m_texts.size() - 1);
        if (answer.username.isEmpty()) {
            pressKey(dialog, Qt::Key_Escape);
            return;
        }
        typeText(dialog, answer.username);
        pressKey(dialog, Qt::Key_Tab);
        typeText(dialog, answer.password);
        pressKey(dialog, Qt::Key_Return);
    }

    QList<Answer> m_answers;
    QStringList m_texts;
    // A QPointer turns null when its dialog is destroyed. A later dialog that happens to get the
    // same address is then not mistaken for the one already answered.
    QPointer<TPasswordDlg> m_answered;
    // Starts true and so stays true if no dialog ever shows. It says something only together with
    // the number from asked().
    bool m_userNameFocused = true;
    QTimer m_poll;
};

// Every file of ours in the test's HOME (the engine's own folders left out) that holds the text.
QStringList filesHolding(const QByteArray &text)
{
    QStringList found;
    // Hidden is needed because settings usually lie in folders whose names begin with a dot.
    QDirIterator files(homeFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QLatin1String("/QtWebEngine/")) || path.contains(QLatin1String("/cache/")))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            found.append(path);
    }
    return found;
}

// The tests send mouse events to the window's handle, so a control's centre is needed in the
// window's coordinates, however deeply the control is nested.
QPoint centreIn(QWidget *window, QWidget *child)
{
    return child->mapTo(window, child->rect().center());
}

// Stands in for the QTRY macros inside callbacks. Those leave the function on failure, which would
// skip the steps that close a modal dialog, while this returns false and lets the caller go on. It
// gives up after five seconds.
bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    // qWait() keeps events running, without which the awaited change could not happen.
    while (!condition() && timer.elapsed() < 5000)
        QTest::qWait(10);
    return condition();
}

// The next widget that Tab reaches from this one.
QWidget *nextTabStop(QWidget *widget)
{
    // The focus chain is a ring that also holds widgets Tab passes over, such as plain labels. The
    // walk skips those and stops at the starting widget if there is no other stop.
    QWidget *next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

} // namespace

// Each test builds its own dialog or window. The settings are what they share, and init() resets
// these.
class DialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each of its data rows, so no row sees what
    // another has stored. With about:blank as home page, a window opened without an address has
    // nothing to fetch.
    void init()
    {
        clearSettings();
        storeHomePage(QStringLiteral("about:blank"));
    }

    void forms_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::newRow("progress") << "ProgressDlg" << "ダウンロード中..." << QSize(450, 77);
        QTest::newRow("OK/Cancel template") << "OKBottomDlg" << "ダイアログ" << QSize(384, 201);
        QTest::newRow("download complete") << "OKHelpBottomDlg" << "ダイアログ" << QSize(315, 161);
        QTest::newRow("authentication") << "PasswordDlg" << "認証" << QSize(233, 128);
        QTest::newRow("About") << "AboutBox" << "バージョン情報" << QSize(305, 213);
    }

    void forms()
    {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        const std::unique_ptr<QDialog> dialog = createForm(form);
        // The object name is the same string that createForm() chooses by.
        QCOMPARE(dialog->objectName(), form);
        QCOMPARE(dialog->windowTitle(), caption);
        QCOMPARE(dialog->size(), client);
        // Fixed size: no sizing frame.
        QCOMPARE(dialog->minimumSize(), client);
        QCOMPARE(dialog->maximumSize(), client);
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
    }

    void controls_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("bounds"); // width -1: only the position is given

        QTest::newRow("progress name") << "ProgressDlg" << "FileNameLabel1" << QRect(8, 8, 434, 13);
        QTest::newRow("progress text") << "ProgressDlg" << "StatusLabel1" << QRect(8, 29, 434, 13);
        QTest::newRow("progress bar") << "ProgressDlg" << "ProgressBar1" << QRect(8, 48, 434, 17);

        const QString done = QStringLiteral("OKHelpBottomDlg");
        QTest::newRow("complete bevel") << done << "Bevel1" << QRect(8, 8, 299, 114);
        // Labels give -1 because their size follows the font and the text, which differ between
        // machines. Their top left corner is fixed all the same.
        QTest::newRow("complete Label1") << done << "Label1" << QRect(24, 24, -1, -1);
        QTest::newRow("complete Label4") << done << "Label4" << QRect(24, 43, -1, -1);
        QTest::newRow("complete Label5") << done << "Label5" << QRect(24, 59, -1, -1);
        QTest::newRow("complete Label2") << done << "Label2" << QRect(24, 78, -1, -1);
        QTest::newRow("complete Label3") << done << "Label3" << QRect(41, 97, -1, -1);
        QTest::newRow("complete open") << done << "OKBtn" << QRect(150, 128, 75, 25);
        QTest::newRow("complete keep") << done << "CancelBtn" << QRect(231, 128, 75, 25);

        const QString password = QStringLiteral("PasswordDlg");
        QTest::newRow("user label") << password << "Label2" << QRect(8, 3, -1, -1);
        QTest::newRow("user") << password << "edtusername" << QRect(24, 22, 201, 21);
        QTest::newRow("password label") << password << "Label1" << QRect(8, 49, -1, -1);
        QTest::newRow("password") << password << "edtPassword" << QRect(24, 68, 201, 21);
        QTest::newRow("password OK") << password << "OKBtn" << QRect(62, 95, 75, 25);
        QTest::newRow("password Cancel") << password << "CancelBtn" << QRect(150, 95, 75, 25);

        const QString about = QStringLiteral("AboutBox");
        QTest::newRow("about panel") << about << "Panel1" << QRect(8, 8, 289, 161);
        QTest::newRow("about picture") << about << "ProgramIcon" << QRect(8, 8, 64, 64);
        QTest::newRow("about name") << about << "ProductName" << QRect(88, 16, -1, -1);
        QTest::newRow("about version caption") << about << "Label1" << QRect(85, 48, -1, -1);
        QTest::newRow("about copyright") << about << "Copyright" << QRect(8, 80, -1, -1);
        QTest::newRow("about link") << about << "Label2" << QRect(8, 99, -1, -1);
        QTest::newRow("about OK") << about << "OKButton" << QRect(119, 180, 75, 25);
    }

    void controls()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(QRect, bounds);
        const std::unique_ptr<QDialog> dialog = createForm(form);
        // The search goes through all levels of the dialog, while pos() and geometry() count from
        // the control's direct parent. The bounds of a control inside a panel are therefore
        // relative to that panel.
        auto *widget = dialog->findChild<QWidget *>(control);
        QVERIFY(widget);
        if (bounds.width() < 0)
            QCOMPARE(widget->pos(), bounds.topLeft());
        else
            QCOMPARE(widget->geometry(), bounds);
    }

    void completionDialogTextsAndButtons()
    {
        TOKHelpBottomDlg dialog;
        QCOMPARE(dialog.Label1->text(), QStringLiteral("ダウンロードが完了しました。ファイルを開きますか？"));
        QCOMPARE(dialog.Label4->text(),
                 QStringLiteral("インターネットからダウンロードされるファイルは、時には"));
        QCOMPARE(dialog.Label5->text(),
                 QStringLiteral("有用なことがありますが、希に危険を伴うおそれがあります。"));
        QCOMPARE(dialog.Label4->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(dialog.Label5->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(dialog.Label2->text(), QStringLiteral("ファイル名："));
        QCOMPARE(dialog.Label3->text(), QStringLiteral("サイズ："));
        QCOMPARE(dialog.OKBtn->text(), QStringLiteral("ファイルを開く"));
        QCOMPARE(dialog.CancelBtn->text(), QStringLiteral("開かない"));
        // Return chooses the button that leaves the downloaded file unopened.
        QVERIFY(dialog.CancelBtn->isDefault());
        QVERIFY(!dialog.OKBtn->isDefault());
        // In a dialog a push button has autoDefault on unless told otherwise, and would become the
        // default as soon as it had the keyboard. Off, Return opens the file in no such roundabout
        // way.
        QVERIFY(!dialog.OKBtn->autoDefault());
        // Laid out for the font at hand when it first shows: at least its designed size.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.width() >= 315 && dialog.height() >= 161);
        // Growing to suit the font must not make the dialog resizable.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        // The values stand after their captions, in one column, right of the captions.
        QCOMPARE(dialog.FileNameLabel1->x(), dialog.SizeLabel1->x());
        QVERIFY(dialog.FileNameLabel1->x() > dialog.Label2->geometry().right());
        QVERIFY(dialog.SizeLabel1->x() > dialog.Label3->geometry().right());
        QVERIFY(dialog.SizeLabel1->y() > dialog.FileNameLabel1->geometry().bottom());
        // Every text keeps a margin of at least 8 pixels to the bevel's frame, none touches
        // the next line, and each button's caption has room on both sides.
        const QRect inside = dialog.Bevel1->geometry().adjusted(8, 8, -8, -8);
        const QList<QLabel *> lines{dialog.Label1, dialog.Label4, dialog.Label5, dialog.Label2, dialog.Label3};
        for (QLabel *label : dialog.findChildren<QLabel *>()) {
            // The width is measured from the text and not taken from the label, since a label that
            // is too narrow would cut its text and still seem to fit.
            const QRect text(label->pos(), QSize(label->fontMetrics().horizontalAdvance(label->text()),
                                                 label->height()));
            QVERIFY2(inside.contains(text), qPrintable(label->objectName()));
        }
        for (qsizetype i = 1; i < 3; ++i)
            QVERIFY(lines.at(i)->y() >= lines.at(i - 1)->geometry().bottom());
        for (QPushButton *button : {dialog.OKBtn, dialog.CancelBtn}) {
            // The 16 pixels are 8 on each side of the caption.
            QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(button->text()) + 16,
                     qPrintable(button->text()));
            QVERIFY(button->y() > dialog.Bevel1->geometry().bottom());
            QVERIFY(button->geometry().right() < dialog.width() - 4);
        }
        QVERIFY(dialog.OKBtn->geometry().right() < dialog.CancelBtn->x());
    }

    void passwordDialog()
    {
        TPasswordDlg dialog;
        QCOMPARE(dialog.Label2->text(), QStringLiteral("ユーザー名"));
        QCOMPARE(dialog.Label1->text(), QStringLiteral("パスワード"));
        QCOMPARE(dialog.OKBtn->text(), QStringLiteral("OK"));
        QCOMPARE(dialog.CancelBtn->text(), QStringLiteral("Cancel"));
        QVERIFY(dialog.OKBtn->isDefault());
        QCOMPARE(dialog.edtPassword->echoMode(), QLineEdit::Password);
        // Asked with the field itself as the widget, because the character may be set for this
        // field alone. Styles commonly use a round dot, so the asterisk has to be chosen on
        // purpose.
        QCOMPARE(dialog.edtPassword->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter,
                                                        nullptr, dialog.edtPassword),
                 int('*'));
        // These four steps lead from the user name back to the user name, so no further control
        // can lie on the way of the Tab key.
        QCOMPARE(nextTabStop(dialog.edtusername), dialog.edtPassword);
        QCOMPARE(nextTabStop(dialog.edtPassword), dialog.OKBtn);
        QCOMPARE(nextTabStop(dialog.OKBtn), dialog.CancelBtn);
        QCOMPARE(nextTabStop(dialog.CancelBtn), dialog.edtusername);
        QVERIFY(!dialog.isVisible());
    }

    void aboutBoxShowsTheVersionAndBrowsesTheSite()
    {
        auto window = createWindow();
        TChromium *view = parts(window).view(0);
        QVERIFY(waitForLoad(view, QStringLiteral("about:blank")));
        // Forgets what the start of the window asked for, so that the counts below come from the
        // clicks on the link.
        clearBlockedRequests();

        // Filled while the box is open and checked after it has closed. A failed QVERIFY inside
        // the callback would leave only the callback, with the modal box still waiting.
        struct
        {
            QString title, product, caption, version, copyright, link;
            QSize picture;
            bool underlinedOnHover = false, stillOpen = false, plainAfterLeave = false;
            bool firstLoad = false;
            QString barAfterClick;
            bool found = false;
        } seen;
        // Acts in the box while it runs modally, as a user would with the mouse; the box is
        // closed at the end whatever happened.
        QTimer::singleShot(100, window.get(), [&] {
            auto *box = qobject_cast<TAboutBox *>(QApplication::activeModalWidget());
            // With no box there is nothing to close, and found stays false, which fails the test
            // below.
            if (!box)
                return;
            seen.found = true;
            seen.title = box->windowTitle();
            seen.product = box->ProductName->text();
            seen.caption = box->Label1->text();
            seen.version = box->Version->text();
            seen.copyright = box->Copyright->text();
            seen.link = box->Label2->text();
            seen.picture = box->ProgramIcon->pixmap().size();
            // The events go to the native window's handle, so Qt itself finds the control under
            // the pointer and tells it when the pointer enters or leaves.
            QWindow *handle = box->windowHandle();
            const QPoint link = centreIn(box, box->Label2);
            // The pointer crosses the box on its way to the link.
            QTest::mouseMove(handle, centreIn(box, box->ProductName));
            QTest::mouseMove(handle, link);
            seen.underlinedOnHover = waitFor([&] { return box->Label2->font().underline(); });
            QTest::mouseClick(handle, Qt::LeftButton, {}, link);
            seen.barAfterClick = parts(window).addressBar()->currentText();
            // The first load has to be over before the second click. Otherwise the second could
            // replace it while it is under way, and the site would be counted once instead of
            // twice.
            seen.firstLoad = waitFor([&] {
                return blockedRequests().count(FixedAddresses::ProductSiteURL) == 1
                        && !parts(window).view(0)->Browser()->isLoading();
            });
            QTest::mouseClick(handle, Qt::LeftButton, {}, link); // browses once more
            seen.stillOpen = box->isVisible();
            // Moving to another control is what makes the pointer leave the link, and the
            // underline has to go with it.
            QTest::mouseMove(handle, centreIn(box, box->ProductName));
            seen.plainAfterLeave = waitFor([&] { return !box->Label2->font().underline(); });
            QTest::mouseClick(handle, Qt::LeftButton, {}, centreIn(box, box->OKButton));
            // If the click on OK did not close the box, this does. Without it the trigger below
            // would not return.
            if (box->isVisible())
                box->reject();
        });
        // Runs the whole modal box, and with it the callback above; the checks start when it has
        // closed.
        parts(window).command(Command::About1)->trigger();

        QVERIFY(seen.found);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!window->findChild<TAboutBox *>()); // destroyed when closed
        QCOMPARE(seen.title, QStringLiteral("バージョン情報"));
        QCOMPARE(seen.product, QStringLiteral("Mistpane"));
        QCOMPARE(seen.caption, QStringLiteral("バージョン"));
        QCOMPARE(seen.version, QStringLiteral("2.2.0.32"));
        QVERIFY(seen.copyright.contains(QStringLiteral("Tessaloft")));
        QVERIFY(seen.copyright.contains(QStringLiteral("2011-2014")));
        QCOMPARE(seen.link, FixedAddresses::ProductSiteURL);
        QCOMPARE(seen.picture, QSize(64, 64));
        QVERIFY(seen.underlinedOnHover);
        QVERIFY(seen.firstLoad);
        QVERIFY(seen.stillOpen);
        QVERIFY(seen.plainAfterLeave);
        // Browsed through the browse command: the address bar and its history, and the
        // current tab's view asked for the site twice (the test profile blocks it).
        QCOMPARE(seen.barAfterClick, FixedAddresses::ProductSiteURL);
        QVERIFY(parts(window).addressBar()->findText(FixedAddresses::ProductSiteURL) >= 0);
        // The second click was not waited for inside the box, so its load may arrive only now.
        QTRY_COMPARE_WITH_TIMEOUT(blockedRequests().count(FixedAddresses::ProductSiteURL), 2, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(view->Browser()->url(), QUrl(FixedAddresses::ProductSiteURL), 20000);
    }

    // A site that asks for a user name and a password shows the sign-in dialog, naming the
    // site and its realm and warning that the connection is not encrypted, the user name
    // field first. Cancel lets the server's own page show, with no credentials sent; wrong
    // ones ask again, at most three times a load; the right ones reach the server. What was
    // typed is written nowhere.
    void signingIn_data()
    {
        QTest::addColumn<QList<SignInAnswerer::Answer>>("answers");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("lastAuthorization");
        // Basic authentication sends "user:password" in base64. The header is computed here, so
        // the credentials stay readable in the test.
        const QString right = QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("alice:s3cret").toBase64());
        const SignInAnswerer::Answer wrong{QStringLiteral("alice"), QStringLiteral("n0pe")};
        const SignInAnswerer::Answer good{QStringLiteral("alice"), QStringLiteral("s3cret")};
        // A list with one empty answer, which means Escape: one dialog, and no header is ever
        // sent.
        QTest::newRow("cancelled") << QList<SignInAnswerer::Answer>{{}} << 1 << "Locked" << QString();
        QTest::newRow("right at once") << QList<SignInAnswerer::Answer>{good} << 1 << "Welcome" << right;
        // Two failures and a success use up the three dialogs allowed for a load.
        QTest::newRow("wrong, then right") << QList<SignInAnswerer::Answer>{wrong, wrong, good} << 3 << "Welcome"
                                           << right;
        // The fourth answer would be right, so a fourth dialog would end in "Welcome". Reaching
        // "Locked" after three shows that none came, and the last header is still the wrong one.
        QTest::newRow("wrong three times") << QList<SignInAnswerer::Answer>{wrong, wrong, wrong, good} << 3 << "Locked"
                                           << QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("alice:n0pe").toBase64());
    }
    void signingIn()
    {
        QFETCH(QList<SignInAnswerer::Answer>, answers);
        QFETCH(int, asked);
        QFETCH(QString, title);
        QFETCH(QString, lastAuthorization);
        SignInServer server;
        // Must exist before the window, which starts to load at once and may ask before the next
        // line of the test runs.
        SignInAnswerer answerer(answers);
        auto window = createWindow({server.url()});
        TChromium *view = parts(window).view(0);
        // The dialogs open and are answered during this wait, as it keeps events running. The load
        // ends only when the last of them has closed.
        QVERIFY(waitForLoad(view, server.url()));
        QTRY_COMPARE(view->Browser()->title(), title);
        QCOMPARE(answerer.asked(), asked);
        QVERIFY(answerer.userNameHadTheKeyboard());
        for (const QString &text : answerer.texts()) {
            QVERIFY2(text.contains(QStringLiteral("127.0.0.1:%1").arg(server.port())), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String("Mistpane test")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("暗号化されていません")), qPrintable(text));
        }
        QVERIFY(!server.authorizations().isEmpty());
        QCOMPARE(server.authorizations().first(), QByteArray()); // the first request asks nothing
        QCOMPARE(server.authorizations().last(), lastAuthorization.toLatin1());
        // One request goes out without credentials, then one for each answer typed. Cancelling
        // gives 1 + 0 = 1, right at once 1 + 1 = 2, and both rows with three dialogs 3 + 1 = 4.
        QCOMPARE(server.authorizations().size(), asked + (lastAuthorization.isEmpty() ? 0 : 1));

        // Nothing of the credentials in the settings, the session or the history.
        window.reset();
        TRegistry::waitForSaves();
        // Both passwords are looked for in each row, whichever was typed; the expected empty list
        // makes a failure print the paths of the files found.
        QCOMPARE(filesHolding("s3cret"), QStringList());
        QCOMPARE(filesHolding("n0pe"), QStringList());
    }
};

MISTPANE_TEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
