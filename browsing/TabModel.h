#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class ImageList;
class QStackedWidget;
class QTabBar;
class TChromium;
class TTabObject;

// What the shared navigation commands and the address bar show while a tab is selected.
// Each tab keeps its own, so that a load in one tab never greys out another.
struct TabCommandState
{
    bool browse = true;
    bool cancel = false;
    bool reload = false;
    bool addressBar = true;
    bool operator==(const TabCommandState &) const = default;
};

// The tabs of the main window: position i of the tab strip, the record of tab i and the
// view of tab i belong together and are inserted and removed together. The views sit in a
// stacked widget, which shows the selected one.
class TabModel : public QObject
{
    Q_OBJECT
public:
    TabModel(QTabBar *tabBar, QStackedWidget *views, const ImageList *pictures,
             QObject *parent = nullptr);
    ~TabModel() override;

    int count() const { return int(m_tabs.size()); }
    int current() const;
    bool isValid(int position) const { return position >= 0 && position < count(); }

    // Inserts a tab with the view, an empty record and the caption at the position (clamped
    // to 0..count). The model owns the view and the record from here on. The selection does
    // not move unless the strip was empty.
    int insert(int position, TChromium *view, const QString &caption);
    // Destroys the tab's view (once the event being handled is over), then its record, then
    // its tab item. The strip then selects the tab to the right, or the new last one.
    void remove(int position);
    // Destroys every tab's record, then its view, in position order.
    void clear();

    TChromium *view(int position) const;
    TTabObject *record(int position) const;
    TabCommandState &state(int position);
    int positionOf(const TChromium *view) const;
    QList<TChromium *> views() const;

    void select(int position);
    // Brings the tab's view to the front of the stack.
    void show(int position);

    QString caption(int position) const;
    void setCaption(int position, const QString &caption);

private:
    struct Tab
    {
        TChromium *view = nullptr;
        std::unique_ptr<TTabObject> record;
        TabCommandState state;
    };
    void setIcon(int position);

    QTabBar *m_tabBar;
    QStackedWidget *m_views;
    const ImageList *m_pictures;
    std::vector<Tab> m_tabs;
};
