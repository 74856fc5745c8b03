// Saving while another program (Genarbo) writes the same profile: a second process that
// rewrites the file as Windows' profile functions do (truncate, write, maybe in two parts),
// or replaces it whole, or holds a lock on it.

#include "SaveChecks.h"

#include "color/ColorScheme.h"
#include "ini/FileSave.h"
#include "ini/IniFile.h"
#include "util/Errors.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using ini::IniFile;
using namespace std::chrono_literals;

namespace {

// Genarbo's side of a profile, version `n`: its own sections, no colours.
QByteArray genarboContent(int n) {
    QByteArray bytes = "[Recent]\r\nFile1=C:\\Stamboom\\familie.gen\r\nFile2=D:\\oud.gen\r\n"
                       "[Print]\r\nPaperSize=" +
                       QByteArray::number(n) + "\r\n[Genarbo]\r\n";
    for (int i = 0; i < 40; ++i)
        bytes += "Setting" + QByteArray::number(i) + "=value " + QByteArray::number(n) + "\r\n";
    return bytes;
}

// The lines of Genarbo's that `file` lacks.
QList<QByteArray> missingLines(const QByteArray& genarbo, const QByteArray& file) {
    QList<QByteArray> missing;
    const QList<QByteArray> have = file.split('\n');
    for (const QByteArray& line : genarbo.split('\n'))
        if (!line.isEmpty() && !have.contains(line))
            missing.append(line);
    return missing;
}

// The twelve keys written as one operation, all with the colour `value`.
void saveColors(const QString& path, int value) {
    IniFile ini(path, IniFile::Missing::Refuse);
    for (int slot = 0; slot < color::kSlotCount; ++slot)
        ini.writeString(QLatin1String(color::kColorSlots[slot].section),
                        QLatin1String(color::kColorSlots[slot].key), QString::number(value));
    ini.updateFile();
}

bool holdsColors(const QByteArray& file, int value) {
    return file.contains("\r\nColorStandard=" + QByteArray::number(value) + "\r\n") &&
           file.contains("\r\nColorUnknown=" + QByteArray::number(value) + "\r\n");
}

// Memory that the test and its writer process share.
struct Shared {
    std::atomic<int> phase{0};
    std::atomic<int> sequence{0}; // odd while the writer writes, version * 2 once written
    std::atomic<bool> stop{false};
    // Per version: written into a file that had no name any more (a save had replaced it)
    std::atomic<bool> lost[5001];
};

Shared* sharedMemory() {
    void* memory =
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return new (memory) Shared;
}

// The writer runs in a process of its own and uses only plain system calls.
template <typename Body> pid_t startWriter(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    return pid;
}

void waitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// In the writer process: no allocation, as a fork of a process with threads allows.
void writeAll(int fd, const char* bytes, qsizetype size) {
    for (qsizetype done = 0; done < size;) {
        const ssize_t wrote = write(fd, bytes + done, size_t(size - done));
        if (wrote <= 0)
            _exit(4);
        done += wrote;
    }
}

enum class Rewrite { OneWrite, TwoWrites, Replace };

// Genarbo's rewrite of the whole file: truncated and written at once, or in two parts with
// a pause (a slow disk or share), or written beside it and renamed over it.
struct Paths {
    QByteArray file;
    QByteArray temp; // beside it, for a replacement
};

// True when what was written went into a file without a name: a save replaced the file
// after it was opened and before it was written, and the save saw nothing of it.
bool rewrite(const Paths& paths, const QByteArray& bytes, Rewrite how,
             std::chrono::microseconds pause, Shared* shared) {
    if (how == Rewrite::Replace) {
        const int fd = open(paths.temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        writeAll(fd, bytes.constData(), bytes.size());
        close(fd);
        rename(paths.temp.constData(), paths.file.constData());
        return false;
    }
    const int fd = open(paths.file.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        _exit(5);
    if (how == Rewrite::TwoWrites) {
        writeAll(fd, bytes.constData(), 180);
        shared->phase = 1;
        std::this_thread::sleep_for(pause);
        writeAll(fd, bytes.constData() + 180, bytes.size() - 180);
    } else {
        writeAll(fd, bytes.constData(), bytes.size());
    }
    struct stat st {};
    fstat(fd, &st);
    close(fd);
    return st.st_nlink == 0;
}

class OtherWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid() && recovery_.isValid());
        ini::SetRecoveryFolder(recovery_.path());
        file_ = dir_.filePath(QStringLiteral("Familie.ini"));
        paths_ = {QFile::encodeName(file_), QFile::encodeName(file_ + QStringLiteral(".new"))};
        QFile f(file_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(genarboContent(0));
    }
    void TearDown() override {
        ini::SetQuietTime(0ms);
        ini::SetRecoveryFolder({});
    }

    QTemporaryDir dir_;
    QTemporaryDir recovery_;
    QString file_;
    Paths paths_;
};

// Genarbo truncates the profile, writes 180 bytes, pauses and writes the rest, while the
// colours are saved during the pause: the save waits for the file to be quiet and keeps
// all of Genarbo's content.
TEST_F(OtherWriterTest, ASaveDuringGenarbosRewriteKeepsAllOfIt) {
    ini::SetQuietTime(1000ms); // the program's own
    for (const int pauseMs : {300, 1}) {
        SCOPED_TRACE(pauseMs);
        Shared* shared = sharedMemory();
        const QByteArray theirs = genarboContent(pauseMs);
        const pid_t writer = startWriter([&] {
            rewrite(paths_, theirs, Rewrite::TwoWrites, std::chrono::milliseconds(pauseMs), shared);
        });
        while (shared->phase == 0)
            std::this_thread::sleep_for(100us);
        saveColors(file_, 255);
        waitFor(writer);
        const QByteArray now = bytesOf(file_);
        EXPECT_TRUE(missingLines(theirs, now).isEmpty()) << now.toStdString();
        EXPECT_TRUE(holdsColors(now, 255)) << now.toStdString();
        munmap(shared, sizeof(Shared));
    }
}

// A lock that another program holds on the profile (as Wine takes one for Windows' file
// locks) is waited for; one that is not given up makes the save fail and change nothing.
// So does a profile to be written in place (it has a second name) that another program
// keeps open: it could write into it at any moment, unseen by the save.
TEST_F(OtherWriterTest, ALockOrAnOpenFileOfAnotherProgramIsRespected) {
    struct Case {
        const char* name;
        std::chrono::milliseconds held;
        bool saved;
        bool keptOpenInPlace = false;
    };
    const QByteArray secondName = QFile::encodeName(dir_.filePath(QStringLiteral("Tweede.ini")));
    const Case cases[] = {Case{"locked, given up after 300 ms", 300ms, true},
                          Case{"locked, held on", 2 * ini::kBusyLimit, false},
                          Case{"kept open, closed after 300 ms", 300ms, true, true},
                          Case{"kept open, held on", 2 * ini::kBusyLimit, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(secondName.constData());
        if (c.keptOpenInPlace) {
            ASSERT_EQ(::link(paths_.file.constData(), secondName.constData()), 0);
        }
        Shared* shared = sharedMemory();
        const pid_t holder = startWriter([&] {
            const int fd =
                open(paths_.file.constData(), (c.keptOpenInPlace ? O_RDONLY : O_RDWR) | O_CLOEXEC);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            if (fd < 0 || (!c.keptOpenInPlace && fcntl(fd, F_SETLK, &lock) != 0))
                _exit(6);
            shared->phase = 1;
            const auto until = std::chrono::steady_clock::now() + c.held;
            while (!shared->stop && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(1ms);
        });
        while (shared->phase == 0)
            std::this_thread::sleep_for(100us);
        const QByteArray before = bytesOf(file_);
        const int value = 256 + int(&c - &cases[0]); // not yet in the file
        QElapsedTimer waited;
        waited.start();
        try {
            saveColors(file_, value);
            EXPECT_TRUE(c.saved);
            EXPECT_GE(waited.elapsed(), 250);
            EXPECT_TRUE(holdsColors(bytesOf(file_), value));
        } catch (const EIniFileException& e) {
            EXPECT_FALSE(c.saved) << e.what();
            EXPECT_EQ(e.message(), EIniFileException::busy(file_).message());
            EXPECT_EQ(bytesOf(file_), before);
        }
        shared->stop = true;
        waitFor(holder);
        munmap(shared, sizeof(Shared));
    }
}

// How a loop of saves meets Genarbo: a profile saved by exchange, in any of Genarbo's
// three ways of rewriting it, or one that is saved in place (it has a second name), which
// Genarbo rewrites in place, at once or in two parts with a pause of up to 0.3 s; or saved
// by the program's command line, a process a run, which waits for the file's second of
// quiet as every start does (Genarbo then rests longer between its writes).
struct LoopCase {
    const char* name;
    bool inPlace;
    std::vector<Rewrite> ways;
    int longestPauseMs;
    bool throughCommandLine = false;
};

// The twelve keys saved by the command line: a palette of the value, applied to the file.
void applyColors(const QString& path, int value) {
    const QFileInfo profile(path);
    const QString palette = profile.dir().filePath(QStringLiteral("kleuren.palt"));
    QByteArray bytes = "[PreferencesScreen]\r\nColorIncludeLists=1\r\n";
    QByteArray reports = "[PreferencesReportGraphic]\r\n";
    for (int slot = 0; slot < color::kSlotCount; ++slot)
        (slot < color::kScreenSlots ? bytes : reports) +=
            QByteArray(color::kColorSlots[slot].key) + "=" + QByteArray::number(value) + "\r\n";
    QFile file(palette);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes + reports) < 0)
        throw EIniFileException::unableToWrite(palette);
    file.setFileTime(QDateTime::currentDateTime().addSecs(-10), QFileDevice::FileModificationTime);
    file.close();
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), ini::RecoveryFolder());
    environment.remove(QStringLiteral("DISPLAY"));
    run.setProcessEnvironment(environment);
    run.start(QStringLiteral(TINTOREL_PROGRAM),
              {QStringLiteral("--toepassen"), palette, QStringLiteral("--map"),
               profile.absolutePath(), QStringLiteral("--profiel"), profile.fileName()});
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        throw EIniFileException(QString::fromUtf8(run.readAllStandardError()));
}

