#pragma once

#include "app/Language.h"

#include <QString>
#include <QStringList>

class QObject;
class QWebEngineProfile;

// What happens between the launch of the process and the main window.
namespace Startup {

// Before the application object: the engine's sandbox stays on unless the process runs as
// root, where Chromium refuses to start sandboxed.
void prepareEngineProcess();

// The browser's named engine profile, its cache in the cache folder; local pages are
// confined to their folder (LocalFileConfinement). Pages must be deleted before it.
QWebEngineProfile *createEngineProfile(const QString &cacheFolder, QObject *parent);

// The language of the user interface, before the engine starts (it takes its locale then).
// Japanese: Qt's own texts (dialog buttons) from Debian's catalogue, and the engine's menus
// (the page's context menu) from the program's own, since Debian ships none in Japanese
// for Qt WebEngine. English: the program's texts from its English catalogue; Qt's and the
// engine's are English already. A later call replaces what an earlier one installed.
void useLanguage(Language language);
void useJapanese();

// Applies the visual style carried in the program's resources under that name.
bool applyVisualStyle(const QString &name, QString *error);

// An error the user must see: on the console, and in a dialog where there is a screen.
void showError(const QString &text);

} // namespace Startup
