/*
 * Reads the extension and tab close pictures once, in the constructor, and keeps them as icons.
 * Later requests for these two elements are answered from the members. Everything else goes to
 * QProxyStyle, and so do these two when their icon is null because no picture could be read.
 */
#include "appearance/ProgramStyle.h"

#include "resources/ImageList.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace {

// One of Qt's own pictures, the ones its style would have given, read as the PNG it is.
QPixmap commonStylePicture(const QString &name)
{
    return ImageList::readPicture(QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + name);
}

// The direction is the middle of the file name: "h" and size 16 read toolbar-ext-h-16.png.
QIcon extensionIcon(const char *direction)
{
    QIcon icon;
    for (int size : {8, 16, 32}) {
        // QIcon ignores a null pixmap, so the icon stays null if no size could be read, and
        // standardIcon tests for that.
        icon.addPixmap(commonStylePicture(
                QStringLiteral("toolbar-ext-%1-%2.png").arg(QLatin1String(direction)).arg(size)));
    }
    return icon;
}

QIcon tabCloseIcon()
{
    // As Qt's common style files them: pressed is On, hovered Active.
    QIcon icon;
    for (int size : {16, 32}) {
        const struct { const char *kind; QIcon::Mode mode; QIcon::State state; } pictures[] = {
            {"", QIcon::Normal, QIcon::Off},
            {"-down", QIcon::Normal, QIcon::On},
            {"-hover", QIcon::Active, QIcon::Off},
        };
        // The pressed picture of size 16, for example, is standardbutton-closetab-down-16.png.
        for (const auto &[kind, mode, state] : pictures) {
            const QPixmap pixmap = commonStylePicture(
                    QStringLiteral("standardbutton-closetab%1-%2.png").arg(QLatin1String(kind)).arg(size));
            if (!pixmap.isNull())
                icon.addPixmap(pixmap, mode, state);
        }
    }
    return icon;
}

} // namespace

ProgramStyle::ProgramStyle()
    : m_tabClose(tabCloseIcon()), m_extension(extensionIcon("h")),
      m_extensionRightToLeft(extensionIcon("h-rtl"))
{
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    if (element != PE_IndicatorTabClose || m_tabClose.isNull()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // As the common style draws it: grey until the mouse is over it or its tab is selected.
    const QStyle::State shown = option->state;
    QIcon::Mode mode = !(shown & State_Enabled) ? QIcon::Disabled
            : shown & State_Raised              ? QIcon::Active
                                                : QIcon::Normal;
    // This overrides the mode chosen above: an enabled button that is neither raised, sunken nor
    // selected gets Disabled, while one on a selected tab keeps Normal without the mouse over it.
    if (!(shown & (State_Raised | State_Sunken | State_Selected)))
        mode = QIcon::Disabled;
    const int size = proxy()->pixelMetric(PM_SmallIconSize, option, widget);
    // The size is in device-independent pixels; at a ratio of 2, a size of 16 is served from the
    // 32 pixel picture.
    const QPixmap pixmap = m_tabClose.pixmap(QSize(size, size), painter->device()->devicePixelRatio(),
                                             mode, shown & State_Sunken ? QIcon::On : QIcon::Off);
    // Going through proxy() lets a style wrapped around this one still have its say.
    proxy()->drawItemPixmap(painter, option->rect, Qt::AlignCenter, pixmap);
}

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                 const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton) {
        // Both pointers may be null: the option's direction counts first, then the widget's, then
        // the application's.
        const bool rightToLeft = (option ? option->direction
                                         : widget ? widget->layoutDirection()
                                                  : QGuiApplication::layoutDirection())
                == Qt::RightToLeft;
        const QIcon &icon = rightToLeft ? m_extensionRightToLeft : m_extension;
        if (!icon.isNull())
            return icon;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
