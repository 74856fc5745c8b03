// Restore points against real files: saves into all profiles and their restore, another
// program's change in between, a full disk, processes killed while they restore or write a
// point, the bounds, and files of another user with other names.

#include "RestorePointLoop.h"
#include "SaveChecks.h"

#include "color/ColorScheme.h"
#include "ini/FileSave.h"
#include "ini/RestorePoints.h"
#include "profiles/ProfileColorFile.h"
#include "util/Errors.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <thread>

namespace {

constexpr int kProfiles = 30;

QString name(int i) {
    return QStringLiteral("Profiel%1.ini").arg(i, 2, 10, QLatin1Char('0'));
}

QList<QByteArray> contentsOf(const QStringList& files) {
    QList<QByteArray> contents;
    for (const QString& file : files)
        contents.append(bytesOf(file));
    return contents;
}

// A save of one colour into the files as one command, as "all profiles" saves.
void saveAll(const QString& settings, const QStringList& files, const char* colorText,
             const QDateTime& time) {
    profiles::ProfileColors colors{{}, true};
    colors.texts.fill(qs(colorText));
    ini::RestorePointWriter point(settings, QFileInfo(files.first()).path(), time);
    for (const QString& file : files)
        profiles::WriteProfileColors(file, colors, ini::IfMissing::Refuse, &point);
}

void expectRestored(const ini::RestoreReport& report, const QStringList& restored,
                    const QStringList& changedSince) {
    EXPECT_EQ(report.restored, restored);
    EXPECT_EQ(report.changedSince, changedSince);
    for (const ini::RestoreReport::Failure& failure : report.failed)
        ADD_FAILURE() << failure.message.toStdString();
}

// Genarbo's folder and the settings folder (made the recovery folder) in memory where the
// system has it, else the given ones: a kill leaves the same files on any file system, and
// without a disk's syncs hundreds of saves or restores take seconds rather than a minute.
struct FoldersInMemory {
    FoldersInMemory(const QTemporaryDir& genarboOnDisk, const QTemporaryDir& settingsOnDisk) {
        const bool inMemory = genarboInMemory.isValid() && settingsInMemory.isValid();
        genarbo = inMemory ? genarboInMemory.path() : genarboOnDisk.path();
        settings = inMemory ? settingsInMemory.path() : settingsOnDisk.path();
        ini::SetRecoveryFolder(settings);
    }
    QTemporaryDir genarboInMemory{qs("/dev/shm/tintorel-genarbo-XXXXXX")};
    QTemporaryDir settingsInMemory{qs("/dev/shm/tintorel-settings-XXXXXX")};
    QString genarbo, settings;
};

class RestorePointsTest : public ::testing::Test {
protected:
    // The loop process (restore_point_loop.cpp) with these arguments, started.
    static bool startLoop(QProcess& process, const QStringList& arguments) {
        process.start(qs(TINTOREL_RESTORE_LOOP), arguments);
        return process.waitForStarted(30000);
    }
    // How long it takes to run to its end, in microseconds; 0 where it failed.
    static qint64 wholeRunUs(const QStringList& arguments) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        if (!startLoop(process, arguments) || !process.waitForFinished(30000) ||
            process.exitCode() != 0) {
            ADD_FAILURE() << process.readAllStandardError().toStdString();
            return 0;
        }
        return qMax<qint64>(timer.nsecsElapsed() / 1000, 1);
    }

    void SetUp() override {
        ASSERT_TRUE(genarbo_.isValid() && settings_.isValid());
        ini::SetRecoveryFolder(settings_.path());
    }
    void TearDown() override { ini::SetRecoveryFolder({}); }

    // Profiles of Genarbo's own settings in `folder`, each of its own size and content.
    static QStringList makeProfiles(const QString& folder, int count, qsizetype size = 1500) {
        QStringList files;
        for (int i = 0; i < count; ++i) {
            files.append(QDir(folder).filePath(name(i)));
            put(files.last(),
                profileOf(size + 97 * i) + "[Own]\r\nNumber=" + QByteArray::number(i) + "\r\n");
        }
        return files;
    }
    QString pointsFolder() const { return settings_.filePath(qs("Herstelpunten")); }

    QTemporaryDir genarbo_;
    QTemporaryDir settings_;
};

// Saving and restoring --------------------------------------------------------------------

