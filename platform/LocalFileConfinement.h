#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

// Keeps a local page from reading the user's other files. Qt WebEngine lets a document
// loaded from a file reach every other file, and switching that off
// (LocalContentCanAccessFileUrls) also stops the page's own pictures and style sheets.
// So a local document may load what lies in its own folder and the folders below it (not
// hidden ones, not through links leading out): pictures, style sheets, scripts, fonts,
// media, frames. Its script fetches no local file at all (XMLHttpRequest, fetch, beacons),
// as in Chromium. Opening a local file as a page stays free.
class LocalFileConfinement : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

    // Whether a request of that type for `request`, made by the page whose top document is
    // `document`, may go ahead. Looks at the files on disk (links are followed).
    static bool allows(QWebEngineUrlRequestInfo::ResourceType type, const QUrl &request,
                       const QUrl &document);
};
