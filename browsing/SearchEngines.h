#pragma once

#include <QList>
#include <QString>

// The search engines the user can choose from. An engine is an address with "%s" where the
// escaped words go (searchAddress); the first is the default, the one typed words went to
// before there was a choice.
struct SearchEngine
{
    QString name;
    QString address;
};

namespace SearchEngines {

const QList<SearchEngine> &wellKnown();
QString defaultEngine();
// An address of one's own is usable when it is an http or https address with a host and
// holds "%s": anything else (another scheme, a typo) would send the words nowhere or
// somewhere unexpected.
bool isUsable(const QString &address);
// The engine to search with: the stored one when usable, else the default.
QString engineToUse(const QString &stored);

} // namespace SearchEngines