// Two saves into all profiles, then the first one's point restored: every profile as before
// the first save, but for one that Genarbo wrote in between (before or after the second
// save), which is left as it is and named. A restore run again changes nothing more.
TEST_F(RestorePointsTest, RestoringTheFirstOfTwoSavesPutsBackEveryProfileGenarboLeftAlone) {
    enum class Genarbo { Away, BetweenTheSaves, AfterThem };
    struct Case {
        const char* name;
        Genarbo genarbo;
        bool newerRestoredFirst;
    };
    const Case cases[] = {
        {"nobody else wrote", Genarbo::Away, false},
        {"the newer point restored first", Genarbo::Away, true},
        {"Genarbo wrote one between the saves", Genarbo::BetweenTheSaves, false},
        {"Genarbo wrote one after them", Genarbo::AfterThem, false},
    };
    const QDateTime first = QDateTime::currentDateTime().addSecs(-120);
    const QDateTime second = first.addSecs(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir settings;
        const QStringList files = makeProfiles(genarbo_.path(), kProfiles);
        const QList<QByteArray> original = contentsOf(files);
        const QString changed = files[7];
        const auto genarboWrites = [&] { put(changed, bytesOf(changed) + "[Later]\r\nA=1\r\n"); };
        saveAll(settings.path(), files, "clRed", first);
        const QList<QByteArray> afterFirst = contentsOf(files);
        if (c.genarbo == Genarbo::BetweenTheSaves)
            genarboWrites();
        saveAll(settings.path(), files, "clLime", second);
        if (c.genarbo == Genarbo::AfterThem)
            genarboWrites();
        const QByteArray genarbos = bytesOf(changed);

        const std::vector<ini::RestorePoint> points = ini::ListRestorePoints(settings.path());
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[0].time, second);
        EXPECT_EQ(points[1].time, first);
        for (const ini::RestorePoint& point : points) {
            EXPECT_EQ(point.fileCount, kProfiles);
            EXPECT_EQ(point.genarboFolder, genarbo_.path());
        }
        if (c.newerRestoredFirst) {
            expectRestored(ini::Restore(points[0], genarbo_.path()), files, {});
            EXPECT_EQ(contentsOf(files), afterFirst);
        }
        QStringList restored = files;
        QStringList left;
        if (c.genarbo != Genarbo::Away)
            left.append(restored.takeAt(7));
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "restored" : "restored again");
            expectRestored(ini::Restore(points[1], genarbo_.path()), restored, left);
            for (int i = 0; i < kProfiles; ++i) {
                const bool leftAlone = c.genarbo != Genarbo::Away && i == 7;
                EXPECT_EQ(bytesOf(files[i]), leftAlone ? genarbos : original[i]) << i;
            }
        }
        EXPECT_EQ(entries(genarbo_.path()).size(), kProfiles) << "nothing stray";
        EXPECT_EQ(entries(settings.path()), QStringList{qs("Herstelpunten")});
        EXPECT_EQ(ini::ListRestorePoints(settings.path()).size(), 2u) << "the points stay";
    }
}

// A save command that changes no file (every value already there) makes no point.
TEST_F(RestorePointsTest, ASaveThatChangedNothingLeavesNoPoint) {
    const QStringList files = makeProfiles(genarbo_.path(), 3);
    const QDateTime time = QDateTime::currentDateTime();
    saveAll(settings_.path(), files, "clRed", time.addSecs(-60));
    saveAll(settings_.path(), files, "clRed", time);
    const std::vector<ini::RestorePoint> points = ini::ListRestorePoints(settings_.path());
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].time, time.addSecs(-60));
    EXPECT_EQ(entries(pointsFolder()).size(), 1);
}

// A full disk ----------------------------------------------------------------------------

