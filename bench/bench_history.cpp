// The browsing history at 100,000 visits of 20,000 addresses, in a database of a temporary
// data folder: how long the suggestions for a typed text take to come back (asked on the
// window's thread, answered from the history's own), what the window's thread spends per
// keystroke and per visit, and what opening the database costs the start.
//   build/bench/bench_history [visits] [addresses]
#include "history/HistoryDatabase.h"
#include "history/HistoryStore.h"
#include "history/SuggestionRules.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Collects the timings of one measured step; print() reduces them to a median, a 95th percentile
// and a maximum, with the number of samples in brackets.
struct Figures
{
    QList<double> values; // milliseconds

    void add(double value) { values.append(value); }
    // The value below which about that share of the samples lie. It sorts the list in place, so
    // the order of adding is lost. With 10 samples, 0.5 picks index 5 and 0.95 index 9; 1.0 would
    // give index 10, which the clamp brings back to 9. An empty list gives 0.
    double at(double share)
    {
        std::sort(values.begin(), values.end());
        return values.isEmpty() ? 0 : values.at(std::min<qsizetype>(values.size() - 1, qsizetype(values.size() * share)));
    }
    void print(const char *name)
    {
        std::printf("%-46s median %7.3f ms  p95 %7.3f ms  max %7.3f ms  (%lld)\n", name, at(0.5), at(0.95),
                    at(1.0), static_cast<long long>(values.size()));
    }
};

double sinceMs(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Words that titles and addresses are made of: syllables put together, a tenth Japanese.
QStringList vocabulary(QRandomGenerator &random)
{
    // Twenty entries, the bound of the random index below; the two must change together.
    const char *const syllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "to", "vi", "de", "ga",
                                     "pe", "zu", "ri", "ho", "an", "el", "or", "us", "ti", "ba"};
    const QStringList japanese = {QStringLiteral("東京"), QStringLiteral("天気"), QStringLiteral("ニュース"),
                                  QStringLiteral("ネットワーク"), QStringLiteral("料理"), QStringLiteral("旅行"),
                                  QStringLiteral("さくら"), QStringLiteral("図書館")};
    QStringList words;
    for (int i = 0; i < 3000; ++i) {
        QString word;
        // Two to four syllables, as bounded(3) yields 0 to 2, so a word has 4 to 8 letters.
        for (int n = 2 + int(random.bounded(3)); n > 0; --n)
            word += QLatin1String(syllables[random.bounded(20)]);
        words.append(word);
    }
    for (int i = 0; i < 300; ++i)
        words.append(japanese.at(i % japanese.size()) + japanese.at(random.bounded(japanese.size())));
    return words;
}

struct Page
{
    QString url;
    QString title;
};

