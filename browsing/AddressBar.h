#pragma once

#include <QComboBox>

// The address bar: an editable combo box whose drop-down items are the address history.
// Keys reach it the way the platform delivers them (the combo box, not its line edit, has
// the focus), and each key is offered to the handlers connected below before the combo box
// acts on it. The handlers run at once (direct connection): the reference parameters are
// in-out, as the main window's key handlers expect.
class AddressBar : public QComboBox
{
    Q_OBJECT
public:
    explicit AddressBar(QWidget *parent = nullptr);

signals:
    // key: 13 for Enter and Return, otherwise the Qt key; a handler that sets it to 0 keeps
    // the combo box from acting on the key.
    void keyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    // character: the typed character, 13 for Enter and Return; a handler that sets it to
    // the null character keeps it from being typed.
    void keyPress(QObject *sender, QChar &character);
    void keyUp(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    // The user picked a history entry from the open drop-down list with Enter. (A click
    // only fills the bar.)
    void historyEntryPicked();
    // Escape over typed text: the bar shows the page's address again, and the keyboard
    // should go back to the page.
    void typingAbandoned();

public:
    // The history rule: the text becomes the last entry unless an entry with exactly the
    // same text is there; the bar keeps the text.
    void remember(const QString &text);

    // Shows the page's address. While the whole text is selected in the focused bar (the
    // user asked for it to be typed over), the new one is selected too; while the user is
    // typing in it, nothing changes.
    void showAddress(const QString &address);

    // A red lock at the left end ("保護されていません"): the page shown is one whose
    // certificate was refused, or was let through by the user.
    void setInsecure(bool insecure);
    bool isInsecure() const;

    void showPopup() override;
    void hidePopup() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool isTypedOver() const;

    QAction *m_insecureMarker = nullptr;
    QString m_pageAddress; // the address of the page shown
    bool m_picked = false; // the text is an entry of the list the user picked
    bool m_popupJustClosed = false;
    bool m_pickedByKey = false; // Enter in the open list, not a click
};
