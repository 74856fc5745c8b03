// The command line as built, run as a helper runs it over ssh: no display, no platform
// named, real profiles in a real folder.

#include "color/ColorScheme.h"
#include "color/ReadabilityChecks.h"
#include "color/ReadableProposal.h"
#include "ini/FileSave.h"
#include "ini/RestorePoints.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

namespace {

QString qs(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct Finished {
    int exitCode;
    QString out, err;
    QStringList lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// The twelve keys that a save writes, as "Section/Key".
QStringList twelveKeys() {
    QStringList keys;
    for (const color::ColorSlot& slot : color::kColorSlots)
        keys.append(QLatin1String(slot.section) + QLatin1Char('/') + QLatin1String(slot.key));
    keys.append(qs("PreferencesScreen/ColorIncludeLists"));
    return keys;
}

// The file's lines but the twelve keys' own, in order.
QList<QByteArray> otherLines(const QByteArray& file) {
    const QStringList keys = twelveKeys();
    QList<QByteArray> lines;
    QByteArray section;
    for (const QByteArray& line : file.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            section = trimmed.mid(1, trimmed.indexOf(']') - 1);
        } else if (trimmed.contains('=')) {
            const QByteArray key = trimmed.left(trimmed.indexOf('=')).trimmed();
            if (keys.contains(QString::fromLatin1(section + '/' + key)))
                continue;
        }
        lines.append(line);
    }
    return lines;
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid() && genarbo.isValid() && files.isValid());
        writeFile(genarbo.filePath(qs("Genarbo.iniprogram")), "[Profile]\r\nIni=P01.ini\r\n");
    }
    QString settingsFolder() const { return home.path() + qs("/AInstellingen"); }

