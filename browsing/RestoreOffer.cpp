#include "browsing/RestoreOffer.h"

#include <QStatusBar>

RestoreOffer::RestoreOffer(const Session &session, QStatusBar *statusBar)
    : QToolButton(statusBar), m_session(session)
{
    setObjectName(QStringLiteral("RestoreOffer1"));
    setAutoRaise(true);
    setText(tr("前回のタブを復元"));
    setToolTip(tr("前回の起動はタブを復元した直後に終了しました。クリックすると、そのときの %n 個のタブを開きます。",
                  nullptr, int(session.tabs.size())));
    connect(this, &QToolButton::clicked, this, [this] {
        hide();
        deleteLater();
        emit restoreRequested(m_session);
    });
    statusBar->addWidget(this);
}
