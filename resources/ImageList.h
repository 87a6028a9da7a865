#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPixmap>

// A numbered list of 16 x 16 pictures, as the commands, tabs and menus refer to them.
class ImageList : public QObject
{
    Q_OBJECT
public:
    ImageList(const QString &name, const QList<QPixmap> &pictures, QObject *parent);

    qsizetype count() const { return m_pictures.size(); }
    QPixmap picture(qsizetype index) const;

    // ImageList1 .. ImageList4 of the main window.
    static ImageList *createCommandPictures(QObject *parent);
    static ImageList *createDisabledPictures(const ImageList &commands, QObject *parent);
    static ImageList *createTabPictures(QObject *parent);
    static ImageList *createBookmarkPictures(QObject *parent);

    // A command's icon: its picture, and the grey picture for the disabled state.
    static QIcon commandIcon(const ImageList &normal, const ImageList &disabled, qsizetype index);

    // The 16 x 16 picture of that name from the program's resources. Every picture we
    // carry is read as PNG by name: a read that leaves the format to Qt loads every image
    // plugin, the SVG library with them, to ask which one knows the file.
    static QPixmap loadPicture(const char *name);
    // The picture of that name, its "@2x" sibling for screens that scale by two, and an
    // optional picture for the Active mode (with its own "@2x").
    static QIcon loadIcon(const char *name, const char *activeName = nullptr);
    // A PNG file from any resource path; null when it is missing.
    static QPixmap readPicture(const QString &path);
    // The program's own picture in every size it is carried in.
    static QIcon programIcon();
    static QPixmap programPicture(int size);

private:
    QList<QPixmap> m_pictures;
};
