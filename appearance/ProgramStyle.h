#pragma once

#include <QProxyStyle>

// The platform's style with the tool bars' extension picture and the tabs' close button
// read as the PNGs they are. The
// style's own reading leaves the format to Qt, which loads every image plugin, the SVG
// library with them, to ask which one knows the file: half a MiB and their start-up for
// a picture every tool bar asks for as it is made.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    QIcon m_tabClose;
    QIcon m_extension;
    QIcon m_extensionRightToLeft;
};
