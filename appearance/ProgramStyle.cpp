#include "appearance/ProgramStyle.h"

#include "resources/ImageList.h"

#include <QGuiApplication>
#include <QStyleOption>
#include <QWidget>

namespace {

QIcon extensionIcon(const char *direction)
{
    QIcon icon;
    for (int size : {8, 16, 32}) {
        // Qt's own pictures, the ones its style would have given.
        icon.addPixmap(ImageList::readPicture(
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-%1-%2.png")
                        .arg(QLatin1String(direction))
                        .arg(size)));
    }
    return icon;
}

} // namespace

ProgramStyle::ProgramStyle()
    : m_extension(extensionIcon("h")), m_extensionRightToLeft(extensionIcon("h-rtl"))
{
}

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                 const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton) {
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
