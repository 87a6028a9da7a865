#pragma once

#include <QHash>
#include <QSize>
#include <QTabBar>

// The tab strip: a QTabBar whose every tab has a close button, as closable tabs have, and
// which remembers the size of a tab of each caption. QTabBar lays out every tab again at
// each insertion (even hidden), measuring each caption, and every button again at each new
// button; a thousand restored tabs took seconds, and their buttons longer. Here a caption
// is measured once while the font and style stay, and buttons held back while many tabs
// come at once are made a few at a time from the event loop, so the window answers.
class TabStrip : public QTabBar
{
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);

    // While true, inserted tabs come without a close button; set false, the missing ones
    // are made from the event loop, each pass at most ButtonPassMs long.
    void holdCloseButtons(bool hold);
    bool allCloseButtonsMade() const;
    static constexpr int ButtonPassMs = 15;

    // Where the style puts a tab's close button.
    ButtonPosition closeSide() const;

protected:
    QSize tabSizeHint(int index) const override;
    void tabInserted(int index) override;
    void changeEvent(QEvent *event) override;

private:
    void makeCloseButton(int index);
    void makeMissingCloseButtons();

    struct Key
    {
        QString caption;
        quint8 parts = 0; // an icon, a left button, a right button, selected (styled apart)
        bool operator==(const Key &) const = default;
        friend size_t qHash(const Key &key, size_t seed = 0) { return qHashMulti(seed, key.caption, key.parts); }
    };
    mutable QHash<Key, QSize> m_sizes;
    bool m_holdButtons = false;
    bool m_makingButtons = false;
};
