// The address bar's edit commands and its right-click menu.
#include "app/MainUnit.h"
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

class EditMenuTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> m_window;
    // Belongs to the combo box Edit1, so it is valid only between initTestCase and
    // cleanupTestCase.
    QLineEdit *m_edit = nullptr;

    struct MenuStates
    {
        // Filled and compared by position, so openMenu and each expected value must keep this
        // order; swapped entries would still compile.
        bool cut, copy, paste, del, selectAll;
        bool operator==(const MenuStates &) const = default;
    };

    // The entries' states as a right-click in the address bar shows them.
    MenuStates openMenu()
    {
        rightClick(m_edit, QPoint(5, 5));
        // QTRY_VERIFY fails with a plain return, which a function returning MenuStates can't
        // contain, hence the lambda. A failed wait leaves only the lambda, with the test already
        // marked as failed.
        [this] { QTRY_VERIFY(m_window->PopupActionBar4->isVisible()); }();
        const MenuStates states{m_window->EditCut1->isEnabled(), m_window->EditCopy1->isEnabled(),
                                m_window->EditPaste1->isEnabled(), m_window->EditDelete1->isEnabled(),
                                m_window->EditSelectAll1->isEnabled()};
        // Escape closes the menu without choosing, so text, selection and clipboard stay as they
        // were for the next openMenu in the same test.
        pressKey(m_window->PopupActionBar4, Qt::Key_Escape);
        [this] { QTRY_VERIFY(!m_window->PopupActionBar4->isVisible()); }();
        return states;
    }

    // As the user does: a right-click in the address bar opens the menu (setting the
    // states), then a click on the entry chooses it.
    void chooseFromMenu(QAction *command)
    {
        rightClick(m_edit, QPoint(5, 5));
        QTRY_VERIFY(m_window->PopupActionBar4->isVisible());
        chooseMenuEntry(m_window->PopupActionBar4, command);
        if (!command->isEnabled()) // a click on a greyed entry does nothing, not even close
            pressKey(m_window->PopupActionBar4, Qt::Key_Escape);
        QTRY_VERIFY(!m_window->PopupActionBar4->isVisible());
    }

private slots:
    void initTestCase()
    {
        clearSettings();
        m_window = createWindow({server().url(QStringLiteral("/page?title=Edit")).toString()});
        m_edit = m_window->Edit1->lineEdit();
        QVERIFY(waitForLoad(m_window->GetChromium(0), server().url(QStringLiteral("/page")).toString()));
    }

    void cleanupTestCase() { m_window.reset(); }

    void init()
    {
        // The last test leaves the bar disabled, and the window is shared, so enabling it here
        // keeps the tests independent of their order.
        m_window->Edit1->setEnabled(true);
        m_window->Edit1->setEditText(QStringLiteral("http://example.test/path"));
        // The clipboard outlives a test; text left by a cut or copy would turn Paste on where a
        // test expects it off.
        QApplication::clipboard()->clear();
    }

    void menuEnablesFromSelectionAndClipboard()
    {
        m_edit->deselect();
        // With no selection and an empty clipboard only Select All is left; the next steps add the
        // clipboard, then the selection, and then take the clipboard's text away again.
        QCOMPARE(openMenu(), (MenuStates{false, false, false, false, true}));
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        QCOMPARE(openMenu(), (MenuStates{false, false, true, false, true}));
        m_edit->setSelection(7, 7);
        QCOMPARE(openMenu(), (MenuStates{true, true, true, true, true}));
        // An empty text is put on the clipboard, and Paste must go grey while the entries that
        // depend on the selection stay on.
        QApplication::clipboard()->setText(QString());
        QCOMPARE(openMenu(), (MenuStates{true, true, false, true, true}));
    }

    void cutTakesExactlyTheSelection()
    {
        m_edit->setSelection(7, 7); // "example"
        chooseFromMenu(m_window->EditCut1);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("example"));
        QCOMPARE(m_window->Edit1->currentText(), QStringLiteral("http://.test/path"));
    }

    void copyLeavesTheText()
    {
        m_edit->setSelection(0, 4);
        chooseFromMenu(m_window->EditCopy1);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("http"));
        QCOMPARE(m_window->Edit1->currentText(), QStringLiteral("http://example.test/path"));
    }

    void pasteReplacesTheSelectionOrGoesInAtTheCaret()
    {
        QApplication::clipboard()->setText(QStringLiteral("sample"));
        m_edit->setSelection(7, 7);
        chooseFromMenu(m_window->EditPaste1);
        QCOMPARE(m_window->Edit1->currentText(), QStringLiteral("http://sample.test/path"));
        m_edit->setCursorPosition(7);
        chooseFromMenu(m_window->EditPaste1);
        QCOMPARE(m_window->Edit1->currentText(), QStringLiteral("http://samplesample.test/path"));
    }

    void deleteRemovesOnlyASelection()
    {
        // With only a caret the entry is greyed and nothing goes; acting like the Delete key would
        // have taken the "h".
        m_edit->setCursorPosition(0);
        chooseFromMenu(m_window->EditDelete1);
        QCOMPARE(m_window->Edit1->currentText(), QStringLiteral("http://example.test/path"));
        m_edit->setSelection(19, 5);
        chooseFromMenu(m_window->EditDelete1);
        QCOMPARE(m_window->Edit1->currentText(), QStringLiteral("http://example.test"));
    }

    void selectAllThenCutEmptiesTheBarAndLeavesTheHistory()
    {
        // The number of entries in the drop-down list, compared after the cut to show that
        // emptying the bar neither adds nor removes one.
        const int history = m_window->Edit1->count();
        chooseFromMenu(m_window->EditSelectAll1);
        QCOMPARE(m_edit->selectedText(), QStringLiteral("http://example.test/path"));
        chooseFromMenu(m_window->EditCut1);
        QCOMPARE(m_window->Edit1->currentText(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("http://example.test/path"));
        QCOMPARE(m_window->Edit1->count(), history);
        QVERIFY(m_window->BrowseAction1->isEnabled()); // nothing was browsed
    }

    void handlersIgnoreOtherSenders()
    {
        m_edit->setSelection(0, 4);
        // Called directly with a sender that isn't the handler's own action. With "http" selected,
        // a handler that acted anyway would leave "://example.test/path".
        m_window->EditCut1Execute(m_window->EditCopy1);
        m_window->EditDelete1Execute(m_window.get());
        QCOMPARE(m_window->Edit1->currentText(), QStringLiteral("http://example.test/path"));
    }

    void rightClickOpensTheMenuOnlyWhileTheBarIsEnabled()
    {
        m_edit->setSelection(0, 4);
        // First the same click with the bar enabled, so that the menu's absence further down can
        // only come from disabling the bar.
        rightClick(m_edit, QPoint(5, 5));
        QTRY_VERIFY(m_window->PopupActionBar4->isVisible());
        QVERIFY(m_window->EditCut1->isEnabled());
        pressKey(m_window->PopupActionBar4, Qt::Key_Escape);
        QTRY_VERIFY(!m_window->PopupActionBar4->isVisible());

        m_window->Edit1->setEnabled(false);
        rightClick(m_edit, QPoint(5, 5));
        // A hidden menu would pass the next check at once, so whatever the click has queued must
        // run first.
        QVERIFY(queuedCallsHaveRun());
        QVERIFY(!m_window->PopupActionBar4->isVisible());
        QVERIFY(!m_window->PopupActionBar1->isVisible());
    }
};

MISTPANE_TEST_MAIN(EditMenuTest)
#include "tst_editmenu.moc"
