/*
 * Builds a fixed-size dialog from absolutely placed labels and reports a click on its link label
 * as a signal. The constructor makes all the widgets and puts the dialog itself as an event filter
 * on Label2; eventFilter() then turns the label's raw mouse events into calls of the three Label2
 * methods. Those change only the label's font or emit siteRequested, so nothing happens on a click
 * unless the signal is connected.
 */
#include "dialogs/TAboutBox.h"

#include "browsing/AddressRules.h"
#include "resources/ImageList.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

QFont fontOf(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// The size is fitted to the font the label has at this moment, so a caller that sets another font
// must call adjustSize() again, as is done for ProductName and Label2.
QLabel *createLabel(const char *name, const QString &text, QPoint at, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->move(at);
    label->adjustSize();
    return label;
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

// CustomizeWindowHint turns off the default title bar buttons, so only the title and the close
// button asked for here remain.
TAboutBox::TAboutBox(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                      | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("バージョン情報"));
    setFont(fontOf(QStringLiteral("MS Sans Serif"), 11));
    // The coordinates below count on this size: Panel1 leaves 8 pixels on each side (8 + 289 + 8 =
    // 305), and the button ends 8 above the bottom (180 + 25 + 8 = 213).
    setFixedSize(305, 213);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(8, 8, 289, 161);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 64, 64);
    ProgramIcon->setPixmap(ImageList::programPicture(64));

    ProductName = createLabel("ProductName", QStringLiteral("Mistpane"), {88, 16}, Panel1);
    ProductName->setFont(fontOf(QStringLiteral("MS Sans Serif"), 24));
    ProductName->adjustSize();
    setTextColor(ProductName, Qt::black);

    // If this caption is 40 wide, its right edge is 124 and Version starts at 129; if it is 30
    // wide, the edge is 114 and Version stays at 127.
    Label1 = createLabel("Label1", tr("バージョン"), {85, 48}, Panel1);
    // The version follows the caption however wide the caption's font draws it.
    Version = createLabel("Version", QStringLiteral("0"),
                          {std::max(127, Label1->geometry().right() + 5), 48}, Panel1);
    Version->setMinimumWidth(80);

    Copyright = createLabel("Copyright", QStringLiteral("Copyright (C) 2011-2014 Tessaloft"),
                            {8, 80}, Panel1);
    setTextColor(Copyright, Qt::black);

    Label2 = createLabel("Label2", FixedAddresses::ProductSiteURL, {8, 99}, Panel1);
    Label2->setFont(fontOf(QStringLiteral("Arial"), 14));
    Label2->adjustSize();
    setTextColor(Label2, Qt::blue);
    Label2->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal for plain text, so the label's events are watched instead.
    Label2->installEventFilter(this);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(119, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::Label2Click(QObject *)
{
    emit siteRequested(FixedAddresses::ProductSiteURL);
}

void TAboutBox::Label2MouseEnter(QObject *)
{
    QFont font = Label2->font();
    font.setUnderline(true);
    Label2->setFont(font);
}

void TAboutBox::Label2MouseLeave(QObject *)
{
    QFont font = Label2->font();
    font.setUnderline(false);
    font.setBold(false);
    font.setItalic(false);
    font.setStrikeOut(false);
    Label2->setFont(font);
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label2) {
        switch (event->type()) {
        case QEvent::Enter:
            Label2MouseEnter(Label2);
            break;
        case QEvent::Leave:
            Label2MouseLeave(Label2);
            break;
        // A click counts on release, with the left button and still inside the label, so dragging
        // off it before letting go cancels the click.
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
                && Label2->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                Label2Click(Label2);
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The window moves by the distance between the two centres. With the screen's centre at (960,
// 520), the frame's at (400, 300) and the window at (247, 180), it goes to (807, 400). The frame's
// geometry is used so that the title bar counts too.
void TAboutBox::showEvent(QShowEvent *event)
{
    // Centred on the screen, not on the owner as Qt places dialogs.
    if (const QScreen *where = screen())
        move(where->availableGeometry().center() - frameGeometry().center() + pos());
    QDialog::showEvent(event);
}
