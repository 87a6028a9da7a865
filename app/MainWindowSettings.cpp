// Every value the main window keeps in the settings store: read while the window is made
// (from memory, the store being read once), written when they change and when it closes.
#include "app/MainUnit.h"

#include "app/AddressHistory.h"
#include "app/WindowPlacement.h"
#include "appearance/SeeThroughLevels.h"
#include "appearance/TForm2.h"
#include "appearance/WindowFrame.h"
#include "browsing/AddressRules.h"
#include "browsing/SessionKeeper.h"
#include "platform/RegistryBatch.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QMessageBox>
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

QString TForm1::homePageForNewTabs()
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    const QString home = registry.readString(SettingsKeys::DefaultURL).value_or(QString());
    return home.isEmpty() ? FixedAddresses::DefaultStartURL : home;
}

QString TForm1::homePageForHomeCommand()
{
    // Unlike the start page and new tabs, home falls back on the maker's site when the
    // stored home page is missing or empty, and on the start page when it is not text.
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    const QString home = registry.readString(SettingsKeys::DefaultURL)
                                 .value_or(FixedAddresses::DefaultStartURL);
    return home.isEmpty() ? FixedAddresses::ProductSiteURL : home;
}

void TForm1::storeHomePage(const QString &address)
{
    TRegistry registry;
    registry.openKey(SettingsKeys::Settings, true);
    registry.writeString(SettingsKeys::DefaultURL, address);
    if (!registry.closeKey())
        showSettingsFailure(registry.errorString());
}

void TForm1::showSettingsFailure(const QString &error)
{
    if (m_closed)
        return;
    QMessageBox::warning(this, QStringLiteral("Mistpane"),
                         tr("設定を保存できませんでした。\n%1: %2")
                                 .arg(TRegistry::storageLocation(), error));
}

QString TForm1::storedBookmarkPath()
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    return registry.readString(SettingsKeys::BookMark).value_or(QString());
}

void TForm1::recordBookmarkPath(const QString &path)
{
    // Written only when it changes: one replacement of the store for the first save, not
    // one for every bookmark added.
    TRegistry registry;
    registry.openKey(SettingsKeys::Settings, true);
    if (registry.readString(SettingsKeys::BookMark).value_or(QString()) == path)
        return;
    registry.writeString(SettingsKeys::BookMark, path);
    registry.closeKey();
}

int TForm1::storedSeeThroughLevel()
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    return SeeThroughLevels::levelToApply(registry.readInteger(SettingsKeys::SukeLevel)).value_or(-1);
}

std::optional<int> TForm1::storedInnerPattern()
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    return registry.readInteger(SettingsKeys::InnerType);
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
    if (oneWrite.commit(&error))
        TRegistry::waitForSaves(&error);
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
    m_session->writeNow(true);
    saveDownloadHistory();
}
