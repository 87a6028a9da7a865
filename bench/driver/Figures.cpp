/*
 * Turns the samples of the two programs into medians and prints them as tables with a verdict per
 * goal. The list in all() fixes the keys, the order and the limits of the comparison; printTable
 * looks its samples up by those keys, while printOwnTable has its own short list of pairs taken
 * from the browser's samples alone. A figure without samples travels as NaN from median to the
 * tables, where it is left unjudged. Both tables answer whether the goals they could judge were
 * met.
 */
#include "Figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Figures {

const QList<Figure> &all()
{
    // The key must match the one the samples are stored under, letter for letter: printTable
    // prints nothing for a key that is missing here. The limit is a factor for RatioAtMost, MiB
    // for DifferenceAtMost, and unused for None. For pss.many, 0.35 means that with 2000 MiB for
    // the bare program the browser may use at most 700.
    static const QList<Figure> figures{
        {"startup.fresh", "start-up to first page, fresh HOME (ms)", Goal::RatioAtMost, 1.02},
        {"startup.populated", "start-up to first page, populated HOME (ms)", Goal::RatioAtMost, 1.02},
        {"request.fresh", "start-up to the first page's request, fresh HOME (ms)", Goal::None, 0},
        {"request.populated", "start-up to the first page's request, populated (ms)", Goal::None, 0},
        {"cpu.fresh", "processor time of the tree until then, fresh HOME (ms)", Goal::None, 0},
        {"cpu.populated", "processor time of the tree until then, populated (ms)", Goal::None, 0},
        {"pss.one", "PSS of the tree at one tab, fresh HOME (MiB)", Goal::DifferenceAtMost, 5},
        {"pss.onePopulated", "PSS of the tree at one tab, populated HOME (MiB)", Goal::DifferenceAtMost, 5},
        {"pss.ten", "PSS of the tree at 10 tabs (MiB)", Goal::DifferenceAtMost, 15},
        {"set.one", "the tree's pages, each once, at one tab, fresh HOME (MiB)", Goal::DifferenceAtMost, 5},
        {"set.onePopulated", "the tree's pages, each once, at one tab, populated (MiB)", Goal::DifferenceAtMost, 5},
        {"set.ten", "the tree's pages, each once, at 10 tabs (MiB)", Goal::DifferenceAtMost, 15},
        {"newtab", "new tab until its page has loaded (ms)", Goal::RatioAtMost, 1.05},
        {"newtab.request", "new tab until its page's request (ms)", Goal::None, 0},
        {"popup.pss", "pop-up cycles: growth of the tree's PSS (MiB)", Goal::RatioAtMost, 1.10},
        {"popup.set", "pop-up cycles: growth of the tree's pages, each once (MiB)", Goal::RatioAtMost, 1.10},
        {"popup.rss", "pop-up cycles: growth of the tree's RSS (MiB)", Goal::None, 0},
        {"popup.mainRss", "pop-up cycles: growth of the main process's RSS (MiB)", Goal::None, 0},
        {"popup.mainRssTrimmed", "pop-up cycles: growth of the main RSS after malloc_trim (MiB)", Goal::None, 0},
        {"popup.lateSet", "pop-up cycles after the 50th: growth of the tree's pages (MiB)", Goal::None, 0},
        {"pss.many", "PSS of the tree at 50 tabs left alone 40 s (MiB)", Goal::RatioAtMost, 0.35},
        {"fresh.last", "50 distinct pages, as the last loads; bare: all at once (MiB)", Goal::RatioAtMost, 1.0},
        {"fresh.lastInFront", "the same; bare: one by one in front (MiB)", Goal::None, 0},
        {"fresh.later", "50 distinct pages a minute later; bare: all at once (MiB)", Goal::None, 0},
        {"fresh.laterInFront", "the same a minute later; bare: one by one in front (MiB)", Goal::None, 0},
    };
    return figures;
}