QList<Page> pages(int count, const QStringList &words, QRandomGenerator &random)
{
    QList<Page> made;
    for (int i = 0; i < count; ++i) {
        const auto word = [&] { return words.at(random.bounded(words.size())); };
        // The running number in "id=" keeps every address distinct even where the random words
        // repeat, so count pages are count different addresses.
        made.append({QStringLiteral("https://www.%1.example/%2/%3?id=%4").arg(word(), word(), word()).arg(i),
                     QStringLiteral("%1 %2 %3 - %4").arg(word(), word(), word(), word())});
    }
    return made;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Text that is no number reads as 0 and becomes 1. Both counts must stay above zero, since
    // they are used as divisors and as random bounds below.
    const int visitCount = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int urlCount = argc > 2 ? std::max(1, atoi(argv[2])) : 20000;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("History.sqlite"));
    // A fixed seed, so that runs with the same arguments draw the same sequence of numbers.
    QRandomGenerator random(20270104);
    const QStringList words = vocabulary(random);
    const QList<Page> made = pages(urlCount, words, random);

    // The history of a few months: a few pages visited often, most now and then.
    {
        // Lives only in this block, so the filling database object is destroyed before the stores
        // below open the same file.
        HistoryDatabase database(QStringLiteral("fill"));
        QString notice, error;
        if (!database.open(path, &notice, &error)) {
            std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(error));
            return 1;
        }
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // Ninety days in milliseconds, 7,776,000,000: more than an int holds, hence the 64-bit
        // first factor.
        const qint64 span = qint64(90) * 24 * 3600 * 1000;
        Figures record;
        // The cubed random number lies in 0..1 without 1, so the index stays below urlCount. A
        // draw of 0.5 gives 0.125, address 2500 of 20,000: half of the later visits fall on the
        // first eighth of the addresses.
        for (int i = 0; i < visitCount; ++i) {
            // Every address once, then skewed towards the first ones.
            const int which = i < urlCount ? i : int(urlCount * std::pow(random.generateDouble(), 3));
            const Transition how = random.bounded(5) == 0 ? Transition::Typed : Transition::Link;
            QElapsedTimer timer;
            timer.start();
            // Times rise evenly from 90 days ago to just before now: visit 50,000 of 100,000 lies
            // 45 days back.
            if (!database.recordVisit(made.at(which).url, made.at(which).title, how,
                                      now - span + span * i / visitCount, &error)) {
                std::fprintf(stderr, "cannot record: %s\n", qPrintable(error));
                return 1;
            }
            record.add(sinceMs(timer));
        }
        // The write-ahead log counts too, since pages not yet copied into the main file lie there;
        // a missing log adds 0.
        std::printf("history: %d visits of %d addresses, %.1f MiB\n", database.visitCount(), database.urlCount(),
                    QFileInfo(path).size() / 1048576.0 + QFileInfo(path + QStringLiteral("-wal")).size() / 1048576.0);
        record.print("record a visit (history thread)");
    }

    // Opening at the start: the window's thread only starts the history's; the open itself
    // runs there.
    Figures construct, open;
    for (int round = 0; round < 10; ++round) {
        QElapsedTimer timer;
        timer.start();
        HistoryStore store(path);
        // The same timer is read twice, so the second figure includes the first. The store's
        // destruction at the end of the round is in neither.
        construct.add(sinceMs(timer));
        store.waitForIdle();
        open.add(sinceMs(timer));
    }
    construct.print("open: window thread");
    open.print("open: until the database is ready");

    HistoryStore store(path);
    // Opening must be over here, or the first suggestions would be timed with it.
    store.waitForIdle();
    QList<BookmarkEntry> bookmarks;
    for (int i = 0; i < 500; ++i)
        bookmarks.append({made.at(i * 37 % urlCount).title, made.at(i * 37 % urlCount).url});
    store.setBookmarks(bookmarks);

    // Each typed text as a user types it, one keystroke after another: the answer's time from
    // the keystroke, and the window thread's share (asking, then marking the answer's words).
    const QStringList typed = {QStringLiteral("kalo"),    QStringLiteral("mine ru"), QStringLiteral("https://www.sa"),
                               QStringLiteral("ti"),      QStringLiteral("東京"),    QStringLiteral("ニュース"),
                               QStringLiteral("zzqx"),    QStringLiteral("example"), QStringLiteral("id=1234"),
                               QStringLiteral("ｋａｌｏ")};
    Figures answer, window;
    // Number of the latest request. The handler captures it by reference and ignores an answer
    // bearing another number, leaving the loop waiting.
    quint64 ticket = 0;
    QList<Suggestion> got;
    QEventLoop loop;
    QObject::connect(&store, &HistoryStore::suggestionsFound, &loop,
                     [&](quint64 answered, const QString &text, const QList<Suggestion> &found) {
                         if (answered != ticket)
                             return;
                         QElapsedTimer timer;
                         timer.start();
                         const QStringList typedWords = SuggestionRules::wordsOf(text);
                         int marks = 0;
                         for (const Suggestion &suggestion : found)
                             marks += SuggestionRules::marks(suggestion.title, typedWords).size()
                                     + SuggestionRules::marks(suggestion.url, typedWords).size();
                         // The second window sample of a keystroke, next to the one for asking: 55
                         // keystrokes in 20 rounds give 1100 answers and 2200 window samples.
                         window.add(sinceMs(timer));
                         got = found;
                         loop.exit(marks >= 0 ? 0 : 1);
                     });
    for (int round = 0; round < 20; ++round) {
        for (const QString &text : typed) {
            for (int length = 1; length <= text.size(); ++length) {
                QElapsedTimer timer;
                timer.start();
                store.suggest(text.left(length), ++ticket);
                window.add(sinceMs(timer));
                // Returns only when the handler calls exit(), so the answer has to arrive through
                // the event loop after suggest() has returned. The answer's time therefore
                // includes marking the words.
                loop.exec();
                answer.add(sinceMs(timer));
            }
        }
    }
    answer.print("suggestions: keystroke to answer");
    window.print("suggestions: window thread per step");

    Figures visit;
    // Only the call is timed. The visits follow one another without a pause, and waitForIdle()
    // after the loop lets the history's thread finish them.
    for (int i = 0; i < 2000; ++i) {
        const Page &page = made.at(random.bounded(urlCount));
        QElapsedTimer timer;
        timer.start();
        store.recordVisit(page.url, page.title, Transition::Link);
        visit.add(sinceMs(timer));
    }
    store.waitForIdle();
    visit.print("record a visit: window thread");
    // A size is never negative, so this returns 0 even when the last answer held no suggestions; a
    // failure while filling has already returned 1.
    return got.size() >= 0 ? 0 : 1;
}