// On a small file system filled up, a restore is not begun: every profile stays as it is,
// and the message says why. Where there is room for some files but not for all, the
// same: nothing is restored rather than a part.
TEST_F(RestorePointsTest, ARestoreOntoAFullDiskChangesNothingAndSaysSo) {
    const QString mountPoint = genarbo_.filePath(qs("small"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const SmallFileSystem disk(mountPoint);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    constexpr qint64 kPage = 4096;
    struct Case {
        const char* name;
        qsizetype oldSize; // of each of three profiles; what the save wrote takes one page
        qint64 leaveFree;
        qint64 neededKb;
    };
    const Case cases[] = {
        // Colours saved: each profile as large before as after.
        {"full", 0, 0, 4},
        // Two pages each before the save: a restore needs one page more for each, and two
        // beside the old content while one is written; three pages free see the first two
        // restored, not the third.
        {"room for two of three", 6000, 3 * kPage, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir settings;
        QStringList files;
        if (c.oldSize == 0) {
            files = makeProfiles(mountPoint, 3, 462);
            saveAll(settings.path(), files, "clRed", QDateTime::currentDateTime());
        } else {
            ini::RestorePointWriter point(settings.path(), mountPoint);
            for (int i = 0; i < 3; ++i) {
                files.append(mountPoint + u'/' + name(i));
                put(files.last(), writtenContent(i));
                point.add(files.last(), {ini::ByteSpans(oldContent(c.oldSize, i)),
                                         ini::ByteSpans(writtenContent(i))});
            }
        }
        const QList<QByteArray> before = contentsOf(files);
        disk.fill(c.leaveFree);
        const QStringList names = entries(mountPoint);
        try {
            ini::Restore(ini::ListRestorePoints(settings.path()).at(0), mountPoint);
            ADD_FAILURE() << "restored";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.message(),
                      EIniFileException::noRoomToRestore(mountPoint, c.neededKb, c.leaveFree / 1024)
                          .message());
        }
        EXPECT_EQ(contentsOf(files), before);
        EXPECT_EQ(entries(mountPoint), names);
        EXPECT_EQ(entries(settings.path()), QStringList{qs("Herstelpunten")});
        for (const QString& entry : entries(mountPoint))
            QFile::remove(mountPoint + u'/' + entry);
    }
}

// Crashes --------------------------------------------------------------------------------

// Kills a process that restores 30 profiles (half of them with a second name, so written in
// place) at random moments; after each kill and the recovery of the next start every
// profile is whole, old or new, and nothing is left beside them or in the settings folder.
// A restore run to its end afterwards finishes the work.
TEST_F(RestorePointsTest, ProfilesSurviveKillsAtRandomMomentsWhileTheyAreRestored) {
    constexpr int kKills = 300;
    const FoldersInMemory folders(genarbo_, settings_);
    const QString &genarbo = folders.genarbo, &settings = folders.settings;
    const QStringList files = makeProfiles(genarbo, kProfiles);
    for (int i = 0; i < kProfiles; i += 2) {
        ASSERT_EQ(
            link(qPrintable(files[i]), qPrintable(QDir(genarbo).filePath(qs("Link%1.ini").arg(i)))),
            0);
    }
    const QList<QByteArray> original = contentsOf(files);
    saveAll(settings, files, "clRed", QDateTime::currentDateTime());
    const QList<QByteArray> saved = contentsOf(files);
    const QStringList names = entries(genarbo);
    const auto putSaved = [&] {
        for (int i = 0; i < kProfiles; ++i)
            put(files[i], saved[i]);
    };
    const auto startRestore = [&](QProcess& restorer) {
        restorer.start(qs(TINTOREL_RESTORE_LOOP), {settings, qs("restore")});
        return restorer.waitForReadyRead(30000);
    };
    // How long a whole restore takes: the kills fall within it.
    QElapsedTimer timer;
    {
        QProcess restorer;
        ASSERT_TRUE(startRestore(restorer));
        timer.start();
        ASSERT_TRUE(restorer.waitForFinished(30000));
        ASSERT_EQ(restorer.exitCode(), 0) << restorer.readAllStandardError().toStdString();
    }
    const qint64 restoreUs = qMax<qint64>(timer.nsecsElapsed() / 1000, 1000);
    ASSERT_EQ(contentsOf(files), original);
    int filesRestored = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        putSaved();
        QProcess restorer;
        ASSERT_TRUE(startRestore(restorer)) << restorer.readAllStandardError().toStdString();
        std::this_thread::sleep_for(
            std::chrono::microseconds(QRandomGenerator::global()->bounded(restoreUs)));
        ::kill(static_cast<pid_t>(restorer.processId()), SIGKILL);
        ASSERT_TRUE(restorer.waitForFinished(30000));
        // As the next start does.
        ini::RecoverInterruptedSaves();
        ini::RemoveLeftoverSaveFiles(genarbo);
        for (int i = 0; i < kProfiles; ++i) {
            const QByteArray now = bytesOf(files[i]);
            ASSERT_TRUE(now == original[i] || now == saved[i])
                << "kill " << kill << ": a torn profile " << i << ":\n"
                << now.toStdString();
            filesRestored += now == original[i];
        }
        ASSERT_EQ(entries(genarbo), names) << "kill " << kill;
        ASSERT_EQ(entries(settings), QStringList{qs("Herstelpunten")}) << "kill " << kill;
        ASSERT_EQ(entries(settings + qs("/Herstelpunten")).size(), 1) << "kill " << kill;
    }
    std::cout << kKills << " kills in " << restoreUs / 1000 << " ms restores survived; "
              << filesRestored << " of " << kKills * kProfiles << " files were restored\n";
    QProcess restorer;
    ASSERT_TRUE(startRestore(restorer));
    ASSERT_TRUE(restorer.waitForFinished(30000));
    EXPECT_EQ(restorer.exitCode(), 0) << restorer.readAllStandardError().toStdString();
    EXPECT_EQ(contentsOf(files), original);
}

// Kills a process that saves a colour into 30 profiles (half of them written in place) as
// one command at random moments; after each kill and the recovery of the next start every
// profile is whole, old or new, and every profile that is new comes back from the point.
TEST_F(RestorePointsTest, EveryProfileAKilledSaveChangedIsInItsPoint) {
    constexpr int kKills = 100;
    const FoldersInMemory folders(genarbo_, settings_);
    const QString &genarbo = folders.genarbo, &settings = folders.settings;
    QStringList files;
    for (int i = 0; i < kProfiles; ++i) {
        files.append(QDir(genarbo).filePath(qs("Profiel%1.ini").arg(i, 2, 10, QLatin1Char('0'))));
        put(files.last(), profileOf(1500 + 100 * i));
        if (i % 2 == 0) {
            ASSERT_EQ(link(qPrintable(files[i]),
                           qPrintable(QDir(genarbo).filePath(qs("Link%1.ini").arg(i)))),
                      0);
        }
    }
    const QList<QByteArray> original = contentsOf(files);
    const QString points = settings + qs("/Herstelpunten");
    const QStringList save{settings, qs("save"), genarbo, qs("clRed")};
    const qint64 saveUs = wholeRunUs(save);
    ASSERT_GT(saveUs, 0);
    const QList<QByteArray> saved = contentsOf(files);
    ASSERT_NE(saved, original);
    int changedInAll = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        for (int i = 0; i < kProfiles; ++i)
            put(files[i], original[i]);
        QDir(points).removeRecursively();
        QProcess saver;
        ASSERT_TRUE(startLoop(saver, save));
        std::this_thread::sleep_for(
            std::chrono::microseconds(QRandomGenerator::global()->bounded(saveUs)));
        ::kill(static_cast<pid_t>(saver.processId()), SIGKILL);
        ASSERT_TRUE(saver.waitForFinished(30000));
        ini::RecoverInterruptedSaves(); // as the next start does
        ini::RemoveLeftoverSaveFiles(genarbo);
        int changed = 0;
        for (int i = 0; i < kProfiles; ++i) {
            const QByteArray now = bytesOf(files[i]);
            ASSERT_TRUE(now == original[i] || now == saved[i]) << "a torn profile " << i;
            changed += now == saved[i];
        }
        changedInAll += changed;
        if (changed == 0)
            continue;
        const std::vector<ini::RestorePoint> listed = ini::ListRestorePoints(settings);
        ASSERT_EQ(listed.size(), 1u);
        ini::Restore(listed[0], genarbo);
        ASSERT_EQ(contentsOf(files), original);
    }
    std::cout << kKills << " saves of " << saveUs / 1000 << " ms killed; " << changedInAll
              << " profiles had been changed, each restored from its point\n";
}

