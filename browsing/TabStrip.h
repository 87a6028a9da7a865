#pragma once

#include <QHash>
#include <QSize>
#include <QTabBar>

// The tab strip: a QTabBar whose tabs can be closed with a button, shown on the selected
// tab and the one under the mouse, and which remembers the size of a tab of each caption.
// QTabBar lays out every tab again at each insertion, measuring each caption, and every
// button again at each button it gets: with a thousand restored tabs and a button on each,
// a start took seconds and its buttons minutes. Here a caption is measured once while the
// font and style stay, and only the tabs that show a close button have one; every tab
// keeps room for it, so that no tab changes its width when the mouse moves.
class TabStrip : public QTabBar
{
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);

    // The tabs at these positions (-1: none) have a close button; the others have none.
    void showCloseButtonsOn(int selected, int hovered);

    // Scrolls the strip so that the selected tab shows: QTabBar does so only when the
    // selection changes, not when tabs inserted before it push it out of sight.
    void scrollToCurrent();
    // Where the style puts a tab's close button.
    ButtonPosition closeSide() const;

    // Tabs narrow down to this width, their captions shortened to fit, before the strip
    // scrolls.
    static constexpr int MinimumTabWidth = 80;
    // The title cut by the caption rule (shortenTitle) to fit the width in the strip's font.
    QString shortenedCaption(int maxWidth, const QString &title) const;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void initStyleOption(QStyleOptionTab *option, int tabIndex) const override;
    void changeEvent(QEvent *event) override;

private:
    void makeCloseButton(int index);
    int closeButtonRoom() const;

    struct Key
    {
        QString caption;
        quint8 parts = 0; // an icon, a left button, a right button, selected (styled apart)
        bool operator==(const Key &) const = default;
        friend size_t qHash(const Key &key, size_t seed = 0) { return qHashMulti(seed, key.caption, key.parts); }
    };
    mutable QHash<Key, QSize> m_sizes;
    mutable int m_closeButtonRoom = -1;
};
