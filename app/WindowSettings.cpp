/*
 * Reads and writes the main window's stored values through short-lived TRegistry objects, one for
 * each call, so no state is kept here between calls. Reads open their key read-only and put a
 * default in place of an unusable value; writes open it for writing and end with closeKey. The
 * closing write differs: it groups two keys in one batch and waits for the save.
 */
#include "app/WindowSettings.h"

#include "app/AddressHistory.h"
#include "app/WindowPlacement.h"
#include "appearance/SeeThroughLevels.h"
#include "browsing/AddressRules.h"
#include "platform/RegistryBatch.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    // The primary screen goes first because placeOnScreens moves a window that no screen shows
    // onto the first area. Without any screen the list stays empty and the bounds are left alone.
    if (QScreen *primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    }
    return areas;
}

// Turns 0 and negative numbers into "no value", so that the caller's value_or replaces them just
// like a missing one: a stored width of 0 gives the current width.
std::optional<qint32> positive(std::optional<qint32> value)
{
    return value && *value > 0 ? value : std::nullopt;
}

std::optional<QString> readText(const QString &name)
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    return registry.readString(name);
}

} // namespace

namespace WindowSettings {

QString homePageForNewTabs()
{
    const QString home = readText(SettingsKeys::DefaultURL).value_or(QString());
    return home.isEmpty() ? FixedAddresses::DefaultStartURL : home;
}

QString homePageForHomeCommand()
{
    // Two fallbacks: no value at all becomes DefaultStartURL, an empty text becomes
    // ProductSiteURL. homePageForNewTabs gives DefaultStartURL for both.
    const QString home = readText(SettingsKeys::DefaultURL).value_or(FixedAddresses::DefaultStartURL);
    return home.isEmpty() ? FixedAddresses::ProductSiteURL : home;
}

bool storeHomePage(const QString &address, QString *error)
{
    TRegistry registry;
    registry.openKey(SettingsKeys::Settings, true);
    registry.writeString(SettingsKeys::DefaultURL, address);
    // The outcome is taken from closeKey, not from the write before it. The caller may pass a null
    // error.
    if (registry.closeKey())
        return true;
    if (error)
        *error = registry.errorString();
    return false;
}

QString bookmarkPath()
{
    return readText(SettingsKeys::BookMark).value_or(QString());
}

void recordBookmarkPath(const QString &path)
{
    TRegistry registry;
    registry.openKey(SettingsKeys::Settings, true);
    // A missing value compares as an empty path, so recording an empty path over none writes
    // nothing.
    if (registry.readString(SettingsKeys::BookMark).value_or(QString()) == path)
        return;
    registry.writeString(SettingsKeys::BookMark, path);
    registry.closeKey();
}

int seeThroughLevel()
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    return SeeThroughLevels::levelToApply(registry.readInteger(SettingsKeys::SukeLevel)).value_or(-1);
}

std::optional<int> innerPattern()
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    return registry.readInteger(SettingsKeys::InnerType);
}

Placement placement(const QRect &current)
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    // The window draws its own frame, so its size is its outer size. A size below 1 is
    // not one this window ever had: it keeps the design size.
    Placement placed;
    // Each number falls back by itself: with only a left of 100 stored and the window at 10,20
    // sized 800x600, the bounds passed on are 100,20 and 800x600.
    placed.bounds = WindowPlacement::placeOnScreens(
            registry.readInteger(SettingsKeys::WindowLeft).value_or(current.x()),
            registry.readInteger(SettingsKeys::WindowTop).value_or(current.y()),
            positive(registry.readInteger(SettingsKeys::WindowWidth)).value_or(current.width()),
            positive(registry.readInteger(SettingsKeys::WindowHeight)).value_or(current.height()),
            availableScreenAreas());
    // Only exactly 1 means maximised; a missing value, 0 or 2 does not.
    placed.maximized = registry.readInteger(SettingsKeys::WindowMaximized).value_or(0) == 1;
    return placed;
}

QStringList addressHistory()
{
    TRegistry registry;
    if (!registry.openKeyReadOnly(SettingsKeys::History))
        return {};
    return AddressHistory::read(registry);
}

void clearAddressHistory()
{
    TRegistry registry;
    registry.openKey(SettingsKeys::History, true);
    for (int i = 0; i < AddressHistory::MaxEntries; ++i) {
        // Blanks only entries that exist, so that clearing adds no empty values for unused
        // numbers.
        if (registry.valueExists(QString::number(i)))
            registry.writeString(QString::number(i), QString());
    }
    AddressHistory::write(registry, {});
    registry.closeKey();
}

QString write(const Closing &values)
{
    RegistryBatch oneWrite; // both keys replace the store file once
    {
        // A maximised window keeps its normal bounds, so that it comes back maximised over
        // them and restores to them.
        TRegistry registry;
        registry.openKey(SettingsKeys::Settings, true);
        registry.writeInteger(SettingsKeys::WindowLeft, values.normalBounds.x());
        registry.writeInteger(SettingsKeys::WindowTop, values.normalBounds.y());
        registry.writeInteger(SettingsKeys::WindowHeight, values.normalBounds.height());
        registry.writeInteger(SettingsKeys::WindowWidth, values.normalBounds.width());
        registry.writeInteger(SettingsKeys::WindowMaximized, values.maximized ? 1 : 0);
        registry.writeInteger(SettingsKeys::SukeLevel, values.seeThroughLevel);
        registry.writeInteger(SettingsKeys::InnerType, values.innerPattern);
        registry.closeKey();
    }
    {
        TRegistry registry;
        registry.openKey(SettingsKeys::History, true);
        AddressHistory::write(registry, values.addressHistory);
        registry.closeKey();
    }
    QString error;
    // Waits only after a successful commit; otherwise the commit's own reason is returned. An
    // empty text means success.
    if (oneWrite.commit(&error))
        TRegistry::waitForSaves(&error);
    return error;
}

} // namespace WindowSettings