// A point cut short at any byte (as a crash leaves it while it is written) counts only the
// records that are whole: listed with those (and as incomplete), and a restore puts back
// exactly those and names the profile whose record was cut, which had not been touched
// yet. One cut short before its first record was whole is not listed at all. A record
// whose bytes changed afterwards: the point is listed as damaged, the records before it
// are restored and the damaged one is named.
TEST_F(RestorePointsTest, APointCutShortOrDamagedRestoresWhatIsWholeAndSaysWhatIsNot) {
    constexpr int kFiles = 3;
    QStringList files;
    QList<qint64> recordEnds; // the point's size after each record
    QString whole;
    {
        ini::RestorePointWriter point(settings_.path(), genarbo_.path());
        for (int i = 0; i < kFiles; ++i) {
            files.append(genarbo_.filePath(name(i)));
            point.add(files.last(), {ini::ByteSpans(oldContent(100 + 50 * i, i)),
                                     ini::ByteSpans(writtenContent(i))});
            whole = ini::ListRestorePoints(settings_.path()).at(0).file;
            recordEnds.append(QFileInfo(whole).size());
        }
    }
    const QByteArray bytes = bytesOf(whole);
    QTemporaryDir cut;
    const QString cutFile = cut.filePath(qs("Herstelpunten/") + QFileInfo(whole).fileName());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(cutFile).path()));
    const auto restoreCut = [&] {
        for (int i = 0; i < kFiles; ++i)
            put(files[i], writtenContent(i));
        return ini::Restore(ini::ListRestorePoints(cut.path()).at(0), genarbo_.path());
    };
    const QString untouched = qs("het bewaren werd afgebroken voordat dit profiel werd gewijzigd");
    for (qint64 length = 0; length <= bytes.size(); ++length) {
        SCOPED_TRACE(length);
        put(cutFile, bytes.left(length));
        const int whole = int(std::count_if(recordEnds.begin(), recordEnds.end(),
                                            [&](qint64 end) { return end <= length; }));
        const std::vector<ini::RestorePoint> points = ini::ListRestorePoints(cut.path());
        ASSERT_EQ(points.size(), whole > 0 ? 1u : 0u);
        if (whole == 0)
            continue;
        ASSERT_EQ(points[0].fileCount, whole);
        const bool cutShort = !recordEnds.contains(length);
        EXPECT_EQ(points[0].cutShort, cutShort);
        EXPECT_FALSE(points[0].damaged);
        // A restore where a record is whole or one byte short of it.
        if (recordEnds.contains(length) || recordEnds.contains(length + 1)) {
            const ini::RestoreReport report = restoreCut();
            EXPECT_EQ(report.restored, files.mid(0, whole));
            ASSERT_EQ(report.failed.size(), cutShort ? 1u : 0u);
            if (cutShort) {
                EXPECT_EQ(report.failed[0].path, files[whole]) << "named by its path";
                EXPECT_EQ(report.failed[0].message, untouched);
            }
            for (int i = 0; i < kFiles; ++i)
                EXPECT_EQ(bytesOf(files[i]),
                          i < whole ? oldContent(100 + 50 * i, i) : writtenContent(i));
        }
    }
    // One bit of the second record's old content flipped.
    QByteArray damaged = bytes;
    damaged[recordEnds[0] + 200] = damaged[recordEnds[0] + 200] ^ 1;
    put(cutFile, damaged);
    const ini::RestorePoint listed = ini::ListRestorePoints(cut.path()).at(0);
    EXPECT_TRUE(listed.damaged);
    EXPECT_EQ(listed.fileCount, 1);
    const ini::RestoreReport report = restoreCut();
    EXPECT_EQ(report.restored, files.mid(0, 1));
    ASSERT_EQ(report.failed.size(), 1u);
    EXPECT_EQ(report.failed[0].path, files[1]);
    EXPECT_EQ(report.failed[0].message, qs("zijn oude inhoud in het herstelpunt is beschadigd"));
    EXPECT_EQ(bytesOf(files[0]), oldContent(100, 0));
    EXPECT_EQ(bytesOf(files[1]), writtenContent(1));
    EXPECT_EQ(bytesOf(files[2]), writtenContent(2));
    // A point whose beginning is damaged (here its time) is listed by the time in its name
    // and restores nothing.
    damaged = bytes;
    damaged[40] = damaged[40] ^ 1;
    put(cutFile, damaged);
    const ini::RestorePoint unreadable = ini::ListRestorePoints(cut.path()).at(0);
    EXPECT_TRUE(unreadable.damaged);
    EXPECT_EQ(unreadable.time.toString(qs("yyyyMMdd-HHmmss")),
              QFileInfo(cutFile).fileName().left(15));
    try {
        restoreCut();
        ADD_FAILURE() << "restored";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.message(), EIniFileException::restorePointUnusable(cutFile).message());
    }
}

