#include "app/Preferences.h"

#include "browsing/SearchEngines.h"
#include "platform/RegistryBatch.h"
#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"

namespace Preferences {

Values read()
{
    TRegistry registry;
    registry.openKeyReadOnly(SettingsKeys::Settings);
    Values values;
    values.homePage = registry.readString(SettingsKeys::DefaultURL).value_or(QString());
    values.searchEngine = SearchEngines::engineToUse(registry.readString(SettingsKeys::SearchEngine).value_or(QString()));
    if (registry.readInteger(SettingsKeys::StartWith).value_or(0) == int(Start::LastTabs))
        values.start = Start::LastTabs;
    values.downloadFolder = registry.readString(SettingsKeys::DownloadFolder).value_or(QString());
    values.askWhereToSave = registry.readInteger(SettingsKeys::AskWhereToSave).value_or(1) != 0;
    return values;
}

bool write(const Values &before, const Values &values, QString *error)
{
    RegistryBatch oneWrite;
    TRegistry registry;
    registry.openKey(SettingsKeys::Settings, true);
    if (values.homePage != before.homePage)
        registry.writeString(SettingsKeys::DefaultURL, values.homePage);
    if (values.searchEngine != before.searchEngine)
        registry.writeString(SettingsKeys::SearchEngine, values.searchEngine);
    if (values.start != before.start)
        registry.writeInteger(SettingsKeys::StartWith, int(values.start));
    if (values.downloadFolder != before.downloadFolder)
        registry.writeString(SettingsKeys::DownloadFolder, values.downloadFolder);
    if (values.askWhereToSave != before.askWhereToSave)
        registry.writeInteger(SettingsKeys::AskWhereToSave, values.askWhereToSave ? 1 : 0);
    QString reason;
    const bool stored = registry.closeKey() && oneWrite.commit(&reason) && TRegistry::waitForSaves(&reason);
    if (!stored && error)
        *error = reason.isEmpty() ? registry.errorString() : reason;
    return stored;
}

} // namespace Preferences
