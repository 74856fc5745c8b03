#pragma once

#include "ini/RestorePoints.h"
#include "profiles/ProfileColorFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace profiles {

// A scheme saved into one profile or many as one command, with one restore point: what the
// window's commands and the command line share.

// What one profile of a save command came to.
struct ProfileSaved {
    QString path;
    std::optional<QString> failure; // why it was not saved
};

struct SaveIntoProfilesReport {
    // The profiles tried, in order; those after a stop are not among them.
    std::vector<ProfileSaved> profiles;
    // No restore point fitted and none was wanted: nothing was saved.
    std::optional<ini::PointRoom> refusedForPoint;
    bool stoppedByUser = false;

    std::size_t savedCount() const;
    // The first failure, which is the only one where failures stop the command.
    const ProfileSaved* firstFailure() const;
};

struct SaveIntoProfilesOptions {
    QString settingsFolder; // where the restore point goes
    QString genarboFolder;  // whose profiles they are
    // A failure ends the command (the window's commands), or the others go on (the command
    // line, which reports each).
    bool stopAtFailure = true;
    // Asked where no restore point fits (see RestorePointWriter::room): true saves without
    // one. Without it, nothing is saved then.
    std::function<bool(const ini::PointRoom&)> saveWithoutPoint;
    // Writes one profile (WriteProfileColors where empty); the window passes its own
    // handler.
    std::function<void(const QString& path, ini::RestorePointWriter* point)> write;
    // After each profile saved, with the number saved so far; false stops the command there.
    std::function<bool(std::size_t saved)> afterEach;
};

SaveIntoProfilesReport SaveIntoProfiles(const QStringList& profiles, const ProfileColors& colors,
                                        const SaveIntoProfilesOptions& options);

// The question asked where no restore point fits, and the line said where none was wanted.
QString PointRoomQuestion(const ini::PointRoom& room);
QString PointRoomRefusal(const ini::PointRoom& room);

} // namespace profiles
