// The address bar's edit commands and its right-click menu.
#include "app/MainUnit.h"
#include "browsing/AddressBarMenu.h"
#include "tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace TestSupport;

// Right-clicks the address bar, works its edit menu with mouse and key events, and compares the
// commands' enabled states, the clipboard and the bar's text with what is expected. One window,
// made in initTestCase, serves the whole run, so init puts the bar and the clipboard back to a
// known state before each test. openMenu only reads the states and closes the menu again, while
// chooseFromMenu goes on to pick an entry.
class EditMenuTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> m_window;
    // Borrowed from the address bar, which belongs to the window: usable only between initTestCase
    // and cleanupTestCase.
    QLineEdit *m_edit = nullptr;

    struct MenuStates
    {
        // The tests fill these by position, so their order must stay that of the expected values
        // and of the initialiser in openMenu.
        bool cut, copy, paste, del, selectAll;
        bool operator==(const MenuStates &) const = default;
    };

    // The entries' states as a right-click in the address bar shows them.
    MenuStates openMenu()
    {
        rightClick(m_edit, QPoint(5, 5));
        // QTRY_VERIFY leaves its function with a bare return on failure, which does not compile in
        // one that returns a value; the lambda gives it a void function. A failure is still
        // recorded, but openMenu itself runs on.
        [this] { QTRY_VERIFY(parts(m_window).editMenu()->isVisible()); }();
        // Read while the menu is open, because opening it is what brings the states up to date.
        const MenuStates states{parts(m_window).command(Command::EditCut1)->isEnabled(), parts(m_window).command(Command::EditCopy1)->isEnabled(),
                                parts(m_window).command(Command::EditPaste1)->isEnabled(), parts(m_window).command(Command::EditDelete1)->isEnabled(),
                                parts(m_window).command(Command::EditSelectAll1)->isEnabled()};
        // Escape closes the menu without choosing, so the text, the selection and the clipboard
        // stay as the test set them.
        pressKey(parts(m_window).editMenu(), Qt::Key_Escape);
        [this] { QTRY_VERIFY(!parts(m_window).editMenu()->isVisible()); }();
        return states;
    }

    // As the user does: a right-click in the address bar opens the menu (setting the
    // states), then a click on the entry chooses it.
    void chooseFromMenu(QAction *command)
    {
        rightClick(m_edit, QPoint(5, 5));
        QTRY_VERIFY(parts(m_window).editMenu()->isVisible());
        chooseMenuEntry(parts(m_window).editMenu(), command);
        if (!command->isEnabled()) // a click on a greyed entry does nothing, not even close
            pressKey(parts(m_window).editMenu(), Qt::Key_Escape);
        QTRY_VERIFY(!parts(m_window).editMenu()->isVisible());
    }

