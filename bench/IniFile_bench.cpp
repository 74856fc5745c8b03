// Writing the twelve colour keys into profiles of 10 KB to 50 MB, side by side with
// copying the same file and syncing the copy and its folder to disk, the least that
// replacing the file safely so that its new name lasts costs: the goal is at most 1.5 at
// every size, with the check that the file is quiet and the lock included. A second row
// sets the write beside a copy synced without its folder.

#include "Profiles.h"
#include "Ratios.h"

#include "ini/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <string>

namespace {

constexpr qint64 kSizes[] = {10'000, 100'000, 1'000'000, 10'000'000, 50'000'000};

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The profile of that size, made when first asked for.
QString profile(qint64 size) {
    static std::map<qint64, QString> made;
    QString& path = made[size];
    if (path.isEmpty()) {
        path = folder().filePath(QStringLiteral("Profile%1.ini").arg(size));
        if (!bench::writeFile(path, bench::makeProfile(size)))
            qFatal("cannot write the profile");
    }
    return path;
}

void WriteTwelveColourKeys(benchmark::State& state) {
    const QString path = profile(state.range(0));
    // Other values every round than the file holds, so that every round writes the file.
    int value = ini::IniFile(path).readInteger(QLatin1String(bench::kColourKeys[0].section),
                                               QLatin1String(bench::kColourKeys[0].key), 0);
    for (auto _ : state) {
        value = value == 0xFFFFFF ? 0xFFFFFE : 0xFFFFFF;
        ini::IniFile ini(path);
        for (const bench::ColourKey& key : bench::kColourKeys)
            ini.writeInteger(QLatin1String(key.section), QLatin1String(key.key), value);
        ini.updateFile();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    const ini::IniFile written(path);
    for (const bench::ColourKey& key : bench::kColourKeys) {
        if (written.readInteger(QLatin1String(key.section), QLatin1String(key.key), -1) != value)
            state.SkipWithError("the file does not hold the keys written last");
    }
}

void CopyAndSync(benchmark::State& state) {
    const QString path = profile(state.range(0));
    const QString copy = folder().filePath(QStringLiteral("Copy.ini"));
    for (auto _ : state) {
        if (!bench::copyAndSync(path, copy))
            state.SkipWithError("cannot write the copy");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    if (!bench::sameContent(path, copy))
        state.SkipWithError("the copy does not hold the profile");
}

void CopySyncAndSyncFolder(benchmark::State& state) {
    const QString path = profile(state.range(0));
    const QString copy = folder().filePath(QStringLiteral("Copy.ini"));
    for (auto _ : state) {
        if (!bench::copySyncAndSyncFolder(path, copy))
            state.SkipWithError("cannot write the copy");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    if (!bench::sameContent(path, copy))
        state.SkipWithError("the copy does not hold the profile");
}

void sizes(benchmark::internal::Benchmark* b) {
    for (const qint64 size : kSizes)
        b->Arg(size);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(WriteTwelveColourKeys)->Apply(sizes);
BENCHMARK(CopyAndSync)->Apply(sizes);
BENCHMARK(CopySyncAndSyncFolder)->Apply(sizes);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, 9, [](const bench::RatioReporter& r) {
        for (const qint64 size : kSizes) {
            const std::string arg = std::to_string(size);
            r.timeRow("twelve keys written, " + std::to_string(size / 1000) +
                          " KB profile / copy, sync and folder sync",
                      "WriteTwelveColourKeys/" + arg, "CopySyncAndSyncFolder/" + arg, "ms",
                      "<= 1.5");
            r.timeRow("twelve keys written, " + std::to_string(size / 1000) +
                          " KB profile / copy and sync (no folder sync)",
                      "WriteTwelveColourKeys/" + arg, "CopyAndSync/" + arg, "ms", "(none)");
        }
    });
}
