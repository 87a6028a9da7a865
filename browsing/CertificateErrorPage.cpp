#include "browsing/CertificateErrorPage.h"

#include "platform/TChromium.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineHistory>

namespace {
const char *const PageName = "CertificateErrorPage";
const QColor Warning(0xc5, 0x22, 0x1f);
} // namespace

CertificateErrorPage *CertificateErrorPage::showOver(TChromium *view, const CertificateProblem &problem)
{
    delete of(view);
    auto *page = new CertificateErrorPage(view, problem);
    page->setGeometry(view->rect());
    page->show();
    page->raise();
    return page;
}

CertificateErrorPage *CertificateErrorPage::of(const TChromium *view)
{
    return view ? view->findChild<CertificateErrorPage *>(QLatin1String(PageName),
                                                          Qt::FindDirectChildrenOnly)
                : nullptr;
}

CertificateErrorPage::CertificateErrorPage(TChromium *view, const CertificateProblem &problem)
    : QWidget(view)
{
    setObjectName(QLatin1String(PageName));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, QColor(0x20, 0x21, 0x24));
    setPalette(colours);

    const CertificateExplanation explanation = explainCertificateProblem(problem);
    HeadingLabel1 = new QLabel(explanation.heading, this);
    HeadingLabel1->setObjectName(QStringLiteral("HeadingLabel1"));
    QFont heading = font();
    heading.setPixelSize(qRound(QFontInfo(font()).pixelSize() * 1.6));
    heading.setBold(true);
    HeadingLabel1->setFont(heading);
    HeadingLabel1->setWordWrap(true);
    TextLabel1 = new QLabel(explanation.text, this);
    TextLabel1->setObjectName(QStringLiteral("TextLabel1"));
    TextLabel1->setTextFormat(Qt::PlainText); // the host comes from the address
    TextLabel1->setWordWrap(true);

    BackButton1 = new QPushButton(QStringLiteral("前のページに戻る"), this);
    BackButton1->setObjectName(QStringLiteral("BackButton1"));
    // The refused load is still under way here; once it has failed, its entry is the
    // newest one and the page before it is one step back.
    const auto showBack = [this, view] { BackButton1->setVisible(view->history()->canGoBack()); };
    showBack();
    connect(view, &TChromium::OnLoadError, this, showBack);
    connect(BackButton1, &QPushButton::clicked, view, &QWebEngineView::back);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BackButton1);
    buttons->addStretch();
    if (problem.overridable) {
        ProceedButton1 = new QPushButton(QStringLiteral("このサイトに進む（安全ではありません）"), this);
        ProceedButton1->setObjectName(QStringLiteral("ProceedButton1"));
        ProceedButton1->setFlat(true);
        connect(ProceedButton1, &QPushButton::clicked, this, &CertificateErrorPage::proceedRequested);
        buttons->addWidget(ProceedButton1);
    }

    // A column of reading width, a little above the middle, below the warning sign.
    auto *column = new QVBoxLayout;
    column->addSpacing(72);
    column->addWidget(HeadingLabel1);
    column->addSpacing(12);
    column->addWidget(TextLabel1);
    column->addSpacing(24);
    column->addLayout(buttons);
    auto *centre = new QWidget(this);
    centre->setLayout(column);
    centre->setMaximumWidth(600);
    auto *outer = new QVBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(centre, 0, Qt::AlignHCenter);
    outer->addStretch(2);

    view->installEventFilter(this);
    // Whatever the view loads next replaces the refused page. (Qt WebEngine 6.4 may report
    // no start for a load of the refused address itself, only its end.)
    connect(view, &TChromium::OnLoadStart, this, &QObject::deleteLater);
    connect(view, &TChromium::OnLoadEnd, this, &QObject::deleteLater);
}

bool CertificateErrorPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The engine gives the view a new widget to draw in when the page moves to another
    // process (its own error page does): that one must not cover this page.
    if (watched == parent() && event->type() == QEvent::ChildAdded)
        QMetaObject::invokeMethod(this, &QWidget::raise, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void CertificateErrorPage::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    const QWidget *centre = HeadingLabel1->parentWidget();
    const QPoint top = centre->mapTo(this, QPoint(centre->layout()->contentsMargins().left(), 4));
    QPainter(this).drawPixmap(top, lockPicture(56));
}

QPixmap CertificateErrorPage::lockPicture(int size)
{
    // An open red lock: the shackle up and to the left, the body below.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap picture(QSize(size, size) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 16.0;
    painter.setPen(QPen(Warning, 1.6 * unit, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(1.5 * unit, 1 * unit, 7 * unit, 8 * unit), 0, 180 * 16);
    painter.drawLine(QPointF(1.5 * unit, 5 * unit), QPointF(1.5 * unit, 7 * unit));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Warning);
    painter.drawRoundedRect(QRectF(4 * unit, 7 * unit, 11 * unit, 8.5 * unit), unit, unit);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(8.5 * unit, 10 * unit, 2 * unit, 2 * unit));
    return picture;
}
