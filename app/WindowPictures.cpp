/*
 * Builds the four lists in the order the class declares them; ImageList2 is made from ImageList1,
 * so that must come first.
 */
#include "app/WindowPictures.h"

#include "resources/ImageList.h"

WindowPictures::WindowPictures(QObject *parent)
    : QObject(parent),
      ImageList1(ImageList::createCommandPictures(this)),
      ImageList2(ImageList::createDisabledPictures(*ImageList1, this)),
      ImageList3(ImageList::createTabPictures(this)),
      ImageList4(ImageList::createBookmarkPictures(this))
{
    setObjectName(QStringLiteral("WindowPictures"));
}