// Each point stands alone: a damaged newest point neither hides the older ones nor stops
// their restore.
TEST_F(RestorePointsTest, ADamagedPointNeverBlocksAnother) {
    const QStringList files = makeProfiles(genarbo_.path(), 3);
    const QList<QByteArray> original = contentsOf(files);
    const QDateTime time = QDateTime::currentDateTime();
    saveAll(settings_.path(), files, "clRed", time.addSecs(-60));
    saveAll(settings_.path(), {files[0]}, "clLime", time);
    const std::vector<ini::RestorePoint> before = ini::ListRestorePoints(settings_.path());
    ASSERT_EQ(before.size(), 2u);
    QByteArray newest = bytesOf(before[0].file);
    newest[newest.size() - 100] = newest[newest.size() - 100] ^ 1;
    put(before[0].file, newest);
    const std::vector<ini::RestorePoint> points = ini::ListRestorePoints(settings_.path());
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(points[0].damaged);
    EXPECT_FALSE(points[1].damaged);
    const ini::RestoreReport report = ini::Restore(points[1], genarbo_.path());
    // What the damaged point's save wrote cannot be followed: that profile is left.
    EXPECT_EQ(report.restored, files.mid(1));
    EXPECT_EQ(report.changedSince, files.mid(0, 1));
    EXPECT_TRUE(report.newerPointDamaged);
    EXPECT_EQ(contentsOf(files).mid(1), original.mid(1));
}