double median(QList<double> values)
{
    // NaN marks "no samples", which a 0 could not, since growth figures can really be 0.
    if (values.isEmpty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    // An even count gives the mean of the two middle values: 1, 2, 3, 10 gives 2.5.
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

bool printTable(const Samples &browser, const Samples &bare, int runs)
{
    // Only a missed goal turns this false, so it stays true when there was nothing to judge.
    bool allMet = true;
    std::printf("\nMedians over %d interleaved runs of each program\n\n", runs);
    std::printf("| %-62s | %9s | %9s | %6s | %8s | %-16s |\n", "figure", "Mistpane", "bare",
                "ratio", "diff", "goal");
    // Each rule is two dashes wider than its column, for the spaces around the cell: 64 for 62.
    // The temporary byte arrays live until printf returns, so their pointers hold.
    std::printf("|%s|%s|%s|%s|%s|%s|\n", QByteArray(64, '-').constData(),
                QByteArray(11, '-').constData(), QByteArray(11, '-').constData(),
                QByteArray(8, '-').constData(), QByteArray(10, '-').constData(),
                QByteArray(18, '-').constData());
    for (const Figure &figure : all()) {
        const QString key = QLatin1String(figure.key);
        // A figure is left out only if neither program has it. With samples from one side the row
        // is printed with nan for the other and an empty goal.
        if (!browser.contains(key) && !bare.contains(key))
            continue;
        const double ours = median(browser.value(key));
        const double floor = median(bare.value(key));
        const double ratio = ours / floor;
        const double difference = ours - floor;
        QByteArray goal;
        if (!std::isnan(ours) && !std::isnan(floor) && figure.goal != Goal::None) {
            // The limit itself still passes. With 1040 ms against 1000 the ratio is 1.04, which
            // misses a goal of 1.02; with 204 MiB against 200 the difference is 4, which meets a
            // goal of 5.
            const bool met = figure.goal == Goal::RatioAtMost ? ratio <= figure.limit
                                                              : difference <= figure.limit;
            allMet = allMet && met;
            goal = (figure.goal == Goal::RatioAtMost
                            ? QByteArray("<= ") + QByteArray::number(figure.limit, 'f', 2) + " x"
                            : QByteArray("<= +") + QByteArray::number(figure.limit, 'f', 0) + " MiB")
                    + (met ? " met" : " MISSED");
        }
        std::printf("| %-62s | %9.1f | %9.1f | %6.3f | %+8.1f | %-16s |\n", figure.label, ours,
                    floor, ratio, difference, goal.constData());
    }
    // Output to a pipe or file is buffered, so flushing brings the whole table out before the
    // caller goes on.
    std::fflush(stdout);
    return allMet;
}

bool printOwnTable(const Samples &browser, int runs)
{
    // Mistpane against itself: a figure of a new feature against the browser's own floor.
    struct Pair
    {
        // Both keys are looked up in the browser's samples. The floor may be a figure of the main
        // table too, as startup.fresh is.
        const char *key;
        const char *floorKey;
        const char *label;
        double limit;
    };
    static const Pair pairs[] = {
        {"own.restoredStartup", "startup.fresh",
         "start-up to first page: the --many-tabs tabs restored / one tab (ms)", 1.05},
        {"own.discardedSelect", "own.freshLoad",
         "a discarded tab selected until shown / a fresh load (ms)", 1.0},
    };
    bool allMet = true;
    bool header = false;
    for (const Pair &pair : pairs) {
        const double ours = median(browser.value(QLatin1String(pair.key)));
        const double floor = median(browser.value(QLatin1String(pair.floorKey)));
        // Unlike in printTable, one missing side drops the whole row, as a pair means nothing
        // without its floor.
        if (std::isnan(ours) || std::isnan(floor))
            continue;
        // The heading waits for the first pair that has both medians, so a run without these
        // figures prints no empty table.
        if (!header) {
            std::printf("\nMistpane against itself, medians over %d runs\n\n", runs);
            std::printf("| %-62s | %9s | %9s | %6s | %-16s |\n", "figure", "this", "floor", "ratio", "goal");
            std::printf("|%s|%s|%s|%s|%s|\n", QByteArray(64, '-').constData(),
                        QByteArray(11, '-').constData(), QByteArray(11, '-').constData(),
                        QByteArray(8, '-').constData(), QByteArray(18, '-').constData());
            header = true;
        }
        const double ratio = ours / floor;
        const bool met = ratio <= pair.limit;
        allMet = allMet && met;
        // The goal text fills the 16 columns of its heading: "<= 1.05 x " takes ten and the padded
        // verdict six.
        std::printf("| %-62s | %9.1f | %9.1f | %6.3f | <= %.2f x %-6s |\n", pair.label, ours, floor,
                    ratio, pair.limit, met ? "met" : "MISSED");
    }
    std::fflush(stdout);
    return allMet;
}

} // namespace Figures
