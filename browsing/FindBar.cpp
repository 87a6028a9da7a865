/*
 * Searches the text of one web page at a time and shows the outcome in the bar. Typing, Return,
 * the case box, the arrow buttons and find() all lead to search(), which hands the text to the
 * page; the answer comes back later as a signal and showResult() displays it. setPage() overwrites
 * the text and the open flag, so state() has to be taken for the old page before it is called. The
 * bar shows only while it is both open and allowed, so it can be open and still hidden.
 */
#include "browsing/FindBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

namespace {

QToolButton *button(const char *name, const QString &text, const QString &tip, QWidget *parent)
{
    auto *made = new QToolButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setText(text);
    made->setToolTip(tip);
    made->setAutoRaise(true);
    return made;
}

} // namespace

FindBar::FindBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FindBar1"));
    auto *label = new QLabel(tr("検索:"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("FindText1"));
    m_text->setAccessibleName(tr("ページ内を検索"));
    m_text->installEventFilter(this);
    label->setBuddy(m_text);
    m_previous = button("FindPrevious1", QStringLiteral("▲"), tr("前を検索 (Shift+F3)"), this);
    m_next = button("FindNext1", QStringLiteral("▼"), tr("次を検索 (F3)"), this);
    m_matchCase = new QCheckBox(tr("大文字と小文字を区別"), this);
    m_matchCase->setObjectName(QStringLiteral("FindMatchCase1"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("FindCount1"));
    m_count->setMinimumWidth(90);
    m_close = button("FindClose1", QStringLiteral("×"), tr("検索バーを閉じる (Esc)"), this);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 1, 4, 1);
    row->setSpacing(4);
    row->addWidget(label);
    row->addWidget(m_text, 1);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addWidget(m_matchCase);
    row->addWidget(m_count);
    row->addStretch();
    row->addWidget(m_close);

    // textEdited comes from the user's typing only, not from setText(), so setPage() can put a
    // text back without starting a search here.
    connect(m_text, &QLineEdit::textEdited, this, [this] { search(false); });
    connect(m_text, &QLineEdit::returnPressed, this, [this] { search(false); });
    connect(m_matchCase, &QCheckBox::toggled, this, [this] { search(false); });
    connect(m_previous, &QToolButton::clicked, this, [this] { search(true); });
    connect(m_next, &QToolButton::clicked, this, [this] { search(false); });
    connect(m_close, &QToolButton::clicked, this, &FindBar::closeBar);
    // A child widget would otherwise appear together with its parent, though m_open starts as
    // false.
    hide();
}

void FindBar::setPage(QWebEnginePage *page, const PageState &state)
{
    // Results and load ends of the page left behind must not reach the bar any more. On the first
    // call both handles are empty and disconnecting them does nothing.
    disconnect(m_resultConnection);
    disconnect(m_loadConnection);
    m_page = page;
    m_count->clear();
    markNotFound(false);
    m_text->setText(state.text);
    m_open = state.open;
    setVisible(m_open && m_allowed);
    if (!page)
        return;
    m_resultConnection = connect(page, &QWebEnginePage::findTextFinished, this, &FindBar::showResult);
    // A page that comes back (a discarded tab's) or loads anew is searched once it is in.
    m_loadConnection = connect(page, &QWebEnginePage::loadFinished, this, [this] {
        if (m_open && m_allowed && !m_text->text().isEmpty())
            search(false);
    });
    if (m_open && m_allowed && !state.text.isEmpty())
        search(false);
}

FindBar::PageState FindBar::state() const
{
    return {m_open, m_text->text()};
}

void FindBar::setAllowed(bool allowed)
{
    // m_open stays as it is, so state() still reports an open bar while it is hidden.
    m_allowed = allowed;
    setVisible(m_open && m_allowed);
}

QString FindBar::text() const
{
    return m_text->text();
}

void FindBar::openBar()
{
    m_open = true;
    setVisible(m_allowed);
    m_text->selectAll();
    m_text->setFocus(Qt::ShortcutFocusReason);
    if (!m_text->text().isEmpty())
        search(false);
}

void FindBar::closeBar()
{
    // Cleared before the marks are taken off: a result that still arrives finds the bar closed and
    // showResult() drops it.
    m_open = false;
    hide();
    m_count->clear();
    markNotFound(false);
    if (m_page)
        m_page->findText(QString()); // takes the marks off
}

void FindBar::find(bool backward)
{
    // openBar() already searches forward when a closed bar has kept its text; going on to search()
    // as well would step one match too far.
    if (!m_open || m_text->text().isEmpty()) {
        openBar();
        return;
    }
    search(backward);
}

QString FindBar::countText() const
{
    return m_count->text();
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    // Escape belongs to the bar while the keyboard is in it, before any window shortcut.
    if (watched == m_text && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Accepting the ShortcutOverride makes Qt deliver Escape as an ordinary key press; the bar
        // closes on that second event.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            closeBar();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FindBar::search(bool backward)
{
    // The guarded pointer turns null when the page is deleted, while the bar and its text live on.
    if (!m_page)
        return;
    const QString text = m_text->text();
    if (text.isEmpty()) {
        m_page->findText(QString());
        m_count->clear();
        markNotFound(false);
        return;
    }
    QWebEnginePage::FindFlags flags;
    if (backward)
        flags |= QWebEnginePage::FindBackward;
    if (m_matchCase->isChecked())
        flags |= QWebEnginePage::FindCaseSensitively;
    // The engine goes on with the last search when only the case changed: it starts anew.
    if ((flags & QWebEnginePage::FindCaseSensitively) != (m_lastFlags & QWebEnginePage::FindCaseSensitively))
        m_page->findText(QString());
    // The comparison above looks at the case bit alone: going backward after a forward search
    // continues the same search, while ticking the box after it resets the search first.
    m_lastFlags = flags;
    m_page->findText(text, flags);
}

void FindBar::showResult(const QWebEngineFindTextResult &result)
{
    // An answer can arrive after the field was emptied, and would then show a count for a text no
    // longer there.
    if (m_text->text().isEmpty() || !m_open)
        return;
    const int matches = result.numberOfMatches();
    m_count->setText(matches == 0 ? tr("見つかりません")
                                  : tr("%1 / %2 件").arg(result.activeMatch()).arg(matches));
    markNotFound(matches == 0);
}

void FindBar::markNotFound(bool notFound)
{
    // The text colour is set along with the background, so that a dark theme's light text does not
    // end up on light red. The empty sheet brings the normal look back.
    m_text->setStyleSheet(notFound ? QStringLiteral("QLineEdit { background: #ff9c9c; color: black; }")
                                   : QString());
}
