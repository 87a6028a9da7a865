#include "app/ToolBarEntry.h"

#include <QActionEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolBar>

namespace {

// A disabled button takes a right-click and does nothing with it, so its tool bar would
// never be asked for its menu: the click is handed on to the bar.
class DisabledButtonContextMenu : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::ContextMenu || !button || button->isEnabled())
            return false;
        auto *original = static_cast<QContextMenuEvent *>(event);
        QWidget *bar = button->parentWidget();
        QContextMenuEvent onBar(original->reason(), button->mapTo(bar, original->pos()),
                                original->globalPos(), original->modifiers());
        QCoreApplication::sendEvent(bar, &onBar);
        return true;
    }
};

// The extension button of a bar outside the main window's tool bar area drops Qt's own
// menu of what lies beyond the bar's end, which leaves widget entries out (every entry
// here is one), and Qt disables the button when nothing else is left. This keeps it
// enabled and adds the hidden entries to that menu whenever it opens.
class ExtensionEntries : public QObject
{
public:
    explicit ExtensionEntries(QToolBar *bar) : QObject(bar), m_bar(bar) { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = qobject_cast<QToolButton *>(watched);
        if (!button)
            return false;
        if (event->type() == QEvent::EnabledChange && !button->isEnabled())
            button->setEnabled(true);
        // The layout gives the button its menu when it first lays the bar out.
        if (event->type() == QEvent::MouseButtonPress && button->menu()
            && !button->menu()->property("mistpaneEntries").toBool()) {
            QMenu *menu = button->menu();
            menu->setProperty("mistpaneEntries", true);
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { fill(menu); });
        }
        return false;
    }

private:
    void fill(QMenu *menu)
    {
        for (QAction *item : menu->actions()) {
            if (item->property("mistpaneEntry").toBool())
                delete item;
        }
        for (ToolBarEntry *entry : m_bar->findChildren<ToolBarEntry *>(Qt::FindDirectChildrenOnly)) {
            QAction *command = entry->defaultAction();
            if (!entry->isHidden() || !command)
                continue;
            QAction *item = menu->addAction(command->icon(), entry->caption());
            item->setProperty("mistpaneEntry", true);
            item->setEnabled(command->isEnabled());
            connect(item, &QAction::triggered, command, &QAction::trigger);
        }
    }

    QToolBar *m_bar;
};

} // namespace

void passRightClicksOfDisabledButtons(QToolBar *bar)
{
    auto *filter = new DisabledButtonContextMenu(bar);
    // The bar's own overflow button is one of them.
    for (QToolButton *button : bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        button->installEventFilter(filter);
}

void listHiddenEntriesInExtension(QToolBar *bar)
{
    if (auto *extension = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        extension->installEventFilter(new ExtensionEntries(bar));
}

QString withoutAccessKey(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i; // "&x" gives "x", "&&" gives "&"
        text.append(caption.at(i));
    }
    return text;
}

ToolBarEntry::ToolBarEntry(QAction *action, const QString &caption, Qt::ToolButtonStyle style,
                           QWidget *parent)
    : QToolButton(parent), m_caption(caption)
{
    setDefaultAction(action);
    setToolButtonStyle(style);
    setText(shownText());
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // The designed button width, whatever the style's padding: the left bar's six pictures
    // and its extension button must fit its 153 pixels. An entry the bar pushes into its
    // extension could not be reached, as the extension's menu leaves widgets out.
    if (style == Qt::ToolButtonIconOnly)
        setFixedWidth(PictureEntryWidth);
}

QString ToolBarEntry::shownText() const
{
    // A button registers its Alt key from its text whether the text is drawn or not.
    return toolButtonStyle() == Qt::ToolButtonIconOnly ? withoutAccessKey(m_caption) : m_caption;
}

void ToolBarEntry::actionEvent(QActionEvent *event)
{
    // QToolButton copies the command's text back on every change of the command.
    QToolButton::actionEvent(event);
    const QString text = shownText();
    if (QToolButton::text() != text)
        setText(text);
}

QSize ToolBarEntry::sizeHint() const
{
    if (m_captionMeasured || toolButtonStyle() == Qt::ToolButtonIconOnly)
        return QToolButton::sizeHint();
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text.clear();
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, option.iconSize, this);
}

void ToolBarEntry::showEvent(QShowEvent *event)
{
    QToolButton::showEvent(event);
    if (!m_captionMeasured && toolButtonStyle() != Qt::ToolButtonIconOnly) {
        m_captionMeasured = true;
        updateGeometry();
    }
}
