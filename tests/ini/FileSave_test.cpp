// Saving against the real system: a file size limit, a full file system, a FAT file system,
// other owners and names of a file, files that are no regular files, and a process killed
// while it saves.

#include "SaveChecks.h"

#include "ini/FileSave.h"
#include "ini/IniFile.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <iostream>
#include <thread>

using ini::IniFile;

namespace {

// A longer colour value, so that the new content needs more room than the old.
void writeLonger(IniFile& ini) {
    ini.writeString(qs("PreferencesScreen"), qs("ColorFrame"), qs("16777215 ") + QString(40, u'9'));
}

class FileSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid() && recovery_.isValid());
        ini::SetRecoveryFolder(recovery_.path());
    }
    void TearDown() override { ini::SetRecoveryFolder({}); }

    QString path(const char* name = "Standaard.ini") const { return dir_.filePath(qs(name)); }

    QTemporaryDir dir_;
    QTemporaryDir recovery_;
};

// A file system without owners, modes or attributes ------------------------------------

// A FAT file system (a USB stick), mounted through FUSE where the tools are there: a save
// that cannot keep a mode the file system does not have goes on, and writes exactly the
// content, as often as it is asked; the profile is still the only file there.
TEST_F(FileSaveTest, AProfileOnAFatFileSystemIsSaved) {
    if (QStandardPaths::findExecutable(qs("mkfs.vfat"), {qs("/sbin"), qs("/usr/sbin")}).isEmpty() ||
        QStandardPaths::findExecutable(qs("fusefat")).isEmpty() || !QFile::exists(qs("/dev/fuse")))
        GTEST_SKIP() << "no mkfs.vfat, fusefat or /dev/fuse here";
    QTemporaryDir images;
    const QString image = images.filePath(qs("stick.img"));
    const QString stick = images.filePath(qs("stick"));
    ASSERT_TRUE(QDir().mkpath(stick));
    {
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(4 << 20));
    }
    ASSERT_EQ(QProcess::execute(qs("/sbin/mkfs.vfat"), {image}), 0);
    if (QProcess::execute(qs("fusefat"), {qs("-o"), qs("rw+"), image, stick}) != 0)
        GTEST_SKIP() << "fusefat cannot mount here";
    const auto unmount = qScopeGuard([&] {
        QProcess::execute(qs("fusermount"), {qs("-u"), stick});
    });
    const QString profile = stick + qs("/Familie.ini");
    put(profile, "[Genarbo]\r\nVersion=7.3\r\n[PreferencesScreen]\r\nColorFrame=1\r\n");
    for (const char* value : {"255", "16777215", "0"}) {
        IniFile ini(profile);
        ini.writeString(qs("PreferencesScreen"), qs("ColorFrame"), qs(value));
        ini.updateFile();
        EXPECT_EQ(bytesOf(profile), "[Genarbo]\r\nVersion=7.3\r\n[PreferencesScreen]\r\n"
                                    "ColorFrame=" +
                                        QByteArray(value) + "\r\n");
    }
    EXPECT_EQ(entries(stick), QStringList{qs("Familie.ini")});
}

// A full disk --------------------------------------------------------------------------

// Sizes below and above Qt's file buffer (16 KiB), replaced by rename and written in
// place (a file with a second name is kept where it stands).
TEST_F(FileSaveTest, ASaveBeyondTheFileSizeLimitFailsAndLeavesTheFileWhole) {
    for (const qsizetype size : {462, 5042, 20000, 100000}) {
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE(std::to_string(size) + (inPlace ? " in place" : " replaced"));
            const QByteArray original = profileOf(size);
            const QString file = path();
            put(file, original);
            if (inPlace) {
                ASSERT_EQ(link(qPrintable(file), qPrintable(path("other name.ini"))), 0);
            }
            IniFile ini(file);
            writeLonger(ini);
            {
                const FileSizeLimit limit(ini.content().size() - 1);
                expectUnableToWrite(ini, file);
            }
            EXPECT_EQ(bytesOf(file), original);
            EXPECT_EQ(entries(dir_.path()).size(), inPlace ? 2 : 1)
                << entries(dir_.path()).join(u' ').toStdString();
            EXPECT_TRUE(entries(recovery_.path()).isEmpty());
            QFile::remove(path("other name.ini"));
        }
    }
}

