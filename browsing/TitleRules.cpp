#include "browsing/TitleRules.h"

#include <algorithm>

QString shortenTitle(const TextWidth &width, int maxWidth, const QString &title)
{
    static const QString ellipsis = QStringLiteral("...");
    const qsizetype length = title.size();

    const auto splitsPair = [&title](qsizetype n) {
        return n > 0 && n < title.size() && title.at(n - 1).isHighSurrogate()
                && title.at(n).isLowSurrogate();
    };
    const auto fits = [&](qsizetype n) { return width(title.left(n) + ellipsis) <= maxWidth; };

    // A caption is short however long the title: lengths double from the front until one
    // does not fit, so that only a few times the caption's length is ever measured. lo is a
    // cut known to fit (or the empty part), hi one known not to.
    qsizetype lo = 0;
    qsizetype hi = -1;
    for (qsizetype probe = 1; hi < 0; probe *= 2) {
        qsizetype n = std::min(probe, length);
        if (splitsPair(n))
            --n;
        if (n > lo) {
            if (fits(n))
                lo = n;
            else
                hi = n;
        }
        if (probe >= length)
            break;
    }
    if (hi < 0)
        return title.left(lo) + ellipsis; // the whole title fits (or is empty)

    while (hi - lo > 1) {
        qsizetype mid = lo + (hi - lo) / 2;
        if (splitsPair(mid)) {
            if (mid - 1 > lo)
                --mid;
            else if (mid + 1 < hi)
                ++mid;
            else
                break;
        }
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return title.left(lo) + ellipsis;
}

QString windowTitleFor(const QString &pageTitle)
{
    const QString title = pageTitle.left(MaxWindowTitleChars * 4).simplified().left(MaxWindowTitleChars);
    return title.isEmpty() ? QStringLiteral("Mistpane") : title + QStringLiteral(" - Mistpane");
}
