#include "browsing/TabModel.h"

#include "browsing/TTabObject.h"
#include "platform/TChromium.h"
#include "resources/ImageList.h"

#include <QStackedWidget>
#include <QTabBar>

TabModel::TabModel(QTabBar *tabBar, QStackedWidget *views, const ImageList *pictures,
                   QObject *parent)
    : QObject(parent), m_tabBar(tabBar), m_views(views), m_pictures(pictures)
{
}

TabModel::~TabModel()
{
    clear();
}

int TabModel::current() const
{
    return m_tabBar->currentIndex();
}

int TabModel::insert(int position, TChromium *view, const QString &caption)
{
    position = qBound(0, position, count());
    Tab tab;
    tab.view = view;
    tab.record = std::make_unique<TTabObject>();
    m_tabs.insert(m_tabs.begin() + position, std::move(tab));
    m_views->insertWidget(position, view);

    // The strip announces a selection only for its first tab; the model is complete by then.
    m_tabBar->insertTab(position, QString());
    setCaption(position, caption);
    setIcon(position);
    setIcon(int(m_pictures->count())); // the tab pushed past the last picture loses it
    return position;
}

void TabModel::remove(int position)
{
    if (!isValid(position))
        return;
    Tab tab = std::move(m_tabs[position]);
    m_tabs.erase(m_tabs.begin() + position);
    // The view may be the sender of the event being handled: it goes once that is over,
    // and reports nothing more.
    tab.view->disconnect();
    m_views->removeWidget(tab.view);
    tab.view->deleteLater();
    tab.record.reset();
    m_tabBar->removeTab(position);
    setIcon(int(m_pictures->count()) - 1); // a tab moved back onto the last picture
}

void TabModel::clear()
{
    for (Tab &tab : m_tabs) {
        tab.record.reset();
        m_views->removeWidget(tab.view);
        delete tab.view;
    }
    m_tabs.clear();
}

TChromium *TabModel::view(int position) const
{
    return isValid(position) ? m_tabs[position].view : nullptr;
}

TTabObject *TabModel::record(int position) const
{
    return isValid(position) ? m_tabs[position].record.get() : nullptr;
}

TabCommandState &TabModel::state(int position)
{
    Q_ASSERT(isValid(position));
    return m_tabs[position].state;
}

int TabModel::positionOf(const TChromium *view) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_tabs[i].view == view)
            return i;
    }
    return -1;
}

QList<TChromium *> TabModel::views() const
{
    QList<TChromium *> list;
    list.reserve(count());
    for (const Tab &tab : m_tabs)
        list.append(tab.view);
    return list;
}

void TabModel::select(int position)
{
    m_tabBar->setCurrentIndex(position);
}

void TabModel::show(int position)
{
    if (isValid(position))
        m_views->setCurrentWidget(m_tabs[position].view);
}

QString TabModel::caption(int position) const
{
    // "&" is doubled on the tab so that it shows rather than marking an access key.
    return m_tabBar->tabText(position).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

void TabModel::setCaption(int position, const QString &caption)
{
    m_tabBar->setTabText(position, QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void TabModel::setIcon(int position)
{
    // A tab shows the picture at its own position: tabs after the last picture show none.
    if (position < 0 || position >= m_tabBar->count())
        return;
    m_tabBar->setTabIcon(position, position < m_pictures->count()
                                           ? QIcon(m_pictures->picture(position))
                                           : QIcon());
}