TEST_F(FileSaveTest, ASaveOntoAFullFileSystemFailsAndLeavesTheFileWhole) {
    const QString mountPoint = dir_.filePath(qs("small"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const SmallFileSystem disk(mountPoint);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs needs root";
    struct Case {
        const char* name;
        qsizetype size;
        bool inPlace;
    };
    // In place, the new content must need a page more than the old one has.
    for (const Case& c : {Case{"replaced", 462, false}, Case{"in place", 4000, true}}) {
        SCOPED_TRACE(c.name);
        const QString file = mountPoint + qs("/Standaard.ini");
        const QByteArray original = profileOf(c.size);
        put(file, original);
        if (c.inPlace) {
            ASSERT_EQ(link(qPrintable(file), qPrintable(mountPoint + qs("/link.ini"))), 0);
        }
        IniFile ini(file);
        writeLonger(ini);
        ini.writeString(qs("More"), qs("Room"), QString(300, u'x'));
        disk.fill();
        expectUnableToWrite(ini, file);
        EXPECT_EQ(bytesOf(file), original);
        QStringList expected = {qs("filler"), qs("Standaard.ini")};
        if (c.inPlace)
            expected.insert(1, qs("link.ini"));
        EXPECT_EQ(entries(mountPoint), expected);
        EXPECT_TRUE(entries(recovery_.path()).isEmpty());
        for (const QString& name : entries(mountPoint))
            QFile::remove(mountPoint + u'/' + name);
    }
}

// The file's identity -------------------------------------------------------------------

TEST_F(FileSaveTest, AFileWithOtherNamesIsWrittenWhereItStands) {
    const QString file = path();
    put(file, "[S]\r\nK=1\r\n");
    ASSERT_EQ(link(qPrintable(file), qPrintable(path("copy.ini"))), 0);
    const qint64 inode = ini::FileStamp::of(file).inode;
    IniFile ini(file);
    ini.writeString(qs("S"), qs("K"), qs("a longer value"));
    ini.updateFile();
    EXPECT_EQ(bytesOf(path("copy.ini")), "[S]\r\nK=a longer value\r\n");
    EXPECT_EQ(ini::FileStamp::of(file).inode, inode);
    EXPECT_EQ(entries(dir_.path()), (QStringList{qs("copy.ini"), qs("Standaard.ini")}));
    EXPECT_TRUE(entries(recovery_.path()).isEmpty());
}

// A profile of another user (daemon) in the group users, saved by the test's user as
// root (who can give the new file back to its owner) and by a member of users who
// cannot (the file is then written in place).
TEST_F(FileSaveTest, AFileKeepsItsOwnerGroupAndPermissions) {
    if (geteuid() != 0)
        GTEST_SKIP() << "giving files to other users needs root";
    ASSERT_EQ(chown(qPrintable(dir_.path()), 0, kUsers), 0);
    ASSERT_EQ(chmod(qPrintable(dir_.path()), 0775), 0);
    ASSERT_EQ(chmod(qPrintable(recovery_.path()), 0777), 0);
    struct Case {
        const char* name;
        bool asMemberOfUsers;
    };
    for (const Case& c : {Case{"saved by root", false}, Case{"saved by a member of users", true}}) {
        SCOPED_TRACE(c.name);
        const QString file = path();
        put(file, "[PreferencesScreen]\r\nColorFrame=1\r\n");
        ASSERT_EQ(chown(qPrintable(file), kDaemon, kUsers), 0);
        ASSERT_EQ(chmod(qPrintable(file), 0664), 0);
        const Owner before = ownerOf(file);
        QProcess saver;
        if (c.asMemberOfUsers)
            runAsMemberOfUsers(saver);
        saver.start(qs(TINTOREL_SAVE_LOOP), {recovery_.path(), file, qs("A")});
        ASSERT_TRUE(saver.waitForFinished(30000));
        EXPECT_EQ(saver.exitCode(), 0) << saver.readAllStandardError().toStdString();
        const Owner after = ownerOf(file);
        EXPECT_EQ(after.uid, kDaemon);
        EXPECT_EQ(after.gid, kUsers);
        EXPECT_EQ(after.mode, 0664u);
        if (c.asMemberOfUsers) {
            EXPECT_EQ(after.inode, before.inode) << "written in place";
        }
        EXPECT_TRUE(
            bytesOf(file).startsWith("[PreferencesScreen]\r\nColorFrame=1\r\nColorStandard=0\r\n"));
        EXPECT_EQ(entries(dir_.path()), QStringList{qs("Standaard.ini")});
        QFile::remove(file);
    }
}

// Only regular files ---------------------------------------------------------------------

TEST_F(FileSaveTest, WhatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo(qPrintable(path("fifo.ini")), 0644), 0);
    ASSERT_TRUE(QFile::link(qs("/dev/zero"), path("zero.ini")));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(qs("folder.ini")));
    {
        QFile huge(path("huge.ini"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(ini::kMaxFileSize + 1)); // sparse: takes no room
    }
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"fifo.ini", "Kan %1 niet lezen: het is geen gewoon bestand"},
        {"zero.ini", "Kan %1 niet lezen: het is geen gewoon bestand"},
        {"folder.ini", "Kan %1 niet lezen: het is geen gewoon bestand"},
        {"huge.ini", "Kan %1 niet lezen: het is groter dan 256 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            IniFile ini(path(c.name));
            ADD_FAILURE() << "read";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.message(), qs(c.message).arg(path(c.name)));
        }
    }
}

