#pragma once

#include <QProcessEnvironment>
#include <QSize>
#include <QString>

// The HOME folder a measured program runs in. Fresh: empty but for the home page a new tab
// opens. Populated: what a long-time user has: 10,000 bookmarks, 100 history entries, a
// see-through level and an inner pattern that shows the inner window.
namespace BenchHome {

enum class Kind { Fresh, Populated };

inline constexpr int BookmarkEntries = 10000;
inline constexpr int HistoryEntries = 100;

// Makes the folders and files of a HOME in dir. The settings store is written by this
// program run again as `self --write-store DIR KIND HOMEPAGE`, so that the browser's own
// store class, with its own paths, writes it.
// windowSize: the window's outer size, which the program it is measured against gets too.
bool prepare(const QString &dir, Kind kind, const QString &homePage, const QString &self,
             const QSize &windowSize);

// The environment of a program run in the HOME dir, on the X display.
QProcessEnvironment environment(const QString &dir, const QString &display);

// Run in the child: writes the settings store of the HOME given by the environment.
bool writeStore(Kind kind, const QString &homePage, const QSize &windowSize);

// The bookmark file: `entries` entries in folders of 100 (a folder, 98 links, a separator).
bool writeBookmarkFile(const QString &path, int entries);

QString bookmarkPath(const QString &dir);

} // namespace BenchHome
