#pragma once

#include <QString>

// What a link node of the bookmark editor carries: the bookmark's address and caption,
// named as the tab's record names them, which the system gives the editor's nodes.
struct BookmarkLink
{
    QString URL;
    QString Title;
};
