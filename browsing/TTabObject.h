#pragma once

#include <QMetaType>
#include <QPixmap>
#include <QString>

// The record of one tab (and of a link node in the bookmark editor): the page's address,
// its full title and the last status text its view reported.
class TTabObject
{
public:
    QString URL;
    QString Title;
    QString Status;
    QPixmap BMP; // kept for the record's shape; nothing draws it
};

Q_DECLARE_METATYPE(TTabObject *)
