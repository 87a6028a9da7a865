#pragma once

#include <QString>

class QUrl;

// The page zoom's steps, 25 % to 500 %, and the level each site (host) was left at.
namespace ZoomLevels {

constexpr int Normal = 100;
// The next step from percent in the direction (+1 larger, -1 smaller); the ends stay.
int step(int percent, int direction);
// The nearest step to a zoom factor (1.0 is 100 %).
int percentOf(double factor);
// Where a page's level is kept: its host, lower case; empty for pages without one.
QString siteOf(const QUrl &url);
// The level stored for the site; Normal when none is stored or the store holds nonsense.
int storedFor(const QString &site);
// Keeps the level for the site; false when it could not be stored.
bool store(const QString &site, int percent);
// What the status bar shows: "150%", or nothing at Normal.
QString statusText(int percent);

} // namespace ZoomLevels
