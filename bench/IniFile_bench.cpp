// Writing the twelve colour keys into a 5 MB profile, side by side with copying the same
// file and syncing the copy to disk, the least that replacing the file safely costs. The
// run ends with the ratio of the two; the goal is at most 2. On a busy machine, run it
// with --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true.

#include "core/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

struct ColourKey {
    const char* section;
    const char* key;
};

constexpr ColourKey kColourKeys[] = {
    {"PreferencesScreen", "ColorStandard"},      {"PreferencesScreen", "ColorAncestors"},
    {"PreferencesScreen", "ColorTreeRoot"},      {"PreferencesScreen", "ColorDescendants"},
    {"PreferencesScreen", "ColorSelection"},     {"PreferencesScreen", "ColorFrame"},
    {"PreferencesScreen", "ColorPrimary"},       {"PreferencesScreen", "ColorSecondary"},
    {"PreferencesScreen", "ColorIncludeLists"},  {"PreferencesReportGraphic", "ColorMale"},
    {"PreferencesReportGraphic", "ColorFemale"}, {"PreferencesReportGraphic", "ColorUnknown"},
};

// A profile of about 5 MB: sections of other settings, with the two colour sections in
// the middle, one of them without ColorIncludeLists and ColorUnknown.
QByteArray makeProfile() {
    QByteArray bytes;
    int section = 0;
    auto otherSettings = [&](qsizetype untilSize) {
        while (bytes.size() < untilSize) {
            bytes += "[Preferences" + QByteArray::number(section++) + "]\r\n";
            for (int k = 0; k < 30; ++k)
                bytes += "Setting" + QByteArray::number(k) + " = value " +
                         QByteArray::number(section * 31 + k) + " ; a remark\r\n";
            bytes += "\r\n";
        }
    };
    otherSettings(2'500'000);
    bytes += "[PreferencesScreen]\r\nShowPhotos=1\r\n";
    for (int i = 0; i < 8; ++i)
        bytes += QByteArray(kColourKeys[i].key) + "=clWhite\r\n";
    bytes += "\r\n";
    otherSettings(2'600'000);
    bytes += "[PreferencesReportGraphic]\r\nColorMale=clWhite\r\nColorFemale=clWhite\r\n\r\n";
    otherSettings(5'000'000);
    return bytes;
}

struct Files {
    QTemporaryDir dir;
    QString profile = dir.filePath(QStringLiteral("Profile.ini"));
    QString copy = dir.filePath(QStringLiteral("Copy.ini"));
    qint64 size = 0;

    Files() {
        QFile file(profile);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the profile");
        size = file.write(makeProfile());
    }
};

Files& files() {
    static Files instance;
    return instance;
}

void WriteTwelveColorKeys(benchmark::State& state) {
    int round = 0;
    for (auto _ : state) {
        core::IniFile ini(files().profile);
        // Other values every round, so that every round writes the file.
        const int value = 0xFFFFFF - (++round & 1);
        for (const ColourKey& key : kColourKeys)
            ini.writeInteger(QLatin1String(key.section), QLatin1String(key.key), value);
        ini.updateFile();
    }
    state.SetBytesProcessed(state.iterations() * files().size);
}

void CopyAndSync(benchmark::State& state) {
    for (auto _ : state) {
        QFile source(files().profile);
        QSaveFile copy(files().copy);
        if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot open the files");
        copy.write(source.readAll());
        // commit() syncs the copy to disk before it takes the file's name.
        if (!copy.commit())
            state.SkipWithError("cannot write the copy");
    }
    state.SetBytesProcessed(state.iterations() * files().size);
}

BENCHMARK(WriteTwelveColorKeys)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyAndSync)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console report, remembering each benchmark's time for the ratio: the median where
// the run has repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto write = reporter.times.find("WriteTwelveColorKeys/real_time");
    const auto copy = reporter.times.find("CopyAndSync/real_time");
    if (write != reporter.times.end() && copy != reporter.times.end())
        std::printf("write / copy and sync: %.2f (goal: at most 2)\n",
                    write->second / copy->second);
    benchmark::Shutdown();
    return 0;
}
