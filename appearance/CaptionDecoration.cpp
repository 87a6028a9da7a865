#include "appearance/CaptionDecoration.h"

#include <QFontMetricsF>
#include <QtMath>

namespace CaptionDecoration {

QString text()
{
    return QStringLiteral("TARNWICK");
}

Placement placement(const CaptionMetrics &metrics)
{
    return {QPoint(metrics.edgeWidth + metrics.smallIconWidth + 6, metrics.edgeHeight + 3),
            metrics.captionHeight - 4};
}

QFont font(int cellHeight)
{
    // Where Times New Roman is not installed, fontconfig's alias or the serif hint picks the
    // system's serif face.
    QFont face(QStringLiteral("Times New Roman"));
    face.setStyleHint(QFont::Serif);
    face.setBold(true);
    face.setItalic(true);
    if (cellHeight <= 0) {
        face.setPixelSize(1);
        return face;
    }
    // Qt sizes a font by its em; the decoration asks for the whole cell, internal leading
    // included. Ascent and descent grow in proportion to the em.
    constexpr int probe = 100;
    face.setPixelSize(probe);
    const qreal cellAtProbe = QFontMetricsF(face).ascent() + QFontMetricsF(face).descent();
    const int pixelSize = cellAtProbe > 0 ? qFloor(cellHeight * probe / cellAtProbe) : cellHeight;
    face.setPixelSize(qMax(1, pixelSize));
    return face;
}

} // namespace CaptionDecoration
