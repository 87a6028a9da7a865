#include "appearance/TForm2.h"

#include "resources/DesignFont.h"

#include "appearance/InnerPattern.h"
#include "platform/WindowHints.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QVBoxLayout>

TForm2::TForm2(QWidget *mainWindow)
    : QWidget(nullptr, WindowHints::behindWindowFlags()),
      m_mainWindow(mainWindow),
      m_canvasColour(InnerPattern::White)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QString());
    // For the desktop's tools (and tests) to tell it from the main window it copies.
    setWindowRole(QStringLiteral("inner-layer"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(designFont());

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    StatusBar1->setSizeGripEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(StatusBar1);

    setGeometry(0, 0, 686, 400);
    // Created without an owner, it still must not outlive the window it lies behind.
    if (mainWindow)
        connect(mainWindow, &QObject::destroyed, this, [this] { delete this; });
    FormCreate(this);
}

TForm2::~TForm2() = default;

void TForm2::FormCreate(QObject *)
{
    Inner = 0;
}

void TForm2::setVisible(bool visible)
{
    if (visible)
        WindowHints::keepOffTaskbar(this);
    QWidget::setVisible(visible);
}

void TForm2::paintEvent(QPaintEvent *)
{
    FormPaint(this);
}

void TForm2::FormPaint(QObject *)
{
    if (const std::optional<QColor> fill = InnerPattern::fillColour(Inner))
        m_canvasColour = *fill;
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), height()), m_canvasColour);
    if (InnerPattern::hasStripes(Inner)) {
        m_canvasColour = InnerPattern::Navy;
        for (const QRect &band : InnerPattern::stripeBands(width(), height()))
            painter.fillRect(band, m_canvasColour);
    }
    painter.end();
    handFocusBack();
}

void TForm2::handFocusBack()
{
    // Only while the program is active: a repaint must not pull the main window in front
    // of another program's window. A modal dialog keeps the focus it has.
    QWidget *main = m_mainWindow.data();
    if (!main || !main->isVisible() || main->isMinimized() || main->isActiveWindow()
        || !QApplication::activeWindow() || QApplication::activeModalWidget())
        return;
    main->raise();
    main->activateWindow();
}

void TForm2::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Activation comes after the request on most platforms, so that a paint right after
    // showing may find the main window still active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        handFocusBack();
}

void TForm2::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        FormClick(this);
}

void TForm2::FormClick(QObject *)
{
    // A click on the pattern does nothing.
}

void TForm2::Paint()
{
    repaint();
}

void TForm2::showPattern(int index)
{
    Inner = index;
    show();
    activateWindow();
    Paint();
}

void TForm2::hidePattern()
{
    Inner = InnerPattern::None;
    hide();
}

void TForm2::alignTo(const QRect &mainFrame)
{
    setGeometry(mainFrame);
}
