// How long the settings store takes to be read at start-up and written at closing, with a
// full history of 100 entries, in a store file of a temporary config folder.
//   build/bench/bench_store
#include "app/AddressHistory.h"
#include "platform/RegistryBatch.h"
#include "platform/SettingsKeys.h"
#include "platform/StoreContent.h"
#include "platform/TRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

QStringList fullHistory()
{
    QStringList entries;
    for (int i = 0; i < AddressHistory::MaxEntries; ++i)
        entries.append(QStringLiteral("https://www.example.com/articles/2024/%1/"
                                      "a-rather-long-path-like-people-visit?ref=%1")
                               .arg(i));
    return entries;
}

// What closing writes: the settings key, then the history key, in one batch as closing
// does, or each key by itself.
bool writeAll(const QStringList &history, bool batched)
{
    std::optional<RegistryBatch> batch;
    if (batched)
        batch.emplace();
    TRegistry settings;
    settings.openKey(SettingsKeys::Settings, true);
    settings.writeInteger(SettingsKeys::WindowLeft, 120);
    settings.writeInteger(SettingsKeys::WindowTop, 80);
    settings.writeInteger(SettingsKeys::WindowHeight, 574);
    settings.writeInteger(SettingsKeys::WindowWidth, 847);
    settings.writeInteger(SettingsKeys::SukeLevel, 1);
    settings.writeInteger(SettingsKeys::InnerType, 3);
    bool stored = settings.closeKey();
    TRegistry historyKey;
    historyKey.openKey(SettingsKeys::History, true);
    AddressHistory::write(historyKey, history);
    stored = historyKey.closeKey() && stored;
    return batch ? batch->commit() && stored : stored;
}

// What creation reads: the settings key opened by each of its readers, then the history.
qsizetype readAll()
{
    qsizetype seen = 0;
    for (int reader = 0; reader < 4; ++reader) {
        TRegistry settings;
        settings.openKeyReadOnly(SettingsKeys::Settings);
        for (const QString &name : {SettingsKeys::WindowLeft, SettingsKeys::WindowTop,
                                    SettingsKeys::WindowHeight, SettingsKeys::WindowWidth,
                                    SettingsKeys::SukeLevel, SettingsKeys::InnerType})
            seen += settings.readInteger(name).value_or(0) != 0;
        seen += settings.readString(SettingsKeys::DefaultURL).value_or(QString()).size();
    }
    TRegistry historyKey;
    historyKey.openKeyReadOnly(SettingsKeys::History);
    return seen + AddressHistory::read(historyKey).size();
}

template<typename Work>
void measure(const char *name, int rounds, Work work)
{
    QList<qint64> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.append(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    std::printf("%-44s median %8.1f us   worst %8.1f us\n", name, times.at(rounds / 2) / 1000.0,
                times.last() / 1000.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCoreApplication app(argc, argv);

    const QStringList history = fullHistory();
    if (!writeAll(history, true) || readAll() < AddressHistory::MaxEntries) {
        std::fprintf(stderr, "the store in %s does not work\n",
                     qPrintable(TRegistry::storageLocation()));
        return 1;
    }
    std::printf("store file: %lld bytes\n",
                static_cast<long long>(QFileInfo(TRegistry::storageLocation()).size()));
    volatile qsizetype sink = 0;
    measure("closing: settings and 100 entries, one batch", 100,
            [&] { sink = sink + writeAll(history, true); });
    measure("the same, each key by itself", 100, [&] { sink = sink + writeAll(history, false); });
    QFile file(TRegistry::storageLocation());
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    measure("parse and serialise the file, no disk", 200, [&] {
        sink = sink + serializeStore(*parseStore(bytes)).size();
    });
    measure("creation: 4 settings readers and the history", 200, [&] { sink = sink + readAll(); });
    // The share of the disk: a bare atomic replacement of a file of the same size.
    const QString bare = config.filePath(QStringLiteral("bare.json"));
    measure("bare QSaveFile of the same bytes (disk flush)", 100, [&] {
        QSaveFile file(bare);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        sink = sink + file.commit();
    });
    return 0;
}
