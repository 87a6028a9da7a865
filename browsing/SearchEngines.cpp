/*
 * Holds the built-in engine addresses and settles which one a search uses: a stored address that
 * passes isUsable(), or else the first of the list.
 */
#include "browsing/SearchEngines.h"

#include "browsing/AddressRules.h"

#include <QUrl>

namespace SearchEngines {

const QList<SearchEngine> &wellKnown()
{
    static const QList<SearchEngine> engines = {
            {QStringLiteral("Google"), FixedAddresses::SearchURLPrefix + QStringLiteral("%s")},
            {QStringLiteral("Bing"), QStringLiteral("https://www.bing.com/search?q=%s")},
            {QStringLiteral("DuckDuckGo"), QStringLiteral("https://duckduckgo.com/?q=%s")},
            {QStringLiteral("Yahoo! JAPAN"), QStringLiteral("https://search.yahoo.co.jp/search?p=%s")},
    };
    return engines;
}

QString defaultEngine()
{
    // first() needs a list that is not empty, and reordering wellKnown() changes the default.
    return wellKnown().first().address;
}

bool isUsable(const QString &address)
{
    if (!address.contains(QLatin1String("%s")))
        return false;
    // The words' place holds what an escaped word could: "%s" alone is no valid escape.
    const QUrl url(QString(address).replace(QLatin1String("%s"), QLatin1String("words")), QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            && !url.host().isEmpty();
}

QString engineToUse(const QString &stored)
{
    return isUsable(stored) ? stored : defaultEngine();
}

} // namespace SearchEngines
