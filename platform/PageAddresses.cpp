/*
 * Sorts addresses by scheme, looking through view-source: to the address inside.
 */
#include "platform/PageAddresses.h"

#include <QStringList>

namespace PageAddresses {

bool isEngineInternal(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("view-source"))
        return isEngineInternal(QUrl(url.path(QUrl::FullyEncoded), QUrl::TolerantMode))
                || url.path().trimmed().isEmpty();
    if (scheme == QLatin1String("about")) {
        const QString page = url.path().toLower();
        return page != QLatin1String("blank") && page != QLatin1String("srcdoc");
    }
    // chrome:, chrome-error:, chrome-untrusted:, chrome-devtools:, chrome-extension:, ...
    return scheme == QLatin1String("chrome") || scheme.startsWith(QLatin1String("chrome-"))
            || scheme == QLatin1String("devtools");
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
            && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace PageAddresses