private slots:
    void initTestCase()
    {
        clearSettings();
        m_window = createWindow({server().url(QStringLiteral("/page?title=Edit")).toString()});
        m_edit = parts(m_window).addressBar()->lineEdit();
        QVERIFY(waitForLoad(parts(m_window).view(0), server().url(QStringLiteral("/page")).toString()));
    }

    void cleanupTestCase() { m_window.reset(); }

    void init()
    {
        // The last test leaves the bar disabled; without this a test run after it could open no
        // menu.
        parts(m_window).addressBar()->setEnabled(true);
        parts(m_window).addressBar()->setEditText(QStringLiteral("http://example.test/path"));
        // Text left by an earlier cut or copy would otherwise enable the paste entry.
        QApplication::clipboard()->clear();
    }

    void menuEnablesFromSelectionAndClipboard()
    {
        m_edit->deselect();
        QCOMPARE(openMenu(), (MenuStates{false, false, false, false, true}));
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        QCOMPARE(openMenu(), (MenuStates{false, false, true, false, true}));
        // A start and a length, not two positions. The selection adds cut, copy and delete to the
        // entries already enabled.
        m_edit->setSelection(7, 7);
        QCOMPARE(openMenu(), (MenuStates{true, true, true, true, true}));
        // An empty text in place of "clip" greys paste alone; the selection still keeps the other
        // entries enabled.
        QApplication::clipboard()->setText(QString());
        QCOMPARE(openMenu(), (MenuStates{true, true, false, true, true}));
    }

    void cutTakesExactlyTheSelection()
    {
        m_edit->setSelection(7, 7); // "example"
        chooseFromMenu(parts(m_window).command(Command::EditCut1));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("example"));
        QCOMPARE(parts(m_window).addressBar()->currentText(), QStringLiteral("http://.test/path"));
    }

    void copyLeavesTheText()
    {
        m_edit->setSelection(0, 4);
        chooseFromMenu(parts(m_window).command(Command::EditCopy1));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("http"));
        QCOMPARE(parts(m_window).addressBar()->currentText(), QStringLiteral("http://example.test/path"));
    }

    void pasteReplacesTheSelectionOrGoesInAtTheCaret()
    {
        QApplication::clipboard()->setText(QStringLiteral("sample"));
        m_edit->setSelection(7, 7);
        chooseFromMenu(parts(m_window).command(Command::EditPaste1));
        QCOMPARE(parts(m_window).addressBar()->currentText(), QStringLiteral("http://sample.test/path"));
        m_edit->setCursorPosition(7);
        chooseFromMenu(parts(m_window).command(Command::EditPaste1));
        QCOMPARE(parts(m_window).addressBar()->currentText(), QStringLiteral("http://samplesample.test/path"));
    }

    void deleteRemovesOnlyASelection()
    {
        // With the caret at 0 and nothing selected the entry is greyed, so the character after the
        // caret must survive, unlike with the Delete key.
        m_edit->setCursorPosition(0);
        chooseFromMenu(parts(m_window).command(Command::EditDelete1));
        QCOMPARE(parts(m_window).addressBar()->currentText(), QStringLiteral("http://example.test/path"));
        m_edit->setSelection(19, 5);
        chooseFromMenu(parts(m_window).command(Command::EditDelete1));
        QCOMPARE(parts(m_window).addressBar()->currentText(), QStringLiteral("http://example.test"));
    }

    void selectAllThenCutEmptiesTheBarAndLeavesTheHistory()
    {
        // Taken before the edits, to show that emptying the bar neither adds nor drops an entry of
        // its list.
        const int history = parts(m_window).addressBar()->count();
        chooseFromMenu(parts(m_window).command(Command::EditSelectAll1));
        QCOMPARE(m_edit->selectedText(), QStringLiteral("http://example.test/path"));
        // The selection made by the first menu has to outlast its closing and the opening of the
        // second.
        chooseFromMenu(parts(m_window).command(Command::EditCut1));
        QCOMPARE(parts(m_window).addressBar()->currentText(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("http://example.test/path"));
        QCOMPARE(parts(m_window).addressBar()->count(), history);
        QVERIFY(parts(m_window).command(Command::BrowseAction1)->isEnabled()); // nothing was browsed
    }

    void handlersIgnoreOtherSenders()
    {
        // Text is selected, so a handler that did not look at its sender would have something to
        // cut or delete.
        m_edit->setSelection(0, 4);
        parts(m_window).addressBarMenu()->EditCut1Execute(parts(m_window).command(Command::EditCopy1));
        parts(m_window).addressBarMenu()->EditDelete1Execute(m_window.get());
        QCOMPARE(parts(m_window).addressBar()->currentText(), QStringLiteral("http://example.test/path"));
    }

    void rightClickOpensTheMenuOnlyWhileTheBarIsEnabled()
    {
        m_edit->setSelection(0, 4);
        rightClick(m_edit, QPoint(5, 5));
        QTRY_VERIFY(parts(m_window).editMenu()->isVisible());
        QVERIFY(parts(m_window).command(Command::EditCut1)->isEnabled());
        pressKey(parts(m_window).editMenu(), Qt::Key_Escape);
        QTRY_VERIFY(!parts(m_window).editMenu()->isVisible());

        // The same click on the same selection as above, so the disabled bar is the only
        // difference.
        parts(m_window).addressBar()->setEnabled(false);
        rightClick(m_edit, QPoint(5, 5));
        // The absence of a menu cannot be waited for, so pending calls get their turn before it is
        // checked.
        QVERIFY(queuedCallsHaveRun());
        QVERIFY(!parts(m_window).editMenu()->isVisible());
        // Nor may the click fall through to the window's other menu.
        QVERIFY(!parts(m_window).settingsMenu()->isVisible());
    }
};

MISTPANE_TEST_MAIN(EditMenuTest)
#include "tst_editmenu.moc"
