// The main window's About command.
#include "app/MainUnit.h"

#include "dialogs/TAboutBox.h"

#include <QComboBox>
#include <QLabel>

void TForm1::About1Execute(QObject *)
{
    TAboutBox box(this);
    box.Version->setText(TAboutBox::VersionText);
    // The site loads into the current tab behind the box, which stays open.
    connect(&box, &TAboutBox::siteRequested, this, [this](const QString &address) {
        Edit1->setEditText(address);
        BrowseAction1Execute(this);
    });
    box.exec();
}