// Crashes -------------------------------------------------------------------------------

TEST_F(FileSaveTest, ASaveCleansUpWhatAKilledSaveOfTheSameFileLeftBehind) {
    const QString file = path();
    put(file, "[S]\r\nK=1\r\n");
    put(path(".Standaard.ini.tintorel-abcdefgh"), "[S]\r\nK=");
    put(path(".Standaard.ini.tintorel-runnings"), "[S]\r\nK=3");
    put(path(".Other.ini.tintorel-abcdefgh"), "[S]\r\n");
    // A save still running holds its file.
    QFile running(path(".Standaard.ini.tintorel-runnings"));
    ASSERT_TRUE(running.open(QIODevice::ReadOnly));
    ASSERT_EQ(flock(running.handle(), LOCK_EX), 0);
    IniFile ini(file);
    ini.writeString(qs("S"), qs("K"), qs("2"));
    ini.updateFile();
    EXPECT_EQ(bytesOf(file), "[S]\r\nK=2\r\n");
    EXPECT_EQ(entries(dir_.path()),
              (QStringList{qs(".Other.ini.tintorel-abcdefgh"),
                           qs(".Standaard.ini.tintorel-runnings"), qs("Standaard.ini")}));
}

// Saves into many profiles of one folder look for such leftovers once: each profile's own
// are still gone when it is saved, those of a profile not saved stay.
TEST_F(FileSaveTest, SavesIntoManyFilesCleanUpWhatKilledSavesOfEachLeftBehind) {
    const char* saved[] = {"Standaard.ini", "Familie.ini", "Reserve.ini"};
    for (const char* name : saved) {
        put(path(name), "[S]\r\nK=1\r\n");
        put(dir_.filePath(qs(".%1.tintorel-abcdefgh").arg(qs(name))), "[S]\r\nK=");
    }
    put(path(".Other.ini.tintorel-abcdefgh"), "[S]\r\n");
    {
        const ini::FolderSyncs syncs;
        for (const char* name : saved) {
            IniFile ini(path(name));
            ini.writeString(qs("S"), qs("K"), qs("2"));
            ini.updateFile();
            EXPECT_EQ(bytesOf(path(name)), "[S]\r\nK=2\r\n") << name;
        }
    }
    EXPECT_EQ(entries(dir_.path()),
              (QStringList{qs(".Other.ini.tintorel-abcdefgh"), qs("Familie.ini"), qs("Reserve.ini"),
                           qs("Standaard.ini")}));
}

QStringList saveFilesIn(const QString& folder) {
    return QDir(folder).entryList({qs(".*.tintorel-*")}, QDir::Files | QDir::Hidden);
}

