// The settings read while the main window is created and written while it closes: the
// window's place and size, the home page and the address history.
#include "app/MainUnit.h"

#include "app/AddressHistory.h"
#include "app/WindowPlacement.h"
#include "appearance/SeeThroughLevels.h"
#include "appearance/TForm2.h"
#include "appearance/WindowFrame.h"
#include "platform/RegistryBatch.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    return areas;
}

std::optional<qint32> positive(std::optional<qint32> value)
{
    return value && *value > 0 ? value : std::nullopt;
}

} // namespace

std::optional<QString> TForm1::readStoredHomePage()
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    return registry.readString(SettingsKeys::DefaultURL);
}

void TForm1::readWindowSettings()
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    // The window draws its own frame, so its size is its outer size. A size below 1 is
    // not one this window ever had: it keeps the design size.
    const QRect placed = WindowPlacement::placeOnScreens(
            registry.readInteger(SettingsKeys::WindowLeft).value_or(x()),
            registry.readInteger(SettingsKeys::WindowTop).value_or(y()),
            positive(registry.readInteger(SettingsKeys::WindowWidth)).value_or(width()),
            positive(registry.readInteger(SettingsKeys::WindowHeight)).value_or(height()),
            availableScreenAreas());
    move(placed.topLeft());
    resize(placed.size());
    // Maximised once it shows, over the normal bounds just set.
    if (registry.readInteger(SettingsKeys::WindowMaximized).value_or(0) == 1)
        QTimer::singleShot(0, this, [this] {
            if (!m_closed && !WindowFrame::of(this)->maximized())
                WindowFrame::of(this)->toggleMaximized();
        });
    m_startAddress = registry.readString(SettingsKeys::DefaultURL).value_or(QString());
}

void TForm1::readAddressHistory()
{
    TRegistry registry;
    if (!registry.openKeyReadOnly(SettingsKeys::History))
        return;
    const QString text = Edit1->currentText();
    Edit1->addItems(AddressHistory::read(registry));
    Edit1->setEditText(text); // adding the first item would select it
}

QString TForm1::writeSettings(int innerType)
{
    RegistryBatch oneWrite; // both keys replace the store file once
    writeWindowSettings(innerType);
    writeAddressHistory();
    QString error;
    oneWrite.commit(&error);
    return error;
}

void TForm1::writeWindowSettings(int innerType)
{
    // A maximised window keeps its normal bounds, so that it comes back maximised over them
    // and restores to them.
    const WindowFrame *frame = WindowFrame::of(this);
    const QRect bounds = frame->normalGeometry();
    TRegistry registry;
    registry.openKey(SettingsKeys::Settings, true);
    registry.writeInteger(SettingsKeys::WindowLeft, bounds.x());
    registry.writeInteger(SettingsKeys::WindowTop, bounds.y());
    registry.writeInteger(SettingsKeys::WindowHeight, bounds.height());
    registry.writeInteger(SettingsKeys::WindowWidth, bounds.width());
    registry.writeInteger(SettingsKeys::WindowMaximized, frame->maximized() ? 1 : 0);
    registry.writeInteger(SettingsKeys::SukeLevel,
                          SeeThroughLevels::levelToStore(ActionSuke2->isChecked(),
                                                         ActionSuke3->isChecked()));
    registry.writeInteger(SettingsKeys::InnerType, innerType);
    registry.closeKey();
}

void TForm1::writeAddressHistory()
{
    QStringList items;
    for (int i = 0; i < Edit1->count(); ++i)
        items.append(Edit1->itemText(i));
    TRegistry registry;
    registry.openKey(SettingsKeys::History, true);
    AddressHistory::write(registry, items);
    registry.closeKey();
}

void TForm1::saveForSessionEnd()
{
    // The session may end after this or go on; the window stays as it is. Failures go to
    // the console (StoreFile, BookmarkStore): no box may hold the session's end up.
    saveBookmarks();
    writeSettings(Form2 ? Form2->Inner : 0);
}
