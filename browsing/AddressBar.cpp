#include "browsing/AddressBar.h"

#include "browsing/CertificateErrorPage.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>

namespace {

constexpr int EnterKey = 13;

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

AddressBar::AddressBar(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // Browse adds the history entries itself; Enter must not add one of its own.
    setInsertPolicy(QComboBox::NoInsert);
    // No completion in the field itself: Return browses exactly what was typed, unless the
    // user chose an entry (of the drop-down or of the suggestions).
    setCompleter(nullptr);
    // Picked by the user (first: picking with Enter browses it at once, and then it is the
    // program's again). The pick has set the text already.
    connect(this, &QComboBox::activated, this, [this] { m_picked = true; });
    // The list picks an entry by hiding itself and then announcing the choice; arrow keys
    // on the closed bar announce a choice too, but those only fill the bar, and so does a
    // click in the list.
    connect(this, &QComboBox::activated, this, [this] {
        if (m_popupJustClosed && m_pickedByKey)
            emit historyEntryPicked();
        m_popupJustClosed = m_pickedByKey = false;
    });
    view()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { m_picked = false; });
}

bool AddressBar::eventFilter(QObject *watched, QEvent *event)
{
    // The list takes Enter on its shortcut-override event, before any key press.
    if (watched == view()
        && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress))
        m_pickedByKey = isEnter(static_cast<QKeyEvent *>(event));
    return QComboBox::eventFilter(watched, event);
}

void AddressBar::remember(const QString &text)
{
    if (findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
        return;
    addItem(text);
    setEditText(text); // adding the first item would select it
}

void AddressBar::showPopup()
{
    m_popupJustClosed = m_pickedByKey = false;
    QComboBox::showPopup();
}

void AddressBar::hidePopup()
{
    QComboBox::hidePopup();
    m_popupJustClosed = true;
    // Closed without a choice (Escape, a click elsewhere): forget it once the closing is over.
    QTimer::singleShot(0, this, [this] { m_popupJustClosed = false; });
}

bool AddressBar::isTypedOver() const
{
    return m_picked || (lineEdit() && lineEdit()->isModified());
}

bool AddressBar::event(QEvent *event)
{
    // Escape over typed text is the bar's, before the stop command's shortcut; over the
    // page's own address it stops the load, as ever.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && isTypedOver()) {
            event->accept();
            return true;
        }
    }
    return QComboBox::event(event);
}

void AddressBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && isTypedOver()) {
        setEditText(m_pageAddress);
        if (lineEdit())
            lineEdit()->setModified(false);
        event->accept();
        emit typingAbandoned();
        return;
    }
    const bool enter = isEnter(event);
    int key = enter ? EnterKey : event->key();
    emit keyDown(this, key, event->modifiers());

    const QString text = event->text();
    QChar character = enter ? QChar(EnterKey) : (text.size() == 1 ? text.at(0) : QChar());
    const bool typed = !character.isNull();
    if (typed)
        emit keyPress(this, character);

    if (key == 0 || (typed && character.isNull())) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void AddressBar::keyReleaseEvent(QKeyEvent *event)
{
    int key = isEnter(event) ? EnterKey : event->key();
    emit keyUp(this, key, event->modifiers());
    if (key == 0) {
        event->accept();
        return;
    }
    QComboBox::keyReleaseEvent(event);
}

void AddressBar::showAddress(const QString &address)
{
    m_pageAddress = address;
    QLineEdit *field = lineEdit();
    // What the user is typing stays: a page that finishes loading meanwhile does not
    // replace it (the tab's record has the page's address all the same).
    if (hasFocus() && field && field->isModified())
        return;
    const bool typedOver = hasFocus() && field && !field->text().isEmpty()
            && field->selectedText() == field->text();
    setEditText(address);
    if (typedOver)
        field->selectAll();
}

void AddressBar::setInsecure(bool insecure)
{
    if (insecure == isInsecure() || !lineEdit())
        return;
    // The field's text moves to make room, or back: all of it is drawn again.
    const auto redraw = qScopeGuard([this] { lineEdit()->update(); });
    if (!insecure) {
        lineEdit()->removeAction(m_insecureMarker);
        return;
    }
    if (!m_insecureMarker) {
        m_insecureMarker = new QAction(QIcon(CertificateErrorPage::lockPicture(16)),
                                       tr("保護されていません"), this);
        m_insecureMarker->setObjectName(QStringLiteral("InsecureMarker1"));
        m_insecureMarker->setToolTip(tr("保護されていません: このサイトの証明書には問題があります"));
    }
    lineEdit()->addAction(m_insecureMarker, QLineEdit::LeadingPosition);
}

bool AddressBar::isInsecure() const
{
    return m_insecureMarker && lineEdit() && lineEdit()->actions().contains(m_insecureMarker);
}