    // A process of the program with no display: DISPLAY, WAYLAND_DISPLAY and the platform
    // unset, its settings in the test's home.
    void start(QProcess& process, const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        environment.insert(qs("XDG_DATA_HOME"), home.path());
        process.setProcessEnvironment(environment);
        process.start(qs(TINTOREL_PROGRAM), arguments);
    }
    Finished run(const QStringList& arguments) const {
        QProcess process;
        start(process, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString profile(int n) const {
        return genarbo.filePath(qs("P%1.ini").arg(n, 2, 10, QLatin1Char('0')));
    }
    // Profiles of Genarbo's own settings, each its own, some with CRLF and some with LF.
    QList<QByteArray> makeProfiles(int count) const {
        QList<QByteArray> contents;
        for (int n = 1; n <= count; ++n) {
            const QByteArray eol = n % 3 == 0 ? "\n" : "\r\n";
            QByteArray bytes = "[Genarbo]" + eol + "Version=7.3" + eol + "Naam=Profiel " +
                               QByteArray::number(n) + eol + "[PreferencesScreen]" + eol +
                               "ColorFrame=" + QByteArray::number(n) + eol + "Zoom=100" + eol +
                               "[PreferencesReportGraphic]" + eol + "ColorMale=1" + eol +
                               "Papier=A4" + eol + "[Recent]" + eol;
            for (int i = 0; i < 20 * n; ++i)
                bytes += "Recent" + QByteArray::number(i) + "=C:\\Stamboom\\" +
                         QByteArray::number(i) + ".gen" + eol;
            writeFile(profile(n), bytes);
            contents.append(bytes);
        }
        return contents;
    }
    // A palette of one colour number in every slot.
    QString palette(const char* name, int colour, bool includeLists = true) const {
        QByteArray bytes = "[PreferencesScreen]\r\n";
        QByteArray reports = "[PreferencesReportGraphic]\r\n";
        for (const color::ColorSlot& slot : color::kColorSlots)
            (QByteArray(slot.section) == "PreferencesScreen" ? bytes : reports) +=
                QByteArray(slot.key) + "=" + QByteArray::number(colour) + "\r\n";
        bytes += QByteArray("ColorIncludeLists=") + (includeLists ? "1" : "0") + "\r\n";
        const QString path = files.filePath(QLatin1String(name));
        writeFile(path, bytes + reports);
        return path;
    }

    // In memory where the system has it: the files are the same on any file system, and
    // without a disk's syncs hundreds of runs take seconds rather than minutes.
    static QString inMemory() {
        return QFileInfo(qs("/dev/shm")).isWritable() ? qs("/dev/shm/tintorel-XXXXXX") : QString();
    }
    QTemporaryDir home{inMemory()}, genarbo{inMemory()}, files{inMemory()};
};

// Into 50 profiles named one by one, of which one is read-only and one has gone: those two
// are named with their reason and the exit code is 1; the other 48 have exactly the twelve
// keys changed and every other byte kept, in one restore point, which puts all 48 back
// byte for byte.
TEST_F(CommandLine, ApplyNamesWhatWasNotSavedAndItsPointPutsTheRestBack) {
    const QList<QByteArray> original = makeProfiles(50);
    QFile::setPermissions(profile(17), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::remove(profile(33));
    QStringList arguments{qs("--toepassen"), palette("blauw.palt", 16711680), qs("--map"),
                          genarbo.path()};
    for (int n = 1; n <= 50; ++n)
        arguments << qs("--profiel") << QFileInfo(profile(n)).fileName();
    const Finished applied = run(arguments);
    EXPECT_EQ(applied.exitCode, 1) << applied.err.toStdString();
    const QStringList lines = applied.lines();
    ASSERT_EQ(lines.size(), 51) << applied.out.toStdString();
    for (int n = 1; n <= 50; ++n) {
        const QString name = QFileInfo(profile(n)).fileName();
        const QString& line = lines[n - 1];
        if (n == 17 || n == 33) {
            EXPECT_TRUE(line.startsWith(name + qs(": niet bewaard: "))) << line.toStdString();
            continue;
        }
        EXPECT_EQ(line, name + qs(": bewaard"));
        const QByteArray now = readFile(profile(n));
        EXPECT_TRUE(otherLines(now) == otherLines(original[n - 1])) << name.toStdString();
        EXPECT_TRUE(now.contains("ColorMale=16711680")) << name.toStdString();
        EXPECT_TRUE(now.contains("ColorIncludeLists=1")) << name.toStdString();
    }
    EXPECT_EQ(lines.last(), qs("Bewaard: 48 van de 50 profielen."));
    EXPECT_EQ(readFile(profile(17)), original[16]);
    EXPECT_FALSE(QFile::exists(profile(33)));
    const std::vector<ini::RestorePoint> points = ini::ListRestorePoints(settingsFolder());
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].fileCount, 48);

    const Finished listed = run({qs("--herstelpunten"), qs("--json")});
    EXPECT_EQ(listed.exitCode, 0);
    ASSERT_EQ(listed.lines().size(), 1);
    const QJsonObject point = QJsonDocument::fromJson(listed.lines()[0].toUtf8()).object();
    EXPECT_EQ(point.value(qs("number")).toInt(), 1);
    EXPECT_EQ(point.value(qs("profiles")).toInt(), 48);

    const Finished restored = run({qs("--terugzetten"), qs("1"), qs("--map"), genarbo.path()});
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_EQ(restored.lines().last(), qs("Teruggezet: 48 profielen."));
    for (int n = 1; n <= 50; ++n)
        if (n != 33) {
            EXPECT_EQ(readFile(profile(n)), original[n - 1]) << n;
        }
}

// The check of Genarbo's own colours names the same weak pairs as the window's list, with
// their values for each vision and the window's proposal, at the usual limit and the
// strict one, and says so in its exit code.
TEST_F(CommandLine, CheckNamesTheWeakPairsOfTheWindowsList) {
    const color::ColorSchemeTexts defaults = color::DefaultColors();
    QByteArray screen = "[PreferencesScreen]\r\nColorIncludeLists=0\r\n";
    QByteArray reports = "[PreferencesReportGraphic]\r\n";
    for (int slot = 0; slot < color::kSlotCount; ++slot)
        (slot < color::kScreenSlots ? screen : reports) +=
            QByteArray(color::kColorSlots[slot].key) + "=" + defaults[slot].toUtf8() + "\r\n";
    const QString standard = files.filePath(qs("standaard.palt"));
    writeFile(standard, screen + reports);
    for (const bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "strict" : "the usual limit");
        const color::SlotColors colors = color::SlotColorsOf(defaults);
        const color::ReadabilityContext context{
            true, false, strict ? color::kEnhancedContrast : color::kMinimumContrast};
        const QList<color::ReadabilityCheck> checks = color::ReadabilityChecks(colors, context);
        const auto proposals = color::ProposeForWeakPairs(colors, context, checks);
        QStringList expected, proposedSlots;
        for (qsizetype i = 0; i < checks.size(); ++i)
            if (checks[i].fails()) {
                expected.append(checks[i].description);
                proposedSlots.append(proposals[i]
                                         ? QLatin1String(color::kColorSlots[proposals[i]->slot].key)
                                         : QString());
            }
        ASSERT_FALSE(expected.isEmpty());
        QStringList arguments{qs("--controleer"), standard, qs("--json")};
        if (strict)
            arguments.append(qs("--streng"));
        const Finished checked = run(arguments);
        EXPECT_EQ(checked.exitCode, 1) << checked.err.toStdString();
        QStringList named, proposed;
        for (const QString& line : checked.lines()) {
            const QJsonObject pair = QJsonDocument::fromJson(line.toUtf8()).object();
            named.append(pair.value(qs("pair")).toString());
            proposed.append(pair.value(qs("proposal")).toObject().value(qs("slot")).toString());
            EXPECT_GE(pair.value(qs("values")).toObject().size(), 4) << line.toStdString();
        }
        EXPECT_EQ(named, expected);
        EXPECT_EQ(proposed, proposedSlots);
    }
}

