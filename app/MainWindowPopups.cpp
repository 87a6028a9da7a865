// Pop-ups the blocker kept from opening: told in the status bar, opened when clicked there.
#include "app/MainUnit.h"

#include "browsing/BrowserTabs.h"

#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>

// Keeps the latest blocked pop-up of the selected tab and offers it as a status bar button; a
// click opens it in a tab right of its opener. A newer one replaces the address and opener, so
// only one can be opened.
void TForm1::showBlockedPopup(TChromium *opener, const QUrl &url)
{
    if (opener != GetChromium(TabSet1->currentIndex()))
        return;
    m_blockedOpener = opener;
    m_blockedPopup = url;
    // Made at the first blocked pop-up and reused afterwards, so clicked is connected only once.
    if (!m_popupNotice) {
        m_popupNotice = new QToolButton(StatusBar1);
        m_popupNotice->setObjectName(QStringLiteral("PopupNotice1"));
        m_popupNotice->setAutoRaise(true);
        m_popupNotice->setText(tr("ポップアップをブロックしました — クリックで開く"));
        connect(m_popupNotice, &QToolButton::clicked, this, &TForm1::openBlockedPopup);
        StatusBar1->addWidget(m_popupNotice);
    }
    m_popupNotice->setToolTip(url.toString(QUrl::FullyEncoded));
    m_popupNotice->show();
}

void TForm1::openBlockedPopup()
{
    m_popupNotice->hide();
    // Looked up at the click, since tabs may have moved meanwhile.
    const int opener = m_tabs->positionOf(m_blockedOpener);
    if (opener >= 0 && m_blockedPopup.isValid())
        openTabRightOf(opener, m_blockedPopup.toString(QUrl::FullyEncoded), nullptr);
    m_blockedPopup.clear();
}
