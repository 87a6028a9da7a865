/*
 * Runs work at the first of three triggers, a load end, a load error or a timer, which share one
 * flag. The watch is a child of the context and deletes itself once the work has had its turn.
 */
#include "app/AfterStartPage.h"

#include "platform/TChromium.h"

#include <QObject>
#include <QTimer>

namespace {

class StartPageWatch : public QObject
{
public:
    StartPageWatch(TChromium *startView, QObject *context, int latestMs,
                   std::function<void()> work)
        : QObject(context), m_work(std::move(work))
    {
        if (startView) {
            connect(startView, &TChromium::OnLoadEnd, this, &StartPageWatch::fire);
            connect(startView, &TChromium::OnLoadError, this, &StartPageWatch::fire);
        }
        QTimer::singleShot(latestMs, this, &StartPageWatch::fire);
    }

private:
    void fire()
    {
        // A later trigger can still arrive before the deletion, and would queue the work again.
        if (m_fired)
            return;
        m_fired = true;
        // After the view has handled its event, not inside it. The work goes with the
        // watch's owner, should that go first.
        QMetaObject::invokeMethod(this, [this] {
            // Held locally, so the function outlives the watch if the work destroys the context.
            const std::function<void()> work = std::move(m_work);
            deleteLater();
            work();
        }, Qt::QueuedConnection);
    }

    std::function<void()> m_work;
    bool m_fired = false;
};

} // namespace

void whenStartPageIsIn(TChromium *startView, QObject *context, int latestMs,
                       std::function<void()> work)
{
    new StartPageWatch(startView, context, latestMs, std::move(work));
}
