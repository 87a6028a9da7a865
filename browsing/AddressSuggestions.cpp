/*
 * An edit of the address bar gets a new ticket and, unless blank, goes with it to the finder; the
 * answer comes back through show(), which drops it if ticket, text or focus no longer fit.
 * Accepted entries live in m_entries, which the delegate paints from, while the model's items
 * carry their row in that list under EntryRole. List and model must therefore change together.
 * Clicks arrive through the completer's signal and Return through the key filter on the popup;
 * both end in choose(), which hides the list and emits the address.
 */
#include "browsing/AddressSuggestions.h"

#include "browsing/AddressBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace {

constexpr int EntryRole = Qt::UserRole + 1;

// Draws the text in the rectangle, its marked parts bold, cut short with "…" where it
// does not fit.
void drawMarked(QPainter *painter, const QRect &rect, const QString &text, const QList<QPair<int, int>> &marks,
                const QFont &font, const QColor &colour)
{
    QFont bold = font;
    bold.setBold(true);
    int x = rect.left();
    int at = 0;
    const auto draw = [&](const QString &part, const QFont &partFont) {
        if (part.isEmpty() || x >= rect.right())
            return;
        const QFontMetrics metrics(partFont);
        const QString shown = metrics.elidedText(part, Qt::ElideRight, rect.right() - x);
        painter->setFont(partFont);
        painter->setPen(colour);
        painter->drawText(QRect(x, rect.top(), rect.right() - x, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
        x += metrics.horizontalAdvance(shown);
    };
    // The marks must be in ascending order and not overlap, since start - at is the length of the
    // plain text before each. With "open source" and the mark (5, 6), "open " is drawn plain,
    // "source" bold, and the rest from 11 is empty and skipped.
    for (const auto &[start, length] : marks) {
        draw(text.mid(at, start - at), font);
        draw(text.mid(start, length), bold);
        at = start + length;
    }
    draw(text.mid(at), font);
}

class EntryDelegate : public QStyledItemDelegate
{
public:
    // Keeps a reference, not a copy: when show() replaces the owner's list, the next paint reads
    // the new entries.
    EntryDelegate(const QList<AddressSuggestions::Entry> &entries, QObject *parent)
        : QStyledItemDelegate(parent), m_entries(entries)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Two text lines plus the 4 pixels that paint() leaves free above and below: a font height
        // of 16 gives 40.
        return {option.rect.width(), option.fontMetrics.height() * 2 + 8};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int row = index.data(EntryRole).toInt();
        // The entries are changed before the model, so an item's stored row can briefly lie past
        // the end of the list.
        if (row < 0 || row >= m_entries.size())
            return;
        const AddressSuggestions::Entry &entry = m_entries.at(row);
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        // initStyleOption() has filled in the item's text; without clearing it the style would
        // draw it beneath the two marked lines.
        background.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &palette = option.palette;
        const QColor text = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
        const QColor address = selected ? text : palette.color(QPalette::PlaceholderText);
        const int line = option.fontMetrics.height();
        const QRect area = option.rect.adjusted(6, 4, -6, -4);
        painter->save();
        // An entry without a title shows its address on both lines, so the marks must switch to
        // the address's along with the text.
        drawMarked(painter, QRect(area.left(), area.top(), area.width(), line),
                   entry.title.isEmpty() ? entry.url : entry.title, entry.title.isEmpty() ? entry.urlMarks : entry.titleMarks,
                   option.font, text);
        QFont smaller = option.font;
        drawMarked(painter, QRect(area.left(), area.top() + line, area.width(), line), entry.url, entry.urlMarks,
                   smaller, address);
        painter->restore();
    }

private:
    const QList<AddressSuggestions::Entry> &m_entries;
};

} // namespace

