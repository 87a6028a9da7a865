// How long the rules that run on every browse and every title change take.
//   build/bench/bench_rules
#include "browsing/AddressRules.h"
#include "browsing/TitleRules.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <cstdio>

namespace {

// The clock runs around the whole loop, so its own cost is spread over the rounds and the printed
// figure is a mean: 20 rounds in 3,000,000 ns give 150 us. rounds must be above zero, as it is the
// divisor.
template<typename Work>
void measure(const char *name, int rounds, Work work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        work();
    const double micro = timer.nsecsElapsed() / 1000.0 / rounds;
    std::printf("%-44s %10.2f us\n", name, micro);
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before the QApplication, whose constructor picks the platform plugin; with this
    // one no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QStringList texts = {QStringLiteral("www.example.com/path?q=1"),
                               QStringLiteral("https://example.com/a/b/c?d=e&f=g#h"),
                               QStringLiteral("日本語 の 検索 words"), QString(2000, u'a') + "."};
    // The results go into a volatile so that the compiler cannot drop the calls being timed.
    volatile int sink = 0;
    measure("classify + browse target (4 texts)", 20000, [&] {
        for (const QString &text : texts)
            sink = sink + int(browseTarget(text).address.size());
    });
    // The 1024 characters are built inside the timed work, so their allocation counts too.
    measure("escape 1 KB of search words", 20000, [&] {
        sink = sink + int(escapeSearchWords(QString(1024, u'字')).size());
    });

    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    // Holds metrics by reference, so metrics must outlive the measurements below.
    const TextWidth width = [&](const QString &text) { return metrics.horizontalAdvance(text); };
    const QString typical = QStringLiteral("ニュース - 今日の天気と話題のトピックをまとめて");
    measure("shorten a typical title", 2000, [&] {
        sink = sink + int(shortenTitle(width, 200, typical).size());
    });
    const QString huge = QString(100000, u'x');
    measure("shorten a 100,000-character title", 20, [&] {
        sink = sink + int(shortenTitle(width, 200, huge).size());
    });
    const QString million = QString(1000000, u'x');
    measure("shorten a 1,000,000-character title", 20, [&] {
        sink = sink + int(shortenTitle(width, 200, million).size());
    });
    const QString millionJapanese = QString(1000000, u'字');
    measure("shorten a 1,000,000-character Japanese title", 20, [&] {
        sink = sink + int(shortenTitle(width, 200, millionJapanese).size());
    });
    return 0;
}