// Kills a process that saves a profile over and over at random moments; after each kill
// (and, as at the next start, the recovery) the profile holds the whole old or the whole
// new twelve values and every other byte as it was, and no save files pile up.
TEST_F(FileSaveTest, AProfileSurvivesKillsAtRandomMomentsWhileItIsSaved) {
    constexpr int kKills = 300;
    const QByteArray original = profileOf(3000);
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "replaced");
        const QString file = path();
        put(file, original);
        if (inPlace) {
            ASSERT_EQ(link(qPrintable(file), qPrintable(path("link.ini"))), 0);
        }
        // The contents a whole save of either set leaves, made by saving into a copy.
        QList<QByteArray> whole = {original};
        for (const char* set : {"A", "B"}) {
            const QString copy = recovery_.filePath(qs("copy.ini"));
            put(copy, original);
            QProcess once;
            once.start(qs(TINTOREL_SAVE_LOOP), {recovery_.path(), copy, qs(set)});
            ASSERT_TRUE(once.waitForFinished(30000));
            ASSERT_EQ(once.exitCode(), 0);
            whole.append(bytesOf(copy));
            QFile::remove(copy);
        }
        int landed = 0;
        for (int kill = 0; kill < kKills; ++kill) {
            QProcess saver;
            saver.start(qs(TINTOREL_SAVE_LOOP), {recovery_.path(), file, qs("loop")});
            ASSERT_TRUE(saver.waitForReadyRead(30000))
                << saver.readAllStandardError().toStdString();
            std::this_thread::sleep_for(
                std::chrono::microseconds(QRandomGenerator::global()->bounded(20000)));
            ::kill(static_cast<pid_t>(saver.processId()), SIGKILL);
            ASSERT_TRUE(saver.waitForFinished(30000));
            ASSERT_EQ(saver.exitStatus(), QProcess::CrashExit) << "saver stopped by itself";
            ini::RecoverInterruptedSaves(); // as the next start does
            const QByteArray now = bytesOf(file);
            ASSERT_TRUE(whole.contains(now)) << "kill " << kill << ": a torn profile:\n"
                                             << now.toStdString();
            landed += now != original;
            ASSERT_LE(saveFilesIn(dir_.path()).size(), 1) << "kill " << kill;
            ASSERT_TRUE(QDir(recovery_.path()).entryList({qs("*.journal")}, QDir::Files).isEmpty());
        }
        std::cout << (inPlace ? "in place: " : "replaced: ") << kKills << " kills survived, "
                  << landed << " of them after a whole save\n";
        QFile::remove(path("link.ini"));
    }
}

// A save in place that dies half-way leaves a torn file; the next start puts the old
// content back, unless another program has written the file since: then the file stays
// as that program left it and the old content is kept for the user.
TEST_F(FileSaveTest, AnInterruptedSaveInPlaceIsUndoneAtTheNextStart) {
    const QByteArray original = profileOf(3000);
    const QByteArray theirs = original + "[Genarbo]\r\nSavedLater=1\r\n";
    for (const bool changedSince : {false, true}) {
        SCOPED_TRACE(changedSince ? "changed since" : "as the save left it");
        const QString file = path();
        put(file, original);
        ASSERT_EQ(link(qPrintable(file), qPrintable(path("link.ini"))), 0);
        QProcess saver;
        saver.start(qs(TINTOREL_SAVE_LOOP), {recovery_.path(), file, qs("midway")});
        ASSERT_TRUE(saver.waitForFinished(30000));
        ASSERT_EQ(saver.exitCode(), 3) << saver.readAllStandardError().toStdString();
        ASSERT_NE(bytesOf(file), original) << "the save did not start";
        if (changedSince)
            put(file, theirs);
        const std::vector<ini::InterruptedSave> found = ini::RecoverInterruptedSaves();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].path, QFileInfo(file).absoluteFilePath());
        EXPECT_EQ(found[0].kind, changedSince ? ini::InterruptedSave::Kind::ChangedSince
                                              : ini::InterruptedSave::Kind::Restored);
        EXPECT_EQ(bytesOf(file), changedSince ? theirs : original);
        if (changedSince) {
            EXPECT_EQ(bytesOf(found[0].copy), original);
            EXPECT_EQ(QFileInfo(found[0].copy).path(), recovery_.path());
            QFile::remove(found[0].copy);
        }
        EXPECT_TRUE(entries(recovery_.path()).isEmpty());
        EXPECT_TRUE(ini::RecoverInterruptedSaves().empty()) << "recovered once only";
        QFile::remove(path("link.ini"));
    }
}

