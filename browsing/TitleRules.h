#pragma once

#include <QString>
#include <functional>

// The width in pixels that a text takes where the caption is drawn.
using TextWidth = std::function<int(const QString &)>;

// The tab caption for a page title: the longest leading part of the title whose width
// together with "..." is at most maxWidth, followed by "..." (always, also when the whole
// title fits). A surrogate pair is never cut in half. Widths are taken to grow with the
// length of the leading part, so the cut is found by doubling the length from the front and
// then halving, rather than by trying every length: a page can set a title of any length,
// and what is measured stays a few times the caption's length.
QString shortenTitle(const TextWidth &width, int maxWidth, const QString &title);

// The main window's title, which task switchers and window lists show: the selected tab's
// page title (white space run together, at most MaxWindowTitleChars of it) and
// " - Mistpane", or "Mistpane" alone for a page without a title.
inline constexpr int MaxWindowTitleChars = 300;
QString windowTitleFor(const QString &pageTitle);
