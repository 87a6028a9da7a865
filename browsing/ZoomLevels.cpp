/*
 * Moves a zoom percentage along a fixed table of steps and keeps one percentage per host in the
 * registry. A page's URL becomes a key through siteOf(), which storedFor() and store() then use;
 * an empty key is neither read nor written.
 */
#include "browsing/ZoomLevels.h"

#include "platform/SettingsKeys.h"
#include "platform/TRegistry.h"

#include <QUrl>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace ZoomLevels {

namespace {
// Must stay in ascending order for the binary searches in step().
constexpr std::array<int, 17> Steps = {25, 33, 50, 67, 75, 80, 90, 100, 110,
                                       125, 150, 175, 200, 250, 300, 400, 500};
}

// The percentage need not be a step itself: 105 goes up to 110 and down to 100, while 100 goes
// down to 90.
int step(int percent, int direction)
{
    if (direction > 0) {
        const auto next = std::upper_bound(Steps.begin(), Steps.end(), percent);
        return next == Steps.end() ? Steps.back() : *next;
    }
    const auto next = std::lower_bound(Steps.begin(), Steps.end(), percent);
    return next == Steps.begin() ? Steps.front() : *std::prev(next);
}

// On a tie the smaller step wins, as it comes first: 4.5 gives 400, not 500.
int percentOf(double factor)
{
    const double percent = factor * 100.0;
    return *std::min_element(Steps.begin(), Steps.end(), [percent](int a, int b) {
        return std::abs(a - percent) < std::abs(b - percent);
    });
}

QString siteOf(const QUrl &url)
{
    return url.host(QUrl::FullyEncoded).toLower();
}

int storedFor(const QString &site)
{
    if (site.isEmpty())
        return Normal;
    TRegistry registry;
    if (!registry.openKeyReadOnly(SettingsKeys::Zoom))
        return Normal;
    const std::optional<qint32> percent = registry.readInteger(site);
    if (!percent || std::find(Steps.begin(), Steps.end(), *percent) == Steps.end())
        return Normal;
    return *percent;
}

bool store(const QString &site, int percent)
{
    // Normal for a site with no entry already matches, so nothing is written.
    if (site.isEmpty() || storedFor(site) == percent)
        return true;
    TRegistry registry;
    if (!registry.openKey(SettingsKeys::Zoom, true))
        return false;
    const bool written = registry.writeInteger(site, percent);
    // The key is closed first, so that a failed write does not leave it open.
    return registry.closeKey() && written;
}

QString statusText(int percent)
{
    return percent == Normal ? QString() : QStringLiteral("%1%").arg(percent);
}

} // namespace ZoomLevels