// A profile larger than half the read limit: its journal holds more than the limit, and is
// still read and used when a save in place was killed half-way.
TEST_F(FileSaveTest, AnInterruptedSaveInPlaceOfA200MegabyteProfileIsUndone) {
    const QString file = path();
    const QByteArray head = "[PreferencesScreen]\r\nColorFrame=1\r\n[Filler]\r\n";
    {
        QFile profile(file);
        ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
        profile.write(head);
        ASSERT_TRUE(profile.resize(qint64(200) << 20)); // sparse: the rest reads as zeros
    }
    ASSERT_EQ(link(qPrintable(file), qPrintable(path("link.ini"))), 0);
    QProcess saver;
    saver.start(qs(TINTOREL_SAVE_LOOP), {recovery_.path(), file, qs("midway")});
    ASSERT_TRUE(saver.waitForFinished(120000));
    ASSERT_EQ(saver.exitCode(), 3) << saver.readAllStandardError().toStdString();
    ASSERT_FALSE(bytesOf(file).startsWith(head)) << "the save did not start";
    const std::vector<ini::InterruptedSave> found = ini::RecoverInterruptedSaves();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, ini::InterruptedSave::Kind::Restored);
    const QByteArray now = bytesOf(file);
    EXPECT_EQ(now.size(), qint64(200) << 20);
    EXPECT_TRUE(now.startsWith(head));
    EXPECT_EQ(now.indexOf(QByteArrayView("\r\n"), head.size()), -1) << "only zeros after the head";
    EXPECT_TRUE(entries(recovery_.path()).isEmpty());
}

// What is no journal of a whole or cut-short save may be all that is left of a file's old
// content: it is kept where it is and named, never removed.
TEST_F(FileSaveTest, AJournalThatCannotBeReadIsKeptAndNamed) {
    struct Case {
        const char* name;
        QByteArray content;
        qint64 sparseSize;
    };
    const Case cases[] = {
        {"foreign content", "not a journal of ours\n", 0},
        {"sizes that do not fit", "TINTOREL-HERSTEL 1\n5 3 3\n/x/y.iniabcdefghijklmnop", 0},
        {"larger than any journal", "TINTOREL-HERSTEL 1\n", (qint64(513) << 20) + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString journal = recovery_.filePath(qs("herstel-abcdefgh.journal"));
        put(journal, c.content);
        if (c.sparseSize) {
            ASSERT_EQ(truncate(qPrintable(journal), c.sparseSize), 0);
        }
        const std::vector<ini::InterruptedSave> found = ini::RecoverInterruptedSaves();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].kind, ini::InterruptedSave::Kind::Unreadable);
        EXPECT_EQ(found[0].copy, journal);
        EXPECT_TRUE(QFileInfo::exists(journal));
        QFile::remove(journal);
    }
    // Cut short while it was written: the save never touched its file.
    put(recovery_.filePath(qs("herstel-cutshort.journal")), "TINTOREL-HERSTEL 1\n40 10");
    EXPECT_TRUE(ini::RecoverInterruptedSaves().empty());
    EXPECT_TRUE(entries(recovery_.path()).isEmpty());
}