class SavesInALoopTest : public OtherWriterTest, public ::testing::WithParamInterface<LoopCase> {};

// Genarbo rewrites the profile over and over (with random pauses) while the colours are
// saved over and over; a third party looks at the file all the while. Whenever Genarbo is
// not in the middle of a write, the file holds every line of its last whole version, or
// does again a moment later (a save puts back at once a file that another program put
// where the save put its own), unless that version went into a file that a save had
// already replaced and let go (a program that ignores locks, opens the file before a
// save's exchange and writes only after its last check: what no save can see, counted
// apart). A save that reports success has its colours in the file unless Genarbo was
// writing when it began or wrote again meanwhile.
TEST_P(SavesInALoopTest, GenarboAndTheSavesLoseNothing) {
    const LoopCase& c = GetParam();
    const int longestRestMs = c.throughCommandLine ? 2500 : 250;
    if (c.throughCommandLine)
        put(dir_.filePath(QStringLiteral("Genarbo.iniprogram")),
            "[Profile]\r\nIni=Familie.ini\r\n");
    const QString secondName = dir_.filePath(QStringLiteral("Familie-kopie.ini"));
    if (c.inPlace) {
        ASSERT_EQ(::link(paths_.file.constData(), QFile::encodeName(secondName).constData()), 0);
    }
    ini::SetQuietTime(100ms);
    constexpr auto kRun = 20s;
    Shared* shared = sharedMemory();
    QList<QByteArray> versions; // made before the fork
    for (int n = 0; n <= 5000; ++n)
        versions.append(genarboContent(n));
    const pid_t writer = startWriter([&] {
        unsigned seed = 12345;
        for (int n = 1; !shared->stop && n < versions.size(); ++n) {
            seed = seed * 1103515245 + 12345;
            const Rewrite how = c.ways[(seed >> 16) % c.ways.size()];
            const auto pause = std::chrono::milliseconds(1 + (seed >> 4) % c.longestPauseMs);
            shared->sequence = 2 * n - 1;
            shared->lost[n] = rewrite(paths_, versions.at(n), how, pause, shared);
            shared->sequence = 2 * n;
            std::this_thread::sleep_for(std::chrono::milliseconds((seed >> 8) % longestRestMs));
        }
    });
    std::atomic<bool> looking{true};
    std::atomic<int> looks{0}, torn{0}, momentary{0}, afterTheLastCheck{0};
    std::thread observer([&] {
        while (looking) {
            std::this_thread::sleep_for(200us);
            const int before = shared->sequence;
            const QByteArray now = bytesOf(file_);
            if (before % 2 != 0 || shared->sequence != before)
                continue; // Genarbo was writing: its own half-written file
            ++looks;
            const QByteArray& genarbo = versions.at(before / 2);
            if (!missingLines(genarbo, now).isEmpty()) {
                if (shared->lost[before / 2]) {
                    ++afterTheLastCheck;
                    continue;
                }
                // A save that finds another program's file where it put its own puts that
                // file back at once: for that moment, a reader sees the save's version.
                std::this_thread::sleep_for(2ms);
                if (missingLines(genarbo, bytesOf(file_)).isEmpty() && shared->sequence == before) {
                    ++momentary;
                    continue;
                }
                ++torn;
                std::cerr << "lacks Genarbo's version " << before / 2 << ":\n"
                          << now.toStdString() << "\n";
            }
        }
    });
    int saved = 0, reported = 0, silentlyLost = 0;
    QElapsedTimer run;
    run.start();
    for (int value = 1; run.elapsed() < std::chrono::milliseconds(kRun).count(); ++value) {
        const int before = shared->sequence;
        try {
            (c.throughCommandLine ? applyColors : saveColors)(file_, value);
        } catch (const EIniFileException&) {
            ++reported;
            continue;
        }
        const QByteArray now = bytesOf(file_);
        if (holdsColors(now, value))
            ++saved;
        else if (before % 2 == 0 && shared->sequence == before)
            ++silentlyLost; // Genarbo neither wrote during the save nor after it
    }
    looking = false;
    observer.join();
    shared->stop = true;
    waitFor(writer);
    int lostVersions = 0;
    for (int n = 1; n <= shared->sequence / 2; ++n)
        lostVersions += shared->lost[n];
    std::cout << c.name << ": Genarbo wrote " << shared->sequence / 2 << " versions, "
              << lostVersions << " of them into a file a save had let go; " << saved
              << " colour saves landed, " << reported << " were reported as not saved, "
              << silentlyLost << " lost silently; " << looks << " looks at the file: " << torn
              << " found Genarbo's content incomplete, " << momentary << " for a moment only, "
              << afterTheLastCheck << " lacked a version written after a save's last check\n";
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(silentlyLost, 0);
    EXPECT_GT(saved, 0);
    const QByteArray last = bytesOf(file_);
    EXPECT_TRUE(missingLines(genarboContent(shared->sequence / 2), last).isEmpty());
    if (c.inPlace) {
        EXPECT_EQ(last, bytesOf(secondName)) << "still one file with two names";
    }
    munmap(shared, sizeof(Shared));
}

INSTANTIATE_TEST_SUITE_P(
    , SavesInALoopTest,
    ::testing::Values(
        LoopCase{"exchanged", false, {Rewrite::OneWrite, Rewrite::TwoWrites, Rewrite::Replace}, 1},
        LoopCase{"in place", true, {Rewrite::OneWrite, Rewrite::TwoWrites}, 300},
        LoopCase{"through the command line",
                 false,
                 {Rewrite::OneWrite, Rewrite::TwoWrites, Rewrite::Replace},
                 300,
                 true}),
    [](const auto& info) {
        return std::string(info.param.throughCommandLine ? "ThroughTheCommandLine"
                           : info.param.inPlace          ? "InPlace"
                                                         : "Exchanged");
    });

} // namespace
