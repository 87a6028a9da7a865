/*
 * Folds typed text and page text into one comparable form, finds where typed words begin in it,
 * and scores, ranks and merges suggestions. The functions keep no state between calls: times and
 * scores come in as arguments. Text passes through folded() first; wordsOf() yields the words that
 * marks() and matches() look for, both with the same rule for where a word may begin.
 * scoreAfterVisit() updates a page's score, rank() makes scores of different dates comparable, and
 * merged() sorts by rank.
 */
#include "history/SuggestionRules.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace SuggestionRules {

namespace {

// The text normalized character by character, with the position in the text each
// normalized character came from.
struct Folded
{
    QString text;
    // As long as text: the character at k in text came from origin[k]. One character may fold to
    // several, so "ﬁ" gives "fi" with the same position twice.
    QList<int> origin;
};

Folded folded(const QString &text)
{
    Folded result;
    result.text.reserve(text.size());
    result.origin.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // Folding one character at a time keeps its position known; normalizing the whole text
        // could join characters and lose it.
        const QString one = text.mid(i, length).normalized(QString::NormalizationForm_KC).toCaseFolded();
        for (QChar c : one) {
            result.text.append(c);
            result.origin.append(i);
        }
        i += length - 1;
    }
    return result;
}

// Scripts written without spaces between words: a typed word may begin at any of their
// characters.
bool isUnspaced(QChar c)
{
    switch (c.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        return true;
    default:
        // The prolonged sound mark and the iteration marks are of no one script.
        return c.unicode() >= 0x3000 && c.unicode() <= 0x30ff;
    }
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() && !isUnspaced(c);
}

} // namespace

QString indexed(const QString &normalizedText)
{
    QString result;
    result.reserve(normalizedText.size() * 2);
    for (QChar c : normalizedText) {
        if (isUnspaced(c)) {
            result.append(QLatin1Char(' '));
            result.append(c);
            result.append(QLatin1Char(' '));
        } else {
            result.append(c);
        }
    }
    return result;
}

bool hasWordCharacter(const QString &text)
{
    // Unlike isWordCharacter(), this also counts letters of unspaced scripts, so a single Han
    // character is enough.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

QString normalized(const QString &text)
{
    return folded(text).text;
}

QStringList wordsOf(const QString &typed)
{
    QStringList words;
    // Splitting after folding lets a full-width space, which folds to a plain one, part words too.
    for (const QString &word : normalized(typed).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString trimmed = word.trimmed();
        if (!trimmed.isEmpty() && !words.contains(trimmed))
            words.append(trimmed);
    }
    // Longer words first: a long match is marked over a shorter one at the same place.
    std::stable_sort(words.begin(), words.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return words;
}

QList<QPair<int, int>> marks(const QString &text, const QStringList &words)
{
    const Folded fold = folded(text);
    QList<QPair<int, int>> found; // in the folded text
    for (const QString &word : words) {
        for (qsizetype at = fold.text.indexOf(word); at >= 0; at = fold.text.indexOf(word, at + 1)) {
            // Refused only between two word characters: "art" is not marked in "start" but is in
            // "pop-art". The words must be folded and not empty, as wordsOf() returns them, since
            // word.at(0) is read.
            if (at > 0 && isWordCharacter(fold.text.at(at - 1)) && isWordCharacter(word.at(0)))
                continue;
            found.append({int(at), int(word.size())});
        }
    }
    std::sort(found.begin(), found.end());
    QList<QPair<int, int>> result;
    int end = -1;
    for (const auto &[start, length] : found) {
        if (start < end)
            continue; // inside a mark already made
        // Back to positions in the given text: for "ﬁn" and the word "fin" the origins are 0, 0,
        // 1, so first is 0, stop is 2 and the mark is (0, 2).
        const int first = fold.origin.at(start);
        const int last = fold.origin.at(start + length - 1);
        const int stop = last + (text.at(last).isHighSurrogate() ? 2 : 1);
        result.append({first, stop - first});
        end = start + length;
    }
    return result;
}

bool matches(const QString &title, const QString &url, const QStringList &words)
{
    // all_of() is true for an empty list, so without this nothing typed would match every page.
    if (words.isEmpty())
        return false;
    const QString foldedTitle = normalized(title);
    const QString foldedUrl = normalized(url);
    const auto beginsAWord = [](const QString &text, const QString &word) {
        for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
            if (at == 0 || !isWordCharacter(text.at(at - 1)) || !isWordCharacter(word.at(0)))
                return true;
        }
        return false;
    };
    return std::all_of(words.cbegin(), words.cend(), [&](const QString &word) {
        return beginsAWord(foldedTitle, word) || beginsAWord(foldedUrl, word);
    });
}

double visitWeight(Transition transition)
{
    switch (transition) {
    case Transition::Typed:
    case Transition::Bookmark:
        return 2.0;
    case Transition::Reload:
    case Transition::BackForward:
        return 0.5;
    case Transition::Link:
    case Transition::Other:
        break;
    }
    return 1.0;
}

double scoreAfterVisit(double score, qint64 lastVisit, qint64 now, double weight)
{
    // Without an earlier visit nothing decays, and a clock set back counts as no time passed. A
    // score of 4 after 60 days is quartered to 1 before the weight is added.
    const double halfLives = lastVisit > 0 ? double(std::max<qint64>(now - lastVisit, 0)) / HalfLifeMs : 0;
    return score * std::exp2(-halfLives) + weight;
}

double rank(double score, qint64 lastVisit)
{
    // One half-life equals one doubling: a score of 4 from 30 days ago ranks with a score of 2
    // from now. The floor keeps log2() finite for a score of zero.
    return std::log2(std::max(score, 1e-9)) + double(lastVisit) / HalfLifeMs;
}

double bookmarkRank(double pageRank, qint64 now)
{
    const double bonus = std::log2(visitWeight(Transition::Bookmark));
    // rank(1.0, now) is the least a bookmark starts from, however old its page's last visit; the
    // bonus, log2(2) = 1, then lifts it by one half-life.
    return std::max(pageRank, rank(1.0, now)) + bonus;
}

QList<Suggestion> merged(const QList<Suggestion> &history, const QList<Suggestion> &bookmarks, int limit)
{
    QHash<QString, Suggestion> byUrl;
    for (const Suggestion &entry : history + bookmarks) {
        auto found = byUrl.find(entry.url);
        if (found == byUrl.end()) {
            byUrl.insert(entry.url, entry);
            continue;
        }
        Suggestion &kept = *found;
        kept.inHistory = kept.inHistory || entry.inHistory;
        if (entry.bookmark) {
            kept.bookmark = true;
            // An untitled bookmark leaves the title already kept.
            if (!entry.title.isEmpty())
                kept.title = entry.title;
        }
        kept.rank = std::max(kept.rank, entry.rank);
    }
    QList<Suggestion> result = byUrl.values();
    // The hash gives its values in no fixed order; comparing addresses, unique by now, keeps equal
    // ranks in the same order on each call.
    std::sort(result.begin(), result.end(), [](const Suggestion &a, const Suggestion &b) {
        return a.rank != b.rank ? a.rank > b.rank : a.url < b.url;
    });
    if (result.size() > limit)
        result.resize(limit);
    return result;
}

} // namespace SuggestionRules
