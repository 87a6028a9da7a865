#pragma once

#include <QString>
#include <QStringList>

// Where the browser keeps its data: the per-user application-data folder (XDG data home
// on Linux) and the maker's and product's folders below it.
namespace DataFolders {

QString applicationDataFolder();

struct Paths
{
    QString maker;   // application-data folder + /Tessaloft
    QString product; // .../Tessaloft/Mistpane: the saved bookmark file
    QString cache;   // .../Tessaloft/Mistpane/cache: the engine's cache
};
Paths paths(const QString &applicationData);
// The paths below the user's own application-data folder.
Paths paths();

struct CreateResult
{
    QStringList created; // in the order they were made, parent before child
    QString error;       // empty when every folder exists
};
// Creates what is missing of the three folders; existing ones are reused untouched.
CreateResult create(const QString &applicationData);

} // namespace DataFolders
