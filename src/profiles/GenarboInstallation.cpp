#include "profiles/GenarboInstallation.h"

#include "profiles/GenarboFolder.h"
#include "settings/ProgramSettings.h"

#include <QDir>
#include <QFileInfo>

namespace profiles {

GenarboInstallation GenarboInstallation::at(const QString& folder) {
    GenarboInstallation installation{folder, settings::kNone, {}};
    if (folder == settings::kNone || folder.isEmpty()) {
        installation.folder = settings::kNone;
        return installation;
    }
    installation.currentProfile = CurrentProfile(folder);
    for (const ProfileEntry& entry : ProfilesAmong(ProfileFiles(folder)))
        installation.profiles.append(entry.path);
    return installation;
}

bool GenarboInstallation::known() const {
    return folder != settings::kNone;
}

bool GenarboInstallation::hasCurrentProfile() const {
    return known() && currentProfile != settings::kNone;
}

QString GenarboInstallation::currentProfilePath() const {
    return hasCurrentProfile() ? QDir(folder).filePath(currentProfile) : QString();
}

QString GenarboInstallation::profileNamed(const QString& name) const {
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        !name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive) || IsGenarboProgramFile(name))
        return QString();
    for (const QString& profile : profiles)
        if (QFileInfo(profile).fileName().compare(name, Qt::CaseInsensitive) == 0)
            return profile;
    return QDir(folder).filePath(name);
}

} // namespace profiles
