// The profiles folder at scale, side by side with the floors in one run:
// - building the profiles menu for 10 to 5000 files, at start-up and again, against listing
//   the folder;
// - saving the colours into all of 100 profiles, "Bewaar kleuren in alle profielen" with
//   its restore point and without its pause after every file, against copying and syncing
//   each file and its folder.

#include "Profiles.h"
#include "Ratios.h"
#include "Window.h"

#include "app/MainForm.h"
#include "controls/ColorComboBox.h"
#include "platform/FileDialogs.h"
#include "profiles/GenarboInstallation.h"
#include "profiles/ProfileColorFile.h"
#include "profiles/ProfileSaves.h"
#include "settings/SettingsFolder.h"
#include "util/Errors.h"

#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include <algorithm>
#include <dirent.h>
#include <map>
#include <string>
#include <utility>

namespace {

constexpr int kMenuSizes[] = {10, 100, 1000, 5000};
constexpr int kAllProfiles = 100;
constexpr qsizetype kAllProfilesSize = 20'000;
// Two entries of a colour box's list, chosen in turn.
constexpr int kRed = 9, kLime = 10;

TMainForm* form = nullptr;

QTemporaryDir& root() {
    static QTemporaryDir dir;
    return dir;
}

// A folder with Genarbo's program file and `count` profiles of `size` bytes, made once.
QString folder(int count, qsizetype size) {
    static std::map<std::pair<int, qsizetype>, QString> made;
    QString& path = made[{count, size}];
    if (path.isEmpty()) {
        path = root().filePath(QStringLiteral("%1x%2").arg(count).arg(size));
        QDir().mkpath(path);
        const QByteArray profile = bench::makeProfile(size);
        bool ok = bench::writeFile(path + QStringLiteral("/Genarbo.iniprogram"),
                                   "[Profile]\r\nIni=Standaard.ini\r\n");
        for (int i = 0; i < count && ok; ++i)
            ok = bench::writeFile(path + QStringLiteral("/Profiel %1.ini").arg(i), profile);
        if (!ok)
            qFatal("cannot write the profiles");
    }
    return path;
}

// Genarbo's folder as the user chooses it, through the folder dialog.
void chooseFolder(const QString& path) {
    platform::FileDialogs::setFolderHandler(
        [path](const QString&, const QString&) -> std::optional<QString> { return path; });
    form->GetGeanrboMap();
}

QMenu* profilesMenu() {
    return form->findChild<QMenu*>(QStringLiteral("Profielen1"));
}

// The menu holds an item for each profile of the folder.
void checkMenu(benchmark::State& state) {
    if (profilesMenu()->actions().size() != state.range(0))
        state.SkipWithError("the menu does not hold an item for every profile");
}

// The menu built into an empty menu, as at start-up: the folder chosen, its profiles found
// and an item made for each when the menu opens.
void BuildProfileMenu(benchmark::State& state) {
    const QString empty = folder(0, 0), full = folder(static_cast<int>(state.range(0)), 100);
    for (auto _ : state) {
        state.PauseTiming();
        chooseFolder(empty);
        emit profilesMenu()->aboutToShow();
        state.ResumeTiming();
        chooseFolder(full);
        emit profilesMenu()->aboutToShow();
    }
    checkMenu(state);
}

// The menu built again for the same folder.
void RebuildProfileMenu(benchmark::State& state) {
    chooseFolder(folder(static_cast<int>(state.range(0)), 100));
    for (auto _ : state) {
        form->MaakProfielMenu();
        emit profilesMenu()->aboutToShow();
    }
    checkMenu(state);
}

// The names of the folder's entries, straight from the directory.
void ListFolder(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(folder(static_cast<int>(state.range(0)), 100));
    QStringList names;
    for (auto _ : state) {
        names.clear();
        DIR* dir = opendir(path.constData());
        while (const dirent* entry = readdir(dir))
            names.append(QFile::decodeName(entry->d_name));
        closedir(dir);
        benchmark::DoNotOptimize(names);
    }
    // The profiles, Genarbo's program file, "." and "..".
    if (names.size() != state.range(0) + 3)
        state.SkipWithError("the listing does not hold every profile");
}

// The folder's profiles as "all profiles" takes them: Genarbo's program file left out.
QStringList profilesOf(const QString& path) {
    return profiles::GenarboInstallation::at(path).profiles;
}

// What is wrong after the rounds of saving `colour` into every profile: a profile without
// it in the first slot, or a restore point that does not keep every profile; empty where
// nothing is.
QString missedSave(const QStringList& paths, color::TColor colour) {
    try {
        for (const QString& path : paths) {
            if (color::StringToColor(
                    profiles::ReadProfileColors(path).texts[color::kStandardText]) != colour)
                return QFileInfo(path).fileName() +
                       QStringLiteral(" does not hold the colour chosen");
        }
    } catch (const Exception& e) {
        return e.message();
    }
    const std::vector<ini::RestorePoint> points =
        ini::ListRestorePoints(settings::SettingsFolder());
    if (points.empty())
        return QStringLiteral("no restore point was made");
    for (const ini::RestorePoint& point : points) {
        if (point.fileCount != paths.size() || point.damaged || point.cutShort)
            return QStringLiteral("a restore point does not keep every profile");
    }
    return {};
}

void checkSaves(benchmark::State& state, const QStringList& paths, color::TColor colour) {
    const QString missed = missedSave(paths, colour);
    if (!missed.isEmpty())
        state.SkipWithError(missed.toUtf8().constData());
}

// The files of the restore points, where the settings folder keeps them.
QStringList pointFiles() {
    return QDir(settings::SettingsFolder() + QStringLiteral("/Herstelpunten"))
        .entryList(QDir::Files);
}

// "Bewaar kleuren in alle profielen" without its pause after every file: another colour
// chosen in the first colour box every round, as the user chooses it, and then the scheme
// saved into every profile, each after its record in the command's restore point.
void SaveIntoAllProfiles(benchmark::State& state) {
    const QString path = folder(kAllProfiles, kAllProfilesSize);
    chooseFolder(path);
    const QStringList paths = profilesOf(path);
    auto& box = *form->findChild<TColorComboBox*>(QStringLiteral("cbColorStandard"));
    profiles::SaveIntoProfilesOptions options;
    options.settingsFolder = settings::SettingsFolder();
    options.genarboFolder = path;
    options.write = [](const QString& profile, ini::RestorePointWriter* point) {
        form->WriteColorsToFile(profile, point);
    };
    color::TColor chosen = 0;
    QStringList points = pointFiles();
    qsizetype unsaved = 0, roundsWithoutPoint = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chosen = bench::chooseAnotherInList(box, kRed, kLime);
        QCoreApplication::processEvents(); // the change shown, before the command is chosen
        state.ResumeTiming();
        // The window's write handler takes its own scheme: no colours are given here.
        const std::size_t saved = profiles::SaveIntoProfiles(paths, {}, options).savedCount();
        state.PauseTiming();
        unsaved += paths.size() - qsizetype(saved);
        // A round that changed nothing would leave no point of its own.
        const QStringList before = std::exchange(points, pointFiles());
        roundsWithoutPoint += std::count_if(points.begin(), points.end(), [&](const QString& p) {
                                  return !before.contains(p);
                              }) != 1;
        state.ResumeTiming();
    }
    if (unsaved)
        state.SkipWithError("not every profile was saved");
    if (roundsWithoutPoint)
        state.SkipWithError("a round made no restore point of its own");
    checkSaves(state, paths, chosen);
}

