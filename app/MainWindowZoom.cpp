// The page zoom: keys and Ctrl+wheel step it, each site keeps its level, the status bar
// shows it while it is not 100 %.
#include "app/MainUnit.h"

#include "browsing/SessionKeeper.h"
#include "browsing/ZoomLevels.h"

#include <QLabel>
#include <QTabBar>

void TForm1::zoomStep(TChromium *view, int direction)
{
    if (!view)
        return;
    const int now = ZoomLevels::percentOf(view->zoomFactor());
    const int percent = direction == 0 ? ZoomLevels::Normal : ZoomLevels::step(now, direction);
    view->setZoomFactor(percent / 100.0);
    ZoomLevels::store(ZoomLevels::siteOf(view->url()), percent);
    // Other tabs of the same site follow, as the engine keeps one level per site.
    for (TChromium *other : TabControlList()) {
        if (other != view && ZoomLevels::siteOf(other->url()) == ZoomLevels::siteOf(view->url()))
            other->setZoomFactor(percent / 100.0);
    }
    showZoom();
    m_session->changed();
}

void TForm1::followSiteZoom(TChromium *view)
{
    const int percent = ZoomLevels::storedFor(ZoomLevels::siteOf(view->url()));
    if (ZoomLevels::percentOf(view->zoomFactor()) != percent)
        view->setZoomFactor(percent / 100.0);
    if (view == GetChromium(TabSet1->currentIndex()))
        showZoom();
}

void TForm1::showZoom()
{
    const TChromium *view = GetChromium(TabSet1->currentIndex());
    const QString text = view ? ZoomLevels::statusText(ZoomLevels::percentOf(view->zoomFactor()))
                              : QString();
    m_zoomLabel->setText(text);
    m_zoomLabel->setVisible(!text.isEmpty());
}
