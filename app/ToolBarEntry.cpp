#include "app/ToolBarEntry.h"

#include <QActionEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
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

} // namespace

void passRightClicksOfDisabledButtons(QToolBar *bar)
{
    auto *filter = new DisabledButtonContextMenu(bar);
    // The bar's own overflow button is one of them.
    for (QToolButton *button : bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        button->installEventFilter(filter);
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
