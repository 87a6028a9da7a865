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
#include <utility>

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
    : QWidget(view->window()), m_view(view), m_viewWidget(view)
{
    setObjectName(QLatin1String(PageName));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, QColor(0x20, 0x21, 0x24));
    setPalette(colours);

    const CertificateExplanation explanation = explainCertificateProblem(problem);
    m_heading = new QLabel(explanation.heading, this);
    m_heading->setObjectName(QStringLiteral("HeadingLabel1"));
    QFont heading = font();
    heading.setPixelSize(qRound(QFontInfo(font()).pixelSize() * 1.6));
    heading.setBold(true);
    m_heading->setFont(heading);
    m_heading->setWordWrap(true);
    m_text = new QLabel(explanation.text, this);
    m_text->setObjectName(QStringLiteral("TextLabel1"));
    m_text->setTextFormat(Qt::PlainText); // the host comes from the address
    m_text->setWordWrap(true);

    m_back = new QPushButton(tr("前のページに戻る"), this);
    m_back->setObjectName(QStringLiteral("BackButton1"));
    // A refused load's entry is the newest once it has failed; the page before it is one
    // step back.
    m_back->setVisible(view->history()->canGoBack());
    connect(view, &TChromium::OnLoadError, this, [this] {
        if (m_decision)
            return;
        m_back->setVisible(m_view->history()->canGoBack());
        if (std::exchange(m_backAfterRefusal, false) && m_view->history()->canGoBack())
            m_view->back();
    });
    connect(m_back, &QPushButton::clicked, this, &CertificateErrorPage::goBack);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addStretch();
    if (problem.overridable) {
        m_proceed = new QPushButton(tr("このサイトに進む（安全ではありません）"), this);
        m_proceed->setObjectName(QStringLiteral("ProceedButton1"));
        // A link rather than a button: the safe way is the plain one.
        m_proceed->setFlat(true);
        m_proceed->setCursor(Qt::PointingHandCursor);
        QFont link = m_proceed->font();
        link.setUnderline(true);
        m_proceed->setFont(link);
        connect(m_proceed, &QPushButton::clicked, this, [this] {
            emit proceedRequested();
            if (m_decision)
                std::exchange(m_decision, std::nullopt)->acceptCertificate();
        });
        buttons->addWidget(m_proceed);
    }

    // A column of reading width, a little above the middle, below the warning sign.
    auto *column = new QVBoxLayout;
    column->addSpacing(72);
    column->addWidget(m_heading);
    column->addSpacing(12);
    column->addWidget(m_text);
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

CertificateErrorPage::~CertificateErrorPage()
{
    if (m_decision)
        m_decision->rejectCertificate();
}

void CertificateErrorPage::holdDecision(const QWebEngineCertificateError &error)
{
    m_decision = error;
    m_decision->defer();
    // The refused page is not there yet: what the view shows is the page to stay on.
    m_back->setVisible(m_view && !m_view->url().isEmpty());
}

void CertificateErrorPage::goBack()
{
    if (!m_view)
        return;
    if (m_decision) {
        // Refused, the load fails and leaves its entry; the page before it is shown again.
        m_backAfterRefusal = true;
        std::exchange(m_decision, std::nullopt)->rejectCertificate();
        return;
    }
    m_view->back();
}

bool CertificateErrorPage::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        if (const QWidget *view = m_viewWidget; view && (watched == view || watched == view->parentWidget()))
            followView();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CertificateErrorPage::followView()
{
    // Where the view is, and shown while it is (its tab is the selected one).
    const QWidget *view = m_viewWidget;
    if (!view)
        return;
    setGeometry(QRect(view->mapTo(parentWidget(), QPoint(0, 0)), view->size()));
    // A fixed width lets the wrapped labels take the height they need.
    const int columnWidth = std::clamp(width() - 48, 200, 600);
    m_column->setFixedSize(columnWidth, m_column->layout()->heightForWidth(columnWidth));
    setVisible(view->isVisibleTo(parentWidget()));
    raise();
}

void CertificateErrorPage::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    const QWidget *centre = m_heading->parentWidget();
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
