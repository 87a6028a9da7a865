#pragma once

#include "history/HistoryTypes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The rules of the address bar's suggestions, free of the database and the widgets: what
// matches a typed text, where its words are marked, and how pages rank (frecency).
namespace SuggestionRules {

// Case and width do not count: every character in its compatibility form, case-folded
// (full-width Latin letters and digits become the plain ones).
QString normalized(const QString &text);
// The typed words, normalized, each once, longest first.
QStringList wordsOf(const QString &typed);
// The normalized text as the full-text index holds it: each character of a script written
// without spaces (Japanese, Chinese, Korean) stands apart as a word of its own, so that a
// typed word may begin at any of them.
QString indexed(const QString &normalizedText);
// A letter or a digit in it: what the index can look for.
bool hasWordCharacter(const QString &text);

// Where the words stand in the text: each occurrence that begins a word (at the start,
// after a character that is no letter or digit, or anywhere in a script written without
// spaces), as (start, length) in the text as given,
// sorted and without overlaps.
QList<QPair<int, int>> marks(const QString &text, const QStringList &words);
// Every word begins a word of the title or of the address.
bool matches(const QString &title, const QString &url, const QStringList &words);

// What one visit adds to a page's frecency: a typed address or a bookmark counts double.
double visitWeight(Transition transition);
// A visit's worth halves every HalfLifeMs.
inline constexpr qint64 HalfLifeMs = qint64(30) * 24 * 3600 * 1000;
// A page's score after a visit: what it had, halved for every half-life since its last
// visit, and the visit's weight.
double scoreAfterVisit(double score, qint64 lastVisit, qint64 now, double weight);
// The order of pages, as of any moment: log2(score at the last visit) plus the last visit
// in half-lives (the decay since then is the same for every page).
double rank(double score, qint64 lastVisit);
// A bookmark ranks as a page visited now with a bookmark's weight, or its page's rank
// raised by that weight when the history has it.
double bookmarkRank(double pageRank, qint64 now);

// The suggestions shown: history and bookmarks together, one entry per address (the
// higher rank, a bookmark's title when it has one), best first, at most limit.
QList<Suggestion> merged(const QList<Suggestion> &history, const QList<Suggestion> &bookmarks, int limit);

} // namespace SuggestionRules