// Kills a process while it writes a point of four large files at random moments: the point
// lists exactly the records that were whole before the kill (each said when whole, and one
// more may be whole but not yet said), a restore puts back exactly their old content, and
// what a killed writer left cut short goes when the next point is written.
TEST_F(RestorePointsTest, APointWriterKilledAtRandomMomentsLeavesOnlyWholeRecords) {
    constexpr int kKills = 60;
    constexpr int kFiles = 4;
    constexpr qsizetype kSize = 1 << 20;
    QStringList files;
    for (int i = 0; i < kFiles; ++i)
        files.append(genarbo_.filePath(qs("%1.ini").arg(i)));
    const QStringList point{settings_.path(), qs("point"), genarbo_.path(), QString::number(kFiles),
                            QString::number(kSize)};
    const qint64 writeUs = wholeRunUs(point);
    ASSERT_GT(writeUs, 0);
    int cutShort = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        const std::vector<ini::RestorePoint> before = ini::ListRestorePoints(settings_.path());
        QProcess writer;
        ASSERT_TRUE(startLoop(writer, point));
        std::this_thread::sleep_for(
            std::chrono::microseconds(QRandomGenerator::global()->bounded(writeUs)));
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        ASSERT_TRUE(writer.waitForFinished(30000));
        const int said = int(writer.readAllStandardOutput().count("added"));
        const std::vector<ini::RestorePoint> points = ini::ListRestorePoints(settings_.path());
        const bool listed = !points.empty() && (before.empty() || points[0].file != before[0].file);
        const int whole = listed ? points[0].fileCount : 0;
        ASSERT_GE(whole, said);
        ASSERT_LE(whole, qMin(said + 1, kFiles));
        cutShort += !listed;
        if (!listed)
            continue;
        // A writer that had added a file had cleared what the killed ones left.
        if (said > 0) {
            ASSERT_EQ(entries(pointsFolder()).size(), int(points.size()));
        }
        for (int i = 0; i < kFiles; ++i)
            put(files[i], writtenContent(i));
        const ini::RestoreReport report = ini::Restore(points[0], genarbo_.path());
        EXPECT_EQ(report.restored, files.mid(0, whole));
        EXPECT_TRUE(report.changedSince.isEmpty());
        // A record cut short is named: its file had not been touched yet.
        ASSERT_EQ(report.failed.size(), points[0].cutShort ? 1u : 0u);
        if (points[0].cutShort) {
            EXPECT_EQ(report.failed[0].path, files[whole]);
        }
        for (int i = 0; i < kFiles; ++i) {
            ASSERT_EQ(bytesOf(files[i]), i < whole ? oldContent(kSize, i) : writtenContent(i));
        }
        // The older whole points only make each listing read more.
        for (size_t i = 1; i < points.size(); ++i)
            ASSERT_TRUE(QFile::remove(points[i].file));
    }
    std::cout << kKills << " writers of " << writeUs / 1000 << " ms killed, " << cutShort
              << " before their first record was whole\n";
    // The next point that is written clears what the last kill left.
    QProcess writer;
    ASSERT_TRUE(startLoop(writer, point));
    ASSERT_TRUE(writer.waitForFinished(30000));
    EXPECT_EQ(entries(pointsFolder()).size(), int(ini::ListRestorePoints(settings_.path()).size()));
}

// A point that cannot grow (the file size limit reached) says so; what it holds stays
// whole and it takes the next file again. A point that never held a record is not left.
TEST_F(RestorePointsTest, ARecordThatCannotBeWrittenIsReportedAndLeavesThePointWhole) {
    const auto add = [&](ini::RestorePointWriter& point, int i, qsizetype size) {
        point.add(genarbo_.filePath(name(i)),
                  {ini::ByteSpans(oldContent(size, i)), ini::ByteSpans(writtenContent(i))});
    };
    const auto expectNotKept = [&](ini::RestorePointWriter& point, int i) {
        try {
            add(point, i, 100000);
            ADD_FAILURE() << "kept";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.message(),
                      ENotInRestorePoint(genarbo_.filePath(name(i)), pointsFolder()).message());
        }
    };
    {
        const FileSizeLimit limit(20000);
        ini::RestorePointWriter never(settings_.path(), genarbo_.path());
        expectNotKept(never, 0);
    }
    EXPECT_TRUE(entries(pointsFolder()).isEmpty());
    {
        ini::RestorePointWriter point(settings_.path(), genarbo_.path());
        const FileSizeLimit limit(20000);
        add(point, 0, 1000);
        const QString file = ini::ListRestorePoints(settings_.path()).at(0).file;
        const qint64 size = QFileInfo(file).size();
        expectNotKept(point, 1);
        EXPECT_EQ(QFileInfo(file).size(), size) << "cut back to its whole records";
        add(point, 2, 1000);
    }
    const std::vector<ini::RestorePoint> points = ini::ListRestorePoints(settings_.path());
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].fileCount, 2);
    put(genarbo_.filePath(name(0)), writtenContent(0));
    put(genarbo_.filePath(name(2)), writtenContent(2));
    expectRestored(ini::Restore(points[0], genarbo_.path()),
                   {genarbo_.filePath(name(0)), genarbo_.filePath(name(2))}, {});
}

