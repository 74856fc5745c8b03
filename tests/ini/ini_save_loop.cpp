// A process that saves the twelve colour keys into a profile, for the tests that kill it
// or run it as another user. Usage:
//   ini_save_loop RECOVERY PROFILE loop     recovers as a start does, prints "ready", then
//                                           saves set A, set B, A, ... until killed
//   ini_save_loop RECOVERY PROFILE A|B      saves set A or B once; exit code 0 when saved
//   ini_save_loop RECOVERY PROFILE midway   saves set B but dies half-way through the write
//   ini_save_loop RECOVERY PROFILE recover  recovers as a start does, and ends
//   ini_save_loop RECOVERY PROFILE endure   as loop, but a save that fails (another
//                                           program kept writing) is said and the next
//                                           one follows: "saved" or the failure, a line
//                                           per save

#include "color/ColorScheme.h"
#include "ini/FileSave.h"
#include "ini/IniFile.h"
#include "util/Errors.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// The twelve keys in the program's order; set A is short, set B long, so that the file
// grows and shrinks in turn.
void save(const QString& profile, bool setB) {
    ini::IniFile ini(profile);
    for (int slot = 0; slot < color::kSlotCount; ++slot) {
        if (slot == color::kScreenSlots)
            ini.writeString(QStringLiteral("PreferencesScreen"),
                            QStringLiteral("ColorIncludeLists"),
                            setB ? QStringLiteral("0") : QStringLiteral("1"));
        ini.writeString(QLatin1String(color::kColorSlots[slot].section),
                        QLatin1String(color::kColorSlots[slot].key),
                        setB ? QString::number(16777200 + slot) : QString::number(slot % 2));
    }
    ini.updateFile();
}

} // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    ini::SetRecoveryFolder(QString::fromLocal8Bit(argv[1]));
    const QByteArray mode(argv[3]);
    // The profile was just written by the test; while another program writes it, a file
    // changed lately is taken once it was quiet for a while, as in the program.
    ini::SetQuietTime(std::chrono::milliseconds(mode == "endure" ? 100 : 0));
    const QString profile = QString::fromLocal8Bit(argv[2]);
    try {
        if (mode == "A" || mode == "B") {
            save(profile, mode == "B");
            return 0;
        }
        if (mode == "midway") {
            ini::IniFile::setSaveWriter(
                [](ini::WritableFile& file, const ini::ByteSpans& content) -> qint64 {
                    ini::WriteSome(file, content.mid(0, content.size() / 2));
                    _exit(3);
                });
            save(profile, true);
            return 1;
        }
        ini::RecoverInterruptedSaves();
        if (mode == "recover")
            return 0;
        std::puts("ready");
        std::fflush(stdout);
        for (bool setB = false;; setB = !setB) {
            if (mode != "endure") {
                save(profile, setB);
                continue;
            }
            try {
                save(profile, setB);
                std::puts("saved");
            } catch (const Exception& e) {
                std::puts(e.what());
            }
            std::fflush(stdout);
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
