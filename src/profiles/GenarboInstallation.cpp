/*
 * Reads a Genarbo installation into one value: at() turns an empty folder into "[none]" and, for
 * any other folder, marks it known and looks up both the current profile and the profile list.
 * findCurrentProfile and findProfiles can be called again later to reread the folder. The current
 * profile is kept with the same prefix the profile list uses, so the two compare as text, and
 * profileNamed maps a bare file name onto that list.
 */
#include "profiles/GenarboInstallation.h"

#include "profiles/FindFiles.h"
#include "profiles/GenarboFolder.h"
#include "settings/ProgramSettings.h"

#include <QDir>
#include <QFileInfo>

namespace profiles {

GenarboInstallation GenarboInstallation::at(const QString& folder) {
    GenarboInstallation installation;
    installation.folder = folder.isEmpty() ? settings::kNone : folder;
    installation.currentProfile = settings::kNone;
    if (installation.folder == settings::kNone)
        return installation;
    // Set even for a folder that does not exist; the lookups then find "[none]" and no profiles.
    installation.known = true;
    installation.findCurrentProfile();
    installation.findProfiles();
    return installation;
}

void GenarboInstallation::findCurrentProfile() {
    // CurrentProfile gives a name relative to the folder, so the folder's prefix is added here.
    const QString name = CurrentProfile(folder);
    // Spelled as the folder's search spells its files: the menu finds the current profile
    // among them by its text.
    currentProfile = name == settings::kNone ? name : FolderPrefix(folder) + name;
}

void GenarboInstallation::findProfiles() {
    profiles = ProfilesAmong(ProfileFiles(folder));
}

bool GenarboInstallation::hasCurrentProfile() const {
    return known && currentProfile != settings::kNone;
}

QString GenarboInstallation::currentProfilePath() const {
    return hasCurrentProfile() ? currentProfile : QString();
}

// A name with a separator, without the ".ini" suffix, or naming the program file gives an empty
// result.
QString GenarboInstallation::profileNamed(const QString& name) const {
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        !name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive) || IsGenarboProgramFile(name))
        return QString();
    // The first case-insensitive match returns the folder's own spelling; with none, the path is
    // built from the name as given.
    for (const QString& profile : profiles)
        if (QFileInfo(profile).fileName().compare(name, Qt::CaseInsensitive) == 0)
            return profile;
    return QDir(folder).filePath(name);
}

} // namespace profiles