// The bounds ------------------------------------------------------------------------------

// Of 22 points the newest 20 stay; of points of 20 MB, two (a third goes beyond 50 MB). A
// point larger than the bound alone is refused before it is made, and a record that
// would take a point beyond it is not kept: the older points all stay.
TEST_F(RestorePointsTest, TheBoundsHoldAndAPointThatDoesNotFitIsRefused) {
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    const auto writePoint = [&](const QString& settings, int n, qsizetype size) {
        ini::RestorePointWriter point(settings, genarbo_.path(), start.addSecs(60 * n));
        point.add(genarbo_.filePath(name(0)),
                  {ini::ByteSpans(oldContent(size, n)), ini::ByteSpans(writtenContent(n))});
    };
    const auto timesOf = [&](const QString& settings) {
        QList<qint64> minutes;
        for (const ini::RestorePoint& point : ini::ListRestorePoints(settings))
            minutes.append(start.secsTo(point.time) / 60);
        return minutes;
    };
    for (int n = 0; n < 22; ++n)
        writePoint(settings_.path(), n, 1000);
    QList<qint64> newest20;
    for (int n = 21; n >= 2; --n)
        newest20.append(n);
    EXPECT_EQ(timesOf(settings_.path()), newest20);
    EXPECT_EQ(entries(pointsFolder()).size(), 20);

    QTemporaryDir large;
    for (int n = 0; n < 3; ++n)
        writePoint(large.path(), n, 20 << 20);
    EXPECT_EQ(timesOf(large.path()), (QList<qint64>{2, 1}));
    const ini::RestorePointWriter asked(large.path(), genarbo_.path());
    const ini::PointRoom room = asked.room(60 << 20);
    EXPECT_EQ(room.verdict, ini::PointRoom::TooLarge);
    EXPECT_EQ(room.available, ini::kMaxRestorePointBytes);
    EXPECT_EQ(asked.room(1 << 20).verdict, ini::PointRoom::Fits);
    EXPECT_THROW(writePoint(large.path(), 3, 60 << 20), ENotInRestorePoint);
    EXPECT_EQ(timesOf(large.path()), (QList<qint64>{2, 1})) << "the older points stay";
    EXPECT_EQ(entries(large.filePath(qs("Herstelpunten"))).size(), 2);
}

// Pruning removes only points of ours (their names and beginning) in a folder of ours: a
// file of the user's own with the same ending stays, and points kept behind a link to
// another folder are neither written nor pruned.
TEST_F(RestorePointsTest, PruningTouchesOnlyThePointsItMadeInItsOwnFolder) {
    ASSERT_TRUE(QDir().mkpath(pointsFolder()));
    const QString usersOwn = pointsFolder() + qs("/keep.herstelpunt");
    const QString likeOurs = pointsFolder() + qs("/20200101-000000-abcdefgh.herstelpunt");
    put(usersOwn, "the user's own file");
    put(likeOurs, "not a point, though named like one");
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    for (int n = 0; n < 25; ++n) {
        ini::RestorePointWriter point(settings_.path(), genarbo_.path(), start.addSecs(60 * n));
        point.add(genarbo_.filePath(name(0)),
                  {ini::ByteSpans(oldContent(100, n)), ini::ByteSpans(writtenContent(n))});
    }
    EXPECT_EQ(bytesOf(usersOwn), "the user's own file");
    EXPECT_EQ(bytesOf(likeOurs), "not a point, though named like one");
    EXPECT_EQ(ini::ListRestorePoints(settings_.path()).size(), size_t(ini::kMaxRestorePoints));

    QTemporaryDir elsewhere;
    QTemporaryDir linked;
    put(elsewhere.filePath(qs("keep.herstelpunt")), "kept");
    ASSERT_TRUE(QFile::link(elsewhere.path(), linked.filePath(qs("Herstelpunten"))));
    ini::RestorePointWriter point(linked.path(), genarbo_.path());
    EXPECT_THROW(point.add(genarbo_.filePath(name(0)),
                           {ini::ByteSpans(oldContent(100, 0)), ini::ByteSpans(writtenContent(0))}),
                 ENotInRestorePoint);
    EXPECT_EQ(entries(elsewhere.path()), QStringList{qs("keep.herstelpunt")});
}