// What makes no sense is refused with exit code 2 and a Dutch sentence, and changes nothing.
TEST_F(CommandLine, WrongUsesAreRefusedAndChangeNothing) {
    const QList<QByteArray> original = makeProfiles(3);
    const QString pal = palette("rood.palt", 255);
    const QString folder = genarbo.path();
    struct Case {
        const char* name;
        QStringList arguments;
        const char* says;
    };
    const Case cases[] = {
        {"no command", {qs("--map"), folder}, "geef een opdracht"},
        {"two commands", {qs("--toepassen"), pal, qs("--herstelpunten")}, "geef één opdracht"},
        {"names and all",
         {qs("--apply"), pal, qs("--map"), folder, qs("--profiel"), qs("P01.ini"),
          qs("--alle-profielen")},
         "niet beide"},
        {"no folder known", {qs("--toepassen"), pal}, "er is geen map van Genarbo bekend"},
        {"a folder that is not there",
         {qs("--toepassen"), pal, qs("--map"), folder + qs("/x")},
         "bestaat niet"},
        {"a profile elsewhere",
         {qs("--toepassen"), pal, qs("--map"), folder, qs("--profiel"), qs("../P01.ini")},
         "is geen profiel van"},
        {"the program file",
         {qs("--toepassen"), pal, qs("--map"), folder, qs("--profiel"), qs("genarbo.iniprogram")},
         "is geen profiel van"},
        {"a palette that is not there",
         {qs("--toepassen"), pal + qs("x"), qs("--map"), folder},
         "bestaat niet"},
        {"a point that is not there",
         {qs("--terugzetten"), qs("1"), qs("--map"), folder},
         "er is nog geen herstelpunt"},
        {"a palette and profiles", {qs("--controleer"), pal, qs("--map"), folder}, "niet beide"},
        {"an argument too many",
         {qs("--toepassen"), pal, qs("--map"), folder, qs("extra")},
         "onbekend argument"},
    };
    for (const Case& c : cases) {
        const Finished refused = run(c.arguments);
        EXPECT_EQ(refused.exitCode, 2) << c.name;
        EXPECT_TRUE(refused.err.startsWith(qs("tintorel: ")) && refused.err.contains(qs(c.says)))
            << c.name << ": " << refused.err.toStdString();
        EXPECT_TRUE(refused.out.isEmpty()) << c.name;
    }
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(readFile(profile(n)), original[n - 1]);
    EXPECT_FALSE(QDir(settingsFolder() + qs("/Herstelpunten")).exists());
}

