/*
 * Loads the program's PNG pictures from its resources and offers them as numbered lists and as
 * icons. Reading goes through readPicture(), and a picture that cannot be read becomes a null
 * pixmap that still keeps its place, so the numbers of those after it don't shift. The grey list
 * is computed from the command list, which therefore has to be made first; commandIcon() then
 * pairs the two by the same number.
 */
#include "resources/ImageList.h"

#include <QDir>
#include <QImage>
#include <QImageReader>

namespace {

// The command pictures, in the order the commands refer to them by number.
const char *const CommandPictureFiles[] = {
    "back", "forward", "browse", "reload", "stop", "home", "settings",
    "bookmarks", "page", "addbookmark", "cut", "copy", "paste", "delete",
};

QPixmap greyed(const QPixmap &picture)
{
    // This format keeps colour and alpha apart, as the QRgb arithmetic below needs; in a
    // premultiplied one the alpha would already be mixed into the colours.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            // Lightened so that a disabled picture recedes like disabled text does.
            const int light = 110 + grey * 120 / 255;
            // Black becomes 110 and white 110 + 120 = 230, so the result stays within a byte;
            // alpha drops to three quarters, 255 to 191, and transparent pixels stay transparent.
            line[x] = qRgba(light, light, light, qAlpha(line[x]) * 3 / 4);
        }
    }
    return QPixmap::fromImage(image);
}

void addWithDoubleSize(QIcon &icon, const char *name, QIcon::Mode mode)
{
    icon.addPixmap(ImageList::loadPicture(name), mode);
    QPixmap doubled =
            ImageList::readPicture(QStringLiteral(":/icons/%1@2x.png").arg(QLatin1String(name)));
    if (!doubled.isNull()) {
        // Tells Qt that 32 pixels cover 16 units of the layout; without it the picture would count
        // as a larger one for ordinary screens.
        doubled.setDevicePixelRatio(2);
        icon.addPixmap(doubled, mode);
    }
}

} // namespace

ImageList::ImageList(const QString &name, const QList<QPixmap> &pictures, QObject *parent)
    : QObject(parent), m_pictures(pictures)
{
    setObjectName(name);
}

QPixmap ImageList::picture(qsizetype index) const
{
    // A number outside the list, negative ones included, gives a null pixmap instead of a failed
    // assertion.
    return index >= 0 && index < m_pictures.size() ? m_pictures.at(index) : QPixmap();
}

QPixmap ImageList::readPicture(const QString &path)
{
    // Even with the format named, the reader asks every plugin by content before its own
    // PNG reader, unless told not to guess.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QPixmap ImageList::loadPicture(const char *name)
{
    return readPicture(QStringLiteral(":/icons/%1.png").arg(QLatin1String(name)));
}

QIcon ImageList::loadIcon(const char *name, const char *activeName)
{
    QIcon icon;
    addWithDoubleSize(icon, name, QIcon::Normal);
    if (activeName)
        addWithDoubleSize(icon, activeName, QIcon::Active);
    return icon;
}

QIcon ImageList::programIcon()
{
    // Whatever sizes the build rendered: "mistpane-SIZE.png".
    QIcon icon;
    const QDir pictures(QStringLiteral(":/icons"));
    // The icon sorts the pictures by their own size, so the order of the files doesn't matter.
    for (const QString &file : pictures.entryList({QStringLiteral("mistpane-*.png")}, QDir::Files))
        icon.addPixmap(readPicture(pictures.filePath(file)));
    return icon;
}

QPixmap ImageList::programPicture(int size)
{
    // QIcon scales down but not up, so the result can be smaller than asked when no picture is
    // large enough.
    return programIcon().pixmap(QSize(size, size));
}

ImageList *ImageList::createCommandPictures(QObject *parent)
{
    QList<QPixmap> pictures;
    for (const char *file : CommandPictureFiles)
        pictures.append(loadPicture(file));
    return new ImageList(QStringLiteral("ImageList1"), pictures, parent);
}

ImageList *ImageList::createDisabledPictures(const ImageList &commands, QObject *parent)
{
    QList<QPixmap> pictures;
    // Walks the list in order, so that each grey picture has the number of its coloured one.
    for (const QPixmap &picture : commands.m_pictures)
        pictures.append(greyed(picture));
    return new ImageList(QStringLiteral("ImageList2"), pictures, parent);
}

ImageList *ImageList::createTabPictures(QObject *parent)
{
    const QPixmap globe = loadPicture("globe");
    // The 25 entries share the data of one pixmap, so numbers 0 to 24 all show the globe.
    return new ImageList(QStringLiteral("ImageList3"), QList<QPixmap>(25, globe), parent);
}

ImageList *ImageList::createBookmarkPictures(QObject *parent)
{
    // Number 0 is the globe and number 1 the folder.
    return new ImageList(QStringLiteral("ImageList4"),
                         {loadPicture("globe"), loadPicture("folder")},
                         parent);
}

QIcon ImageList::commandIcon(const ImageList &normal, const ImageList &disabled, qsizetype index)
{
    QIcon icon;
    // A null pixmap adds nothing to the icon, so a number outside both lists gives an empty icon.
    icon.addPixmap(normal.picture(index), QIcon::Normal);
    icon.addPixmap(disabled.picture(index), QIcon::Disabled);
    return icon;
}
