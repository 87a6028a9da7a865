#include "browsing/RestoreOffer.h"

#include <QStatusBar>

RestoreOffer::RestoreOffer(const Session &session, QStatusBar *statusBar)
    : QToolButton(statusBar), m_session(session)
{
    setObjectName(QStringLiteral("RestoreOffer1"));
    setAutoRaise(true);
    setText(tr("前回のタブを復元"));
    setToolTip(tr("前回の起動はタブを復元した直後に終了しました。クリックすると、そのときのタブ（%1 個）を開きます。")
                       .arg(session.tabs.size()));
    connect(this, &QToolButton::clicked, this, [this] {
        hide();
        deleteLater();
        emit restoreRequested(m_session);
    });
    // Permanent: a status text meanwhile (the page loading, a hovered link) must not hide it.
    statusBar->addPermanentWidget(this);
}
