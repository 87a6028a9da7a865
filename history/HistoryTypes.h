#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// How a visit came: what the user did to reach the page.
enum class Transition { Link = 0, Typed = 1, Bookmark = 2, Reload = 3, BackForward = 4, Other = 5 };

// One page of the history as the history window lists it: its address, its title and when
// it was visited (the visit's time, milliseconds since the epoch).
struct HistoryVisit
{
    QString url;
    QString title;
    qint64 time = 0;
    bool operator==(const HistoryVisit &) const = default;
};

// One entry of the address bar's suggestions.
struct Suggestion
{
    QString title;
    QString url;
    bool bookmark = false;  // one of the bookmarks
    bool inHistory = false; // a page of the history (Shift+Delete removes it from there)
    double rank = 0;        // higher first
    bool operator==(const Suggestion &other) const
    {
        return title == other.title && url == other.url && bookmark == other.bookmark
                && inHistory == other.inHistory;
    }
};

// A bookmark the suggestions may name.
struct BookmarkEntry
{
    QString title;
    QString url;
};
