#pragma once

#include <QFont>
#include <QPoint>
#include <QString>

// The fixed text painted into the main window's caption bar, right of the small icon.
namespace CaptionDecoration {

// What the decoration's place depends on, in pixels.
struct CaptionMetrics
{
    int captionHeight = 0;  // height of the caption bar
    int edgeWidth = 0;      // the frame's left edge
    int edgeHeight = 0;     // the frame's top edge
    int smallIconWidth = 0; // the window icon in the caption bar
};

struct Placement
{
    QPoint position;    // top-left of the text in whole-window coordinates
    int cellHeight = 0; // the font's ascent plus descent
};

QString text();

Placement placement(const CaptionMetrics &metrics);

// A bold italic serif face whose cell (ascent plus descent) is cellHeight pixels high.
QFont font(int cellHeight);

} // namespace CaptionDecoration
