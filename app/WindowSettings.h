#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

// The values the main window keeps in the settings store, typed: read while the window is
// made (from memory: the store is read once), written when they change and when it
// closes. Each value is read by itself; one that is missing or not of its type keeps its
// default.
namespace WindowSettings {

// The start page and new tabs: the stored home page, or DefaultStartURL without one.
QString homePageForNewTabs();
// The home command: the stored home page, or the maker's site when it is missing or
// empty, or the start page when it is not text.
QString homePageForHomeCommand();
// False (with the reason) when it could not be stored.
bool storeHomePage(const QString &address, QString *error);

QString bookmarkPath();
// Written only when it changes: one replacement of the store for the first save, not one
// for every bookmark added.
void recordBookmarkPath(const QString &path);

// The level to apply: 0..2, -1 when the stored one is none of the three.
int seeThroughLevel();
std::optional<int> innerPattern();

struct Placement
{
    QRect bounds;
    bool maximized = false;
};
// Where the window goes: its stored bounds put on the screens there are, or where it is.
Placement placement(const QRect &current);

QStringList addressHistory();
// The typed addresses gone now, their texts too (an empty list only moves "count").
void clearAddressHistory();

struct Closing
{
    QRect normalBounds;
    bool maximized = false;
    int seeThroughLevel = 0;
    int innerPattern = 0;
    QStringList addressHistory;
};
// Writes the window's values and the address history at once, the file replaced once, and
// waits; why they could not be written, or nothing.
QString write(const Closing &values);

} // namespace WindowSettings
