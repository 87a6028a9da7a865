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
    page->followView();
    return page;
}

CertificateErrorPage *CertificateErrorPage::of(const TChromium *view)
{
    if (!view)
        return nullptr;
    const auto pages = view->window()->findChildren<CertificateErrorPage *>(
            QLatin1String(PageName), Qt::FindDirectChildrenOnly);
    for (CertificateErrorPage *page : pages) {
        if (page->m_view == view)
            return page;
    }
    return nullptr;
}

// A child of the window above the view, not the view's: the view, and the stack of views,
// tell assistive tools only of their own pages, and this page must be read as well.
CertificateErrorPage::CertificateErrorPage(TChromium *view, const CertificateProblem &problem)
    : QWidget(view->window()), m_view(view)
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

    BackButton1 = new QPushButton(tr("前のページに戻る"), this);
    BackButton1->setObjectName(QStringLiteral("BackButton1"));
    // The refused load is still under way here; once it has failed, its entry is the
    // newest one and the page before it is one step back.
    const auto showBack = [this, view] { BackButton1->setVisible(view->history()->canGoBack()); };
    showBack();
    connect(view, &TChromium::OnLoadError, this, [this, showBack] {
        showBack();
        m_refusedLoadEnded = true;
        if (m_proceedAsked)
            emit proceedRequested();
    });
    connect(BackButton1, &QPushButton::clicked, view, &QWebEngineView::back);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BackButton1);
    buttons->addStretch();
    if (problem.overridable) {
        ProceedButton1 = new QPushButton(tr("このサイトに進む（安全ではありません）"), this);
        ProceedButton1->setObjectName(QStringLiteral("ProceedButton1"));
        // A link rather than a button: the safe way is the plain one.
        ProceedButton1->setFlat(true);
        ProceedButton1->setCursor(Qt::PointingHandCursor);
        QFont link = ProceedButton1->font();
        link.setUnderline(true);
        ProceedButton1->setFont(link);
        // The way on loads the address again, once the refused load has ended: a load
        // started before would lose to the engine's error page.
        connect(ProceedButton1, &QPushButton::clicked, this, [this] {
            m_proceedAsked = true;
            if (m_refusedLoadEnded)
                emit proceedRequested();
        });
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
    m_column = new QWidget(this);
    m_column->setLayout(column);
    QWidget *centre = m_column;
    auto *outer = new QVBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(centre, 0, Qt::AlignHCenter);
    outer->addStretch(2);

    view->installEventFilter(this);
    if (view->parentWidget())
        view->parentWidget()->installEventFilter(this); // the find bar moves the views
    connect(view, &QObject::destroyed, this, &QObject::deleteLater);
    // Whatever the view loads next replaces the refused page. (Qt WebEngine 6.4 may report
    // no start for a load of the refused address itself, only its end.)
    connect(view, &TChromium::OnLoadStart, this, &QObject::deleteLater);
    connect(view, &TChromium::OnLoadEnd, this, &QObject::deleteLater);
}

bool CertificateErrorPage::eventFilter(QObject *watched, QEvent *event)
{
    if (m_view && (watched == m_view || watched == m_view->parentWidget())) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            followView();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CertificateErrorPage::followView()
{
    // Where the view is, and shown while it is (its tab is the selected one).
    if (!m_view)
        return;
    setGeometry(QRect(m_view->mapTo(parentWidget(), QPoint(0, 0)), m_view->size()));
    // A fixed width lets the wrapped labels take the height they need.
    const int columnWidth = std::clamp(width() - 48, 200, 600);
    m_column->setFixedSize(columnWidth, m_column->layout()->heightForWidth(columnWidth));
    setVisible(m_view->isVisibleTo(parentWidget()));
    raise();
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
