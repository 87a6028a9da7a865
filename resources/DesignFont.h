#pragma once

#include <QFont>

// The font the forms were laid out for: Tahoma at 11 pixels (the platform's substitute
// where Tahoma is missing).
inline QFont designFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return font;
}
