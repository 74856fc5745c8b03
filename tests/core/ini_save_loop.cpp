// A process that saves the twelve colour keys into a profile, for the tests that kill it
// or run it as another user. Usage:
//   ini_save_loop RECOVERY PROFILE loop     recovers as a start does, prints "ready", then
//                                           saves set A, set B, A, ... until killed
//   ini_save_loop RECOVERY PROFILE A|B      saves set A or B once; exit code 0 when saved
//   ini_save_loop RECOVERY PROFILE midway   saves set B but dies half-way through the write

#include "core/Errors.h"
#include "core/FileSave.h"
#include "core/IniFile.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

const char* const kKeys[][2] = {
    {"PreferencesScreen", "ColorStandard"},      {"PreferencesScreen", "ColorAncestors"},
    {"PreferencesScreen", "ColorTreeRoot"},      {"PreferencesScreen", "ColorDescendants"},
    {"PreferencesScreen", "ColorSelection"},     {"PreferencesScreen", "ColorFrame"},
    {"PreferencesScreen", "ColorPrimary"},       {"PreferencesScreen", "ColorSecondary"},
    {"PreferencesScreen", "ColorIncludeLists"},  {"PreferencesReportGraphic", "ColorMale"},
    {"PreferencesReportGraphic", "ColorFemale"}, {"PreferencesReportGraphic", "ColorUnknown"},
};

// Set A is short, set B long, so that the file grows and shrinks in turn.
void save(const QString& profile, bool setB) {
    core::IniFile ini(profile);
    for (int i = 0; i < 12; ++i)
        ini.writeString(QLatin1String(kKeys[i][0]), QLatin1String(kKeys[i][1]),
                        setB ? QString::number(16777200 + i) : QString::number(i % 2));
    ini.updateFile();
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    core::SetRecoveryFolder(QString::fromLocal8Bit(argv[1]));
    const QString profile = QString::fromLocal8Bit(argv[2]);
    const QByteArray mode(argv[3]);
    try {
        if (mode == "A" || mode == "B") {
            save(profile, mode == "B");
            return 0;
        }
        if (mode == "midway") {
            core::IniFile::setSaveWriter([](QFileDevice& file, const QByteArray& bytes) {
                file.write(bytes.left(bytes.size() / 2));
                _exit(3);
                return false;
            });
            save(profile, true);
            return 1;
        }
        core::RecoverInterruptedSaves();
        std::puts("ready");
        std::fflush(stdout);
        for (bool setB = false;; setB = !setB)
            save(profile, setB);
    } catch (const core::Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
