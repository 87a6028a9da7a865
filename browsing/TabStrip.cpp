/*
 * Keeps a tab bar cheap with many tabs: captions are measured once into m_sizes, and close buttons
 * are made and dropped as the selection and hover move. showCloseButtonsOn changes the buttons
 * through setTabButton; the bar then asks tabSizeHint for sizes, which reserves the missing
 * button's room so that widths hold still. The const size functions share the cache and the button
 * room, and changeEvent empties both. A click on a button leaves as tabCloseRequested with the
 * tab's position at that moment.
 */
#include "browsing/TabStrip.h"

#include "browsing/TitleRules.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>

namespace {

// A strip holds at most this many different captions' sizes; past it, it starts again.
constexpr qsizetype MaxSizesKept = 1 << 16;

// A tab's close button, drawn as the style draws QTabBar's own.
class TabCloseButton : public QAbstractButton
{
public:
    explicit TabCloseButton(QWidget *parent) : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        setToolTip(QCoreApplication::translate("TabStrip", "タブを閉じる"));
        // No layout sizes this button, and the tab bar reserves and places by its present size, so
        // it must have one before it is handed over.
        resize(sizeHint());
    }

    QSize sizeHint() const override
    {
        ensurePolished();
        return {style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, this),
                style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, this)};
    }

protected:
    void enterEvent(QEnterEvent *event) override
    {
        // paintEvent draws the raised look from underMouse(), so entering and leaving each need a
        // repaint.
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        option.state |= QStyle::State_AutoRaise;
        if (isEnabled() && underMouse() && !isChecked() && !isDown())
            option.state |= QStyle::State_Raised;
        if (isDown())
            option.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter, this);
    }
};

} // namespace

TabStrip::TabStrip(QWidget *parent) : QTabBar(parent) { }

QTabBar::ButtonPosition TabStrip::closeSide() const
{
    return ButtonPosition(style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, this));
}

// With selected 2 and hovered 5, tabs 2 and 5 end up with a button; with both at 2, one tab does.
// Tabs already in the wanted state are left alone, which spares the bar a new layout.
void TabStrip::showCloseButtonsOn(int selected, int hovered)
{
    const ButtonPosition side = closeSide();
    for (int i = 0; i < count(); ++i) {
        QWidget *button = tabButton(i, side);
        const bool wanted = i == selected || i == hovered;
        if (wanted && !button) {
            makeCloseButton(i);
        } else if (!wanted && button) {
            // The tab bar hides a button it lets go of but does not delete it. Deletion waits for
            // the event loop because this can run inside that button's own click.
            setTabButton(i, side, nullptr);
            button->deleteLater();
        }
    }
}

void TabStrip::makeCloseButton(int index)
{
    auto *button = new TabCloseButton(this);
    // The position is looked up at the click, not captured: tabs inserted, removed or moved since
    // then would have made a stored index wrong.
    connect(button, &QAbstractButton::clicked, this, [this, button] {
        const ButtonPosition side = closeSide();
        for (int i = 0; i < count(); ++i) {
            if (tabButton(i, side) == button) {
                emit tabCloseRequested(i);
                return;
            }
        }
    });
    setTabButton(index, closeSide(), button);
    button->show();
}

// Measured on first use and kept; -1 marks it as not measured. An indicator 16 pixels wide gives
// 20.
int TabStrip::closeButtonRoom() const
{
    // What QTabBar adds to a tab for a button beside its caption.
    if (m_closeButtonRoom < 0)
        m_closeButtonRoom = style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, this) + 4;
    return m_closeButtonRoom;
}

QSize TabStrip::tabSizeHint(int index) const
{
    // The key must hold whatever changes a tab's size, else tabs would share a wrong one. A
    // selected tab with an icon and a right button has parts 1 + 4 + 8 = 13.
    const Key key{tabText(index),
                  quint8((tabIcon(index).isNull() ? 0 : 1) | (tabButton(index, LeftSide) ? 2 : 0)
                         | (tabButton(index, RightSide) ? 4 : 0)
                         | (index == currentIndex() ? 8 : 0))};
    if (const auto known = m_sizes.constFind(key); known != m_sizes.cend())
        return *known;
    // Captions can vary without end, so the cache is emptied when full; the cost is measuring
    // again.
    if (m_sizes.size() >= MaxSizesKept)
        m_sizes.clear();
    QSize size = QTabBar::tabSizeHint(index);
    // Room for the close button, which comes and goes with the mouse.
    if (!tabButton(index, closeSide()))
        size.rwidth() += closeButtonRoom();
    m_sizes.insert(key, size);
    return size;
}

QSize TabStrip::minimumTabSizeHint(int index) const
{
    // The limit never widens a tab: one 200 wide may shrink to 80, one 50 wide stays at 50.
    const QSize size = tabSizeHint(index);
    return {std::min(size.width(), MinimumTabWidth), size.height()};
}

void TabStrip::initStyleOption(QStyleOptionTab *option, int tabIndex) const
{
    QTabBar::initStyleOption(option, tabIndex);
    // A tab narrowed below its caption shows the caption cut shorter by the same rule,
    // its "..." kept.
    const QRect room = style()->subElementRect(QStyle::SE_TabBarTabText, option, this);
    if (room.width() <= 0 || fontMetrics().horizontalAdvance(option->text) <= room.width())
        return;
    QString title = option->text;
    // shortenTitle appends its own "...", so the old one goes first; otherwise dots could pile up,
    // as in "News....".
    if (title.endsWith(QLatin1String("...")))
        title.chop(3);
    option->text = shortenedCaption(room.width(), title);
}

QString TabStrip::shortenedCaption(int maxWidth, const QString &title) const
{
    const QFontMetrics metrics = fontMetrics();
    return shortenTitle([&metrics](const QString &text) { return metrics.horizontalAdvance(text); }, maxWidth,
                        title);
}

void TabStrip::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // Emptied before the base handler runs, since that lays the tabs out again and would pick
        // up sizes of the old font or style.
        m_sizes.clear();
        m_closeButtonRoom = -1;
        break;
    default:
        break;
    }
    QTabBar::changeEvent(event);
}

void TabStrip::scrollToCurrent()
{
    // QTabBar's own resize handler lays the tabs out and scrolls to the selected one.
    QResizeEvent same(size(), size());
    QTabBar::resizeEvent(&same);
}
