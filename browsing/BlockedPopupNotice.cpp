/*
 * Keeps the latest blocked pop-up's address and the view that wanted it, and shows a status bar
 * button for it until it is clicked, another tab is selected or that view starts a new load.
 */
#include "browsing/BlockedPopupNotice.h"

#include "browsing/BrowserTabs.h"
#include "platform/TChromium.h"

#include <QStatusBar>

BlockedPopupNotice::BlockedPopupNotice(BrowserTabs *tabs, QStatusBar *statusBar)
    : QToolButton(statusBar), m_tabs(tabs)
{
    setObjectName(QStringLiteral("PopupNotice1"));
    setAutoRaise(true);
    setText(tr("ポップアップをブロックしました — クリックで開く"));
    statusBar->addWidget(this);
    hide();
    connect(this, &QToolButton::clicked, this, &BlockedPopupNotice::openPopup);
    connect(tabs, &BrowserTabs::popupBlocked, this, &BlockedPopupNotice::showFor);
    connect(tabs, &BrowserTabs::selectedChanged, this, &QWidget::hide);
    connect(tabs, &BrowserTabs::loadStarted, this, [this](int position) {
        if (m_tabs->GetChromium(position) == m_opener)
            hide(); // it was the page before's
    });
}

void BlockedPopupNotice::showFor(int position, const QUrl &url)
{
    // The view is remembered rather than its position, which can change while the notice is up;
    // the QPointer turns null if the view is deleted.
    m_opener = m_tabs->GetChromium(position);
    m_popup = url;
    setToolTip(url.toString(QUrl::FullyEncoded));
    show();
}

void BlockedPopupNotice::openPopup()
{
    hide();
    // Looked up at the click; a negative position means the opener has no tab any more, and
    // nothing is opened.
    const int opener = m_tabs->positionOf(m_opener);
    if (opener >= 0 && m_popup.isValid())
        m_tabs->openRightOf(opener, m_popup.toString(QUrl::FullyEncoded));
    m_popup.clear();
}
