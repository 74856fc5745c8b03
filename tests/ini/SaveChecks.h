#pragma once

// What the tests of saving files share: files written and read back, the failure a save
// reports, a small file system to fill, a folder that refuses new files, and files of
// another user.

#include "ini/IniFile.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

inline QString qs(const char* utf8) {
    return QString::fromUtf8(utf8);
}

inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void expectUnableToWrite(ini::IniFile& ini, const QString& file) {
    try {
        ini.updateFile();
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.message(), qs("Unable to write to ") + file);
    }
}

inline void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A profile of Genarbo's own settings, padded to about `size` bytes.
inline QByteArray profileOf(qsizetype size) {
    QFile fixture(qs(TINTOREL_FIXTURES "/ini/profile.ini"));
    EXPECT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll() + "[Filler]\r\n";
    for (int i = 0; bytes.size() < size; ++i)
        bytes += "Setting" + QByteArray::number(i) + "=some value of Genarbo's own\r\n";
    return bytes;
}

inline QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The soft limit on the size of the files this process writes, lowered for a scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

// A small tmpfs, mounted for a scope where the test may mount (as root).
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString& path) : path_(path) {
        mounted_ = geteuid() == 0 &&
                   QProcess::execute(qs("mount"), {qs("-t"), qs("tmpfs"), qs("-o"), qs("size=64k"),
                                                   qs("tmpfs"), path_}) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_)
            QProcess::execute(qs("umount"), {path_});
    }
    bool mounted() const { return mounted_; }
    // Writes a file until the file system is full, then gives back `leaveFree` bytes.
    void fill(qint64 leaveFree = 0) const {
        QFile filler(path_ + qs("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size()) {
        }
        ASSERT_TRUE(filler.resize(qMax<qint64>(0, filler.size() - leaveFree)));
    }

private:
    QString path_;
    bool mounted_ = false;
};

// Immutable folders refuse new files even to root, while their files stay writable.
class ImmutableFolder {
public:
    explicit ImmutableFolder(QString path) : path_(std::move(path)) {
        made_ = QProcess::execute(qs("chattr"), {qs("+i"), path_}) == 0;
    }
    ~ImmutableFolder() {
        if (made_)
            QProcess::execute(qs("chattr"), {qs("-i"), path_});
    }
    bool made() const { return made_; }

private:
    QString path_;
    bool made_ = false;
};

// Files of another user (daemon) in the group users, and a process that is a member of
// users but not root, which cannot give a new file to daemon.
constexpr uid_t kDaemon = 1;
constexpr gid_t kUsers = 100;
inline void runAsMemberOfUsers(QProcess& process) {
    process.setChildProcessModifier([] {
        const gid_t groups[] = {kUsers};
        const uid_t nobody = 65534;
        if (setgroups(1, groups) != 0 || setgid(kUsers) != 0 || setuid(nobody) != 0)
            _exit(9);
    });
}

struct Owner {
    uid_t uid;
    gid_t gid;
    mode_t mode;
    ino_t inode;
};

inline Owner ownerOf(const QString& path) {
    struct stat st {};
    stat(qPrintable(path), &st);
    return {st.st_uid, st.st_gid, st.st_mode & 07777, st.st_ino};
}