// Each profile onto a copy of its own, as the save replaces each file once.
void copyEach(benchmark::State& state, bool (*copy)(const QString&, const QString&)) {
    const QStringList paths = profilesOf(folder(kAllProfiles, kAllProfilesSize));
    const QDir copies(root().filePath(QStringLiteral("copies")));
    copies.mkpath(QStringLiteral("."));
    const auto copyOf = [&copies](const QString& profile) {
        return copies.filePath(QFileInfo(profile).fileName());
    };
    for (auto _ : state) {
        for (const QString& profile : paths) {
            if (!copy(profile, copyOf(profile)))
                state.SkipWithError("cannot write the copy");
        }
    }
    for (const QString& profile : paths) {
        if (!bench::sameContent(profile, copyOf(profile)))
            state.SkipWithError("a copy does not hold its profile");
    }
}

void CopyAndSyncEach(benchmark::State& state) {
    copyEach(state, bench::copyAndSync);
}
void CopySyncAndSyncFolderEach(benchmark::State& state) {
    copyEach(state, bench::copySyncAndSyncFolder);
}

void menuSizes(benchmark::internal::Benchmark* b) {
    for (const int size : kMenuSizes)
        b->Arg(size);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BuildProfileMenu)->Apply(menuSizes);
BENCHMARK(RebuildProfileMenu)->Apply(menuSizes);
BENCHMARK(ListFolder)->Apply(menuSizes);
BENCHMARK(SaveIntoAllProfiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyAndSyncEach)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopySyncAndSyncFolderEach)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    bench::Window window(argc, argv);
    form = &window.form();
    return bench::runWithRatios(argc, argv, 9, [](const bench::RatioReporter& r) {
        for (const int size : kMenuSizes) {
            const std::string arg = std::to_string(size);
            r.timeRow("profiles menu, " + arg + " files / listing the folder",
                      "BuildProfileMenu/" + arg, "ListFolder/" + arg, "ms", "linear");
            r.timeRow("profiles menu built again, " + arg + " files / listing the folder",
                      "RebuildProfileMenu/" + arg, "ListFolder/" + arg, "ms", "linear");
        }
        // A save that lasts syncs the folder after its rename: the goal is against copies
        // that do the same.
        r.timeRow("all " + std::to_string(kAllProfiles) +
                      " profiles without pauses / copy, sync and folder sync each",
                  "SaveIntoAllProfiles", "CopySyncAndSyncFolderEach", "ms", "<= 1.5");
        r.timeRow("all " + std::to_string(kAllProfiles) +
                      " profiles without pauses / copy and sync each (no folder sync)",
                  "SaveIntoAllProfiles", "CopyAndSyncEach", "ms", "(none)");
    });
}