// A point edited by hand (its sums are no secret) may name any file: a restore writes only
// profiles straight in the point's Genarbo folder, not through a link out of it, never the
// program file; every other record is refused by name. A point of
// another folder is not restored into this one.
TEST_F(RestorePointsTest, ARestoreWritesOnlyProfilesOfThePointsOwnFolder) {
    QTemporaryDir home;
    const QString outside = home.filePath(qs(".bashrc"));
    ASSERT_TRUE(QDir().mkpath(genarbo_.filePath(qs("sub"))));
    ASSERT_TRUE(QFile::link(outside, genarbo_.filePath(qs("Link.ini"))));
    const QString folder = genarbo_.path();
    const QStringList refused{
        outside, genarbo_.filePath(qs("Genarbo.iniprogram")), genarbo_.filePath(qs("sub/Diep.ini")),
        genarbo_.filePath(qs("Link.ini")), genarbo_.filePath(qs("Notities.txt"))};
    const QString profile = genarbo_.filePath(qs("Familie.ini"));
    {
        ini::RestorePointWriter point(settings_.path(), folder);
        const QStringList recorded = refused + QStringList{profile};
        for (const QString& path : recorded) {
            if (!QFileInfo(path).isSymLink())
                put(path, "what the save wrote");
            point.add(path, {ini::ByteSpans(QByteArray("old content")),
                             ini::ByteSpans(QByteArray("what the save wrote"))});
        }
    }
    const std::vector<ini::RestorePoint> points = ini::ListRestorePoints(settings_.path());
    ASSERT_EQ(points.size(), 1u);
    QTemporaryDir otherFolder;
    EXPECT_THROW(ini::Restore(points[0], otherFolder.path()), EIniFileException);
    const ini::RestoreReport report = ini::Restore(points[0], folder);
    EXPECT_EQ(report.restored, QStringList{profile});
    EXPECT_EQ(bytesOf(profile), "old content");
    QStringList named;
    for (const ini::RestoreReport::Failure& failure : report.failed) {
        named.append(failure.path);
        EXPECT_EQ(failure.message, qs("geen profiel van ") + folder);
    }
    EXPECT_EQ(named, refused);
    for (const QString& path : refused)
        EXPECT_EQ(bytesOf(path), "what the save wrote") << path.toStdString();
}

// The file's identity ----------------------------------------------------------------------

// Profiles of another user (daemon) in the group users, one with a second name, saved and
// restored by root (who gives new files back to their owner) and by a member of users (who
// cannot, and so writes them in place): owner, group, permissions and both names stay.
TEST_F(RestorePointsTest, ARestoreKeepsOwnerGroupPermissionsAndOtherNames) {
    if (geteuid() != 0)
        GTEST_SKIP() << "giving files to other users needs root";
    ASSERT_EQ(chown(qPrintable(genarbo_.path()), 0, kUsers), 0);
    ASSERT_EQ(chmod(qPrintable(genarbo_.path()), 0775), 0);
    ASSERT_EQ(chmod(qPrintable(settings_.path()), 0777), 0);
    for (const bool asMemberOfUsers : {false, true}) {
        SCOPED_TRACE(asMemberOfUsers ? "by a member of users" : "by root");
        const QStringList files = makeProfiles(genarbo_.path(), 3);
        const QString otherName = genarbo_.filePath(qs("Andere naam.ini"));
        ASSERT_EQ(link(qPrintable(files[1]), qPrintable(otherName)), 0);
        for (const QString& file : files) {
            ASSERT_EQ(chown(qPrintable(file), kDaemon, kUsers), 0);
            ASSERT_EQ(chmod(qPrintable(file), 0664), 0);
        }
        const QList<QByteArray> original = contentsOf(files);
        const auto run = [&](const QStringList& args) {
            QProcess helper;
            if (asMemberOfUsers)
                runAsMemberOfUsers(helper);
            helper.start(qs(TINTOREL_RESTORE_LOOP), QStringList{settings_.path()} + args);
            EXPECT_TRUE(helper.waitForFinished(30000));
            EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();
        };
        run({qs("save"), genarbo_.path(), qs("clRed")});
        ASSERT_NE(contentsOf(files), original);
        std::vector<Owner> before;
        for (const QString& file : files)
            before.push_back(ownerOf(file));
        run({qs("restore")});
        EXPECT_EQ(contentsOf(files), original);
        EXPECT_EQ(bytesOf(otherName), original[1]);
        for (int i = 0; i < 3; ++i) {
            const Owner after = ownerOf(files[i]);
            EXPECT_EQ(after.uid, kDaemon);
            EXPECT_EQ(after.gid, kUsers);
            EXPECT_EQ(after.mode, 0664u);
            if (asMemberOfUsers || i == 1) {
                EXPECT_EQ(after.inode, before[size_t(i)].inode) << i << " written in place";
            }
        }
        EXPECT_EQ(ownerOf(otherName).inode, ownerOf(files[1]).inode);
        EXPECT_EQ(entries(genarbo_.path()).size(), 4);
        for (const QString& file : entries(genarbo_.path()))
            QFile::remove(genarbo_.filePath(file));
        QDir(pointsFolder()).removeRecursively();
    }
}

} // namespace