AddressSuggestions::AddressSuggestions(AddressBar *bar)
    : QObject(bar), m_bar(bar), m_completer(new QCompleter(this)), m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("AddressSuggestions"));
    m_completer->setModel(m_model);
    // The finder has already chosen the entries; filtering by prefix would drop those that hold
    // the typed words further inside.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(MaxEntries);
    // Keys the list does not take go to the bar itself, where the window's handlers are.
    m_completer->setWidget(bar);
    auto *view = new QListView;
    view->setObjectName(QStringLiteral("AddressSuggestions1"));
    view->setAccessibleName(tr("候補"));
    view->setUniformItemSizes(true);
    m_completer->setPopup(view);
    // After setPopup(), which puts the completer's own one-line delegate on the view.
    view->setItemDelegate(new EntryDelegate(m_entries, view));
    // Ours before the completer's own: an entry chosen wins over what was typed.
    view->installEventFilter(this);
    connect(m_completer, qOverload<const QModelIndex &>(&QCompleter::activated), this,
            [this](const QModelIndex &index) { choose(index.data(EntryRole).toInt()); });
    // textEdited comes from the user's edits only, so an address the program puts into the bar
    // starts no search.
    connect(bar->lineEdit(), &QLineEdit::textEdited, this, &AddressSuggestions::textEdited);
}

QWidget *AddressSuggestions::popup() const
{
    return m_completer->popup();
}

void AddressSuggestions::textEdited(const QString &text)
{
    // A text set by the program does not change the ticket, so show() also compares the bar's text
    // with this one.
    m_askedFor = text;
    // Raised for blank text too: an answer still on its way then cannot reopen the list hidden
    // here.
    ++m_ticket;
    if (text.trimmed().isEmpty()) {
        hide();
        return;
    }
    if (m_finder)
        m_finder(text, m_ticket);
}

void AddressSuggestions::show(quint64 ticket, const QList<Entry> &entries)
{
    // Answers to texts typed over since are not the user's any more.
    if (ticket != m_ticket || m_bar->currentText() != m_askedFor || !m_bar->hasFocus()) {
        // A late answer leaves the list as it is; an empty answer to the latest text hides it.
        return;
    }
    if (entries.isEmpty()) {
        hide();
        return;
    }
    m_entries = entries.mid(0, MaxEntries);
    m_model->clear();
    for (int row = 0; row < m_entries.size(); ++row) {
        const Entry &entry = m_entries.at(row);
        auto *item = new QStandardItem(entry.title.isEmpty() ? entry.url : entry.title);
        item->setData(row, EntryRole);
        item->setData(entry.title.isEmpty() ? entry.url : entry.title + QStringLiteral(" — ") + entry.url,
                      Qt::AccessibleTextRole);
        item->setToolTip(entry.url);
        m_model->appendRow(item);
    }
    m_completer->complete(m_bar->rect());
    // With no current row, eventFilter() sees row -1 and Return goes to the typed text until the
    // user moves into the list.
    m_completer->popup()->setCurrentIndex(QModelIndex());
}

void AddressSuggestions::hide()
{
    m_completer->popup()->hide();
}

bool AddressSuggestions::isShown() const
{
    return m_completer->popup()->isVisible();
}

void AddressSuggestions::choose(int row)
{
    if (row < 0 || row >= m_entries.size())
        return;
    // Copied first, so the address stays good even if a receiver of chosen() replaces the entries.
    const QString url = m_entries.at(row).url;
    hide();
    emit chosen(url);
}

bool AddressSuggestions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_completer->popup() || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const QModelIndex current = m_completer->popup()->currentIndex();
    const int row = current.isValid() ? current.data(EntryRole).toInt() : -1;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (row < 0)
            break; // what was typed is browsed, as ever
        choose(row);
        return true;
    case Qt::Key_Escape:
        // The list goes; the bar keeps the text until a second Escape.
        hide();
        return true;
    case Qt::Key_Delete:
        // Without Shift, or on an entry that is not removable, Delete goes on as an ordinary key
        // and edits the typed text.
        if (!(key->modifiers() & Qt::ShiftModifier) || row < 0 || !m_entries.at(row).removable)
            break;
        emit removeRequested(m_entries.at(row).url);
        m_entries.removeAt(row);
        m_model->removeRow(current.row());
        // The stored rows must match the shortened list again: after removing row 1 of three, the
        // items hold 0 and 2, and become 0 and 1.
        for (int i = 0; i < m_model->rowCount(); ++i)
            m_model->item(i)->setData(i, EntryRole);
        if (m_entries.isEmpty())
            hide();
        return true;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
