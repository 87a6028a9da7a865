#include "app/TopRow.h"

namespace {

constexpr int DesignWidth = 847;
constexpr int RowHeight = 29;
const QRect LeftBar(0, 0, 153, 25);
const QRect AddressBar(152, 2, 617, 21);
const QRect RightBar(768, 0, 80, 25);

} // namespace

TopRowGeometry topRowGeometry(int clientWidth)
{
    // The right-hand edges keep their distance to the window's right edge; the address bar
    // never gets narrower than nothing.
    const int grow = clientWidth - DesignWidth;
    TopRowGeometry geometry;
    geometry.leftBar = LeftBar;
    geometry.addressBar = AddressBar.adjusted(0, 0, grow, 0);
    if (geometry.addressBar.width() < 0)
        geometry.addressBar.setWidth(0);
    geometry.rightBar = RightBar.translated(grow, 0);
    return geometry;
}

TopRow::TopRow(QWidget *leftBar, QWidget *addressBar, QWidget *rightBar, QWidget *parent)
    : QWidget(parent), m_leftBar(leftBar), m_addressBar(addressBar), m_rightBar(rightBar)
{
    setObjectName(QStringLiteral("TopRow"));
    for (QWidget *child : {m_leftBar, m_addressBar, m_rightBar})
        child->setParent(this);
    // The address bar, created after the left bar, lies over its last pixel column as
    // designed; the right bar lies over the address bar's.
    m_addressBar->raise();
    m_rightBar->raise();
    setFixedHeight(RowHeight);
}

QSize TopRow::sizeHint() const
{
    return {DesignWidth, RowHeight};
}

QSize TopRow::minimumSizeHint() const
{
    return {LeftBar.width() + RightBar.width(), RowHeight};
}

void TopRow::resizeEvent(QResizeEvent *)
{
    const TopRowGeometry geometry = topRowGeometry(width());
    m_leftBar->setGeometry(geometry.leftBar);
    m_addressBar->setGeometry(geometry.addressBar);
    m_rightBar->setGeometry(geometry.rightBar);
}