// A helper's script killed at random moments while it applies two palettes in turn to 50
// profiles (half of them written in place): every profile holds its old content or one of
// the palettes', never a torn file, and the next run recovers as the window's start does.
TEST_F(CommandLine, ApplyKilledAtRandomMomentsLeavesEveryProfileWhole) {
    constexpr int kKills = 100;
    makeProfiles(50);
    for (int n = 2; n <= 50; n += 2) {
        ASSERT_EQ(::link(qPrintable(profile(n)), qPrintable(files.filePath(qs("L%1.ini").arg(n)))),
                  0);
    }
    const QString palettes[] = {palette("a.palt", 255), palette("b.palt", 65280, false)};
    const auto apply = [&](int which) {
        return QStringList{qs("--toepassen"), palettes[which], qs("--map"), genarbo.path(),
                           qs("--alle-profielen")};
    };
    // A file changed within the last second is read once it has been quiet for a second
    // (another program may be writing it): the times of the files that a run reads are set
    // back before each run, as if a user started it a moment later, so that the kills fall
    // while profiles are written.
    const auto settle = [&] {
        QStringList paths(std::begin(palettes), std::end(palettes));
        paths.append(genarbo.filePath(qs("Genarbo.iniprogram")));
        for (int n = 1; n <= 50; ++n)
            paths.append(profile(n));
        for (const QString& path : paths) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) &&
                        file.setFileTime(QDateTime::currentDateTime().addSecs(-10),
                                         QFileDevice::FileModificationTime));
        }
    };
    // Each profile as each palette leaves it, and how long a whole run takes.
    QList<QByteArray> versions[2];
    qint64 runUs = 0;
    for (int which : {0, 1}) {
        settle();
        const auto began = std::chrono::steady_clock::now();
        ASSERT_EQ(run(apply(which)).exitCode, 0);
        runUs = std::max<qint64>(runUs, std::chrono::duration_cast<std::chrono::microseconds>(
                                            std::chrono::steady_clock::now() - began)
                                            .count());
        for (int n = 1; n <= 50; ++n)
            versions[which].append(readFile(profile(n)));
    }
    const QStringList names = QDir(genarbo.path()).entryList(QDir::Files | QDir::Hidden);
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        settle();
        QProcess process;
        start(process, apply(kill % 2));
        ASSERT_TRUE(process.waitForStarted());
        std::this_thread::sleep_for(
            std::chrono::microseconds(QRandomGenerator::global()->bounded(runUs)));
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        ASSERT_TRUE(process.waitForFinished());
        // As the next run's start does: then every profile is one palette's, none torn.
        ini::SetRecoveryFolder(settingsFolder());
        ini::RecoverInterruptedSaves();
        ini::RemoveLeftoverSaveFiles(genarbo.path());
        ini::SetRecoveryFolder({});
        for (int n = 1; n <= 50; ++n) {
            const QByteArray now = readFile(profile(n));
            ASSERT_TRUE(now == versions[0][n - 1] || now == versions[1][n - 1]) << "torn: " << n;
        }
        // Now and then the next run itself recovers and applies its palette whole.
        if (kill % 10 == 9) {
            settle();
            const Finished next = run(apply(0));
            ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
            ASSERT_EQ(QDir(genarbo.path()).entryList(QDir::Files | QDir::Hidden), names);
            for (int n = 1; n <= 50; ++n)
                ASSERT_EQ(readFile(profile(n)), versions[0][n - 1]) << n;
        }
    }
    // After the last kill, a run recovers what it left and applies its palette whole.
    settle();
    const Finished last = run(apply(1));
    EXPECT_EQ(last.exitCode, 0) << last.err.toStdString();
    EXPECT_EQ(QDir(genarbo.path()).entryList(QDir::Files | QDir::Hidden), names);
    for (int n = 1; n <= 50; ++n)
        EXPECT_EQ(readFile(profile(n)), versions[1][n - 1]) << n;
}

} // namespace
