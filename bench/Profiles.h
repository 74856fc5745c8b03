#pragma once

// Profiles for the benchmarks: files of a given size laid out as Genarbo writes them, and
// copying a file safely, the least that replacing a profile costs, with the check that the
// copy was made.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

namespace bench {

struct ColourKey {
    const char* section;
    const char* key;
};

// The twelve keys of the colour scheme.
constexpr ColourKey kColourKeys[] = {
    {"PreferencesScreen", "ColorStandard"},      {"PreferencesScreen", "ColorAncestors"},
    {"PreferencesScreen", "ColorTreeRoot"},      {"PreferencesScreen", "ColorDescendants"},
    {"PreferencesScreen", "ColorSelection"},     {"PreferencesScreen", "ColorFrame"},
    {"PreferencesScreen", "ColorPrimary"},       {"PreferencesScreen", "ColorSecondary"},
    {"PreferencesScreen", "ColorIncludeLists"},  {"PreferencesReportGraphic", "ColorMale"},
    {"PreferencesReportGraphic", "ColorFemale"}, {"PreferencesReportGraphic", "ColorUnknown"},
};

// A profile of about `size` bytes: sections of other settings, with the two colour
// sections in the middle, one of them without ColorIncludeLists and ColorUnknown.
inline QByteArray makeProfile(qsizetype size) {
    QByteArray bytes;
    bytes.reserve(size + 4096);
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
    otherSettings(size / 2);
    bytes += "[PreferencesScreen]\r\nShowPhotos=1\r\n";
    for (int i = 0; i < 8; ++i)
        bytes += QByteArray(kColourKeys[i].key) + "=clWhite\r\n";
    bytes += "\r\n";
    otherSettings(size / 2 + size / 50);
    bytes += "[PreferencesReportGraphic]\r\nColorMale=clWhite\r\nColorFemale=clWhite\r\n\r\n";
    otherSettings(size);
    return bytes;
}

// Writes the file as one that has sat there for an hour, as a profile does when it is
// saved: a file written just now would first be waited on as one that another program
// may still be writing.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                            QFileDevice::FileModificationTime);
}

// Copies the file and syncs the copy to disk (QSaveFile::commit syncs it before it takes
// the file's name).
inline bool copyAndSync(const QString& from, const QString& to) {
    QFile source(from);
    QSaveFile copy(to);
    if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly))
        return false;
    copy.write(source.readAll());
    return copy.commit();
}

// The same, and then syncs the copy's folder, so that its new name is on disk too: what a
// save must do to outlast a crash.
inline bool copySyncAndSyncFolder(const QString& from, const QString& to) {
    if (!copyAndSync(from, to))
        return false;
    const int fd = ::open(QFile::encodeName(QFileInfo(to).path()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return synced;
}

// Whether both files can be read and hold the same bytes: a copy that was made.
inline bool sameContent(const QString& one, const QString& other) {
    QFile a(one), b(other);
    return a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
}

} // namespace bench