// An ACL entry that lets another user write the profile, and an attribute of the user's
// own, stay on the file after a save.
TEST_F(FileSaveTest, AclsAndExtendedAttributesGoWithTheFile) {
    const QString file = path();
    put(file, "[PreferencesScreen]\r\nColorFrame=1\r\n");
    if (setxattr(qPrintable(file), "user.genarbo", "familie", 7, 0) != 0)
        GTEST_SKIP() << "this file system keeps no extended attributes";
    ASSERT_EQ(QProcess::execute(qs("setfacl"), {qs("-m"), qs("u:daemon:rw"), file}), 0);
    const auto attribute = [&](const char* name) {
        QByteArray value(256, '\0');
        const ssize_t size = getxattr(qPrintable(file), name, value.data(), value.size());
        return size < 0 ? QByteArray("<none>") : value.left(size);
    };
    const QByteArray acl = attribute("system.posix_acl_access");
    const qint64 inode = ini::FileStamp::of(file).inode;
    IniFile ini(file);
    ini.writeString(qs("PreferencesScreen"), qs("ColorFrame"), qs("255"));
    ini.updateFile();
    EXPECT_EQ(bytesOf(file), "[PreferencesScreen]\r\nColorFrame=255\r\n");
    EXPECT_NE(ini::FileStamp::of(file).inode, inode) << "replaced, not written in place";
    EXPECT_EQ(attribute("user.genarbo"), "familie");
    EXPECT_EQ(attribute("system.posix_acl_access"), acl);
    EXPECT_EQ(ownerOf(file).mode, 0664u) << "the ACL's mask as the group's bits";
}

// A file that must exist and is gone (deleted, a dangling link, its folder gone or no
// longer mounted) is reported by name, and nothing is made in its place.
TEST_F(FileSaveTest, AFileThatIsGoneIsReportedAndNotMadeAgain) {
    const QString mountPoint = dir_.filePath(qs("mounted"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    struct Case {
        const char* name;
        QString file;
        std::function<void()> makeItGo;
    };
    const Case cases[] = {
        {"deleted", path("Familie.ini"), [&] { QFile::remove(path("Familie.ini")); }},
        {"a dangling link", path("Link.ini"),
         [&] {
             QFile::remove(path("Link.ini"));
             ASSERT_TRUE(QFile::link(dir_.filePath(qs("elders/weg.ini")), path("Link.ini")));
         }},
        {"its folder gone", path("sub/Familie.ini"),
         [&] { QDir(path("sub")).removeRecursively(); }},
        {"unmounted", mountPoint + qs("/Familie.ini"),
         [&] { QProcess::execute(qs("umount"), {mountPoint}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file.startsWith(mountPoint) &&
            (geteuid() != 0 ||
             QProcess::execute(qs("mount"), {qs("-t"), qs("tmpfs"), qs("tmpfs"), mountPoint}) != 0))
            continue; // mounting needs root
        QDir().mkpath(QFileInfo(c.file).path());
        if (!QFileInfo(c.file).isSymLink())
            put(c.file, "[S]\r\nK=1\r\n");
        IniFile ini(c.file, IniFile::Missing::Refuse);
        ini.writeString(qs("S"), qs("K"), qs("2"));
        c.makeItGo();
        const QStringList before = entries(dir_.path()) + entries(mountPoint);
        try {
            ini.updateFile();
            ADD_FAILURE() << "saved";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.message(), EIniFileException::vanished(c.file).message());
        }
        EXPECT_EQ(entries(dir_.path()) + entries(mountPoint), before);
        EXPECT_FALSE(QFileInfo::exists(dir_.filePath(qs("elders"))));
    }
}

// At start, what killed saves left beside the profiles goes, but for a save still running.
TEST_F(FileSaveTest, SaveFilesLeftByKilledSavesAreRemovedAtStart) {
    put(path(".Standaard.ini.tintorel-abcdefgh"), "[S]\r\nK=");
    put(path(".Familie.ini.tintorel-runnings"), "[S]\r\nK=3");
    put(path(".notes.tintorel-x"), "not ours");
    QFile running(path(".Familie.ini.tintorel-runnings"));
    ASSERT_TRUE(running.open(QIODevice::ReadOnly));
    ASSERT_EQ(flock(running.handle(), LOCK_EX), 0);
    const std::vector<ini::InterruptedSave> removed = ini::RemoveLeftoverSaveFiles(dir_.path());
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].kind, ini::InterruptedSave::Kind::SaveFileRemoved);
    EXPECT_EQ(removed[0].path, path("Standaard.ini"));
    EXPECT_EQ(removed[0].copy, path(".Standaard.ini.tintorel-abcdefgh"));
    EXPECT_EQ(entries(dir_.path()),
              (QStringList{qs(".Familie.ini.tintorel-runnings"), qs(".notes.tintorel-x")}));
}

} // namespace
