#include "browsing/TitleRules.h"

#include <QList>

QString shortenTitle(const TextWidth &width, int maxWidth, const QString &title)
{
    static const QString ellipsis = QStringLiteral("...");

    // Lengths at which the title may be cut: not between the halves of a surrogate pair.
    QList<qsizetype> cuts;
    cuts.reserve(title.size() + 1);
    for (qsizetype n = 0; n <= title.size(); ++n) {
        if (n > 0 && n < title.size() && title.at(n - 1).isHighSurrogate()
            && title.at(n).isLowSurrogate())
            continue;
        cuts.append(n);
    }

    const auto fits = [&](qsizetype n) { return width(title.left(n) + ellipsis) <= maxWidth; };
    if (fits(title.size()))
        return title + ellipsis;

    // The longest fitting cut lies in [0, hi): lo is a cut known to fit, or the empty part.
    qsizetype lo = 0;
    qsizetype hi = cuts.size() - 1;
    while (hi - lo > 1) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (fits(cuts.at(mid)))
            lo = mid;
        else
            hi = mid;
    }
    return title.left(cuts.at(lo)) + ellipsis;
}
