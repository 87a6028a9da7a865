#include "platform/LocalFileConfinement.h"

#include <QDir>
#include <QFileInfo>

namespace {

// What a page shows rather than reads: the kinds a saved page needs from beside it.
bool isDisplayed(QWebEngineUrlRequestInfo::ResourceType type)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
    case QWebEngineUrlRequestInfo::ResourceTypeScript:
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
    case QWebEngineUrlRequestInfo::ResourceTypeSubResource:
    case QWebEngineUrlRequestInfo::ResourceTypeObject:
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
    case QWebEngineUrlRequestInfo::ResourceTypeWorker:
    case QWebEngineUrlRequestInfo::ResourceTypeSharedWorker:
    case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
    case QWebEngineUrlRequestInfo::ResourceTypePluginResource:
    case QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadSubFrame:
        return true;
    default:
        return false;
    }
}

bool isNavigation(QWebEngineUrlRequestInfo::ResourceType type)
{
    return type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame
            || type == QWebEngineUrlRequestInfo::ResourceTypeNavigationPreloadMainFrame;
}

// The file's real path lies in the folder's real path or below it, through no hidden folder
// and not itself hidden.
bool liesBelow(const QString &file, const QString &folder)
{
    const QString realFile = QFileInfo(file).canonicalFilePath();
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    if (realFile.isEmpty() || realFolder.isEmpty())
        return false;
    const QString prefix = realFolder.endsWith(QLatin1Char('/')) ? realFolder
                                                                   : realFolder + QLatin1Char('/');
    if (!realFile.startsWith(prefix))
        return false;
    const QStringList parts = realFile.mid(prefix.size()).split(QLatin1Char('/'));
    return std::none_of(parts.begin(), parts.end(),
                        [](const QString &part) { return part.startsWith(QLatin1Char('.')); });
}

} // namespace

bool LocalFileConfinement::allows(QWebEngineUrlRequestInfo::ResourceType type, const QUrl &request,
                                  const QUrl &document)
{
    // Only local requests of local documents are ours; the engine keeps web pages from
    // local files itself.
    if (!request.isLocalFile() || !document.isLocalFile() || isNavigation(type))
        return true;
    if (!isDisplayed(type))
        return false;
    const QString documentPath = document.toLocalFile();
    return liesBelow(request.toLocalFile(), QFileInfo(documentPath).absolutePath());
}

void LocalFileConfinement::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!allows(info.resourceType(), info.requestUrl(), info.firstPartyUrl())) {
        qInfo("LocalFileConfinement: %s may not read %s", qPrintable(info.firstPartyUrl().toString()),
              qPrintable(info.requestUrl().toString()));
        info.block(true);
    }
}
