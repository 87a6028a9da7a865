#pragma once

#include <QObject>

class ImageList;

// The main window's four picture lists: ImageList1 the commands', ImageList2 the same in
// grey for disabled commands, ImageList3 the tabs' and ImageList4 the bookmark menu's.
class WindowPictures : public QObject
{
    Q_OBJECT
public:
    explicit WindowPictures(QObject *parent);

    const ImageList &commands() const { return *ImageList1; }
    const ImageList &disabledCommands() const { return *ImageList2; }
    const ImageList &tabs() const { return *ImageList3; }
    const ImageList &bookmarks() const { return *ImageList4; }

private:
    ImageList *ImageList1;
    ImageList *ImageList2;
    ImageList *ImageList3;
    ImageList *ImageList4;
};
