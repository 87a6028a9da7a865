#pragma once

#include <QString>

// Where the browser keeps its settings in the per-user store, and the names of its values.
namespace SettingsKeys {

inline const QString Settings = QStringLiteral("Software/Tessaloft/Mistpane");
inline const QString History = QStringLiteral("Software/Tessaloft/Mistpane/History");
// Beside the values above: the page zoom per site, host name to percent.
inline const QString Zoom = QStringLiteral("Software/Tessaloft/Mistpane/Zoom");

inline const QString WindowLeft = QStringLiteral("WindowLeft");
inline const QString WindowTop = QStringLiteral("WindowTop");
inline const QString WindowHeight = QStringLiteral("WindowHeight");
inline const QString WindowWidth = QStringLiteral("WindowWidth");
inline const QString DefaultURL = QStringLiteral("DefaultURL");
inline const QString SukeLevel = QStringLiteral("SukeLevel");
inline const QString InnerType = QStringLiteral("InnerType");
inline const QString BookMark = QStringLiteral("BookMark");
// Beside the values above: 1 when the window closed maximised (its bounds above are then
// its normal ones). A store without it reads as not maximised.
inline const QString WindowMaximized = QStringLiteral("WindowMaximized");
inline const QString HistoryCount = QStringLiteral("count");
// Beside the values above, the preferences; a store without them reads as before they were
// there. The search engine's address ("%s" for the words; the default one without it),
// what a start opens (0 the home page, 1 the tabs of the last run), the downloads' folder
// (the user's download folder without it) and whether each download asks where (1, the
// default) or goes to that folder (0).
inline const QString SearchEngine = QStringLiteral("SearchEngine");
inline const QString StartWith = QStringLiteral("StartWith");
inline const QString DownloadFolder = QStringLiteral("DownloadFolder");
inline const QString AskWhereToSave = QStringLiteral("AskWhereToSave");

} // namespace SettingsKeys
