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

} // namespace SettingsKeys
