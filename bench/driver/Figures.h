#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The figures taken from both programs, each with its goal, and the table that compares them.
namespace Figures {

enum class Goal { None, RatioAtMost, DifferenceAtMost };

struct Figure
{
    const char *key;
    const char *label;
    Goal goal;
    double limit;
};

// In the order of the table.
const QList<Figure> &all();

double median(QList<double> values);

// Every value taken of each figure, per program.
using Samples = QMap<QString, QList<double>>;

// Prints the table of medians, ratios, differences and goals; answers whether every goal
// with figures for both programs was met.
bool printTable(const Samples &browser, const Samples &bare, int runs);
// The figures of the browser measured against its own (a restored start against a start
// with one tab, a discarded tab shown against a fresh load); answers whether all are met.
bool printOwnTable(const Samples &browser, int runs);

} // namespace Figures
