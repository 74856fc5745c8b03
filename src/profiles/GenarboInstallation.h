#pragma once

#include <QString>
#include <QStringList>

namespace profiles {

// Genarbo's installation as Tintorel sees it at one moment: the folder, the current
// profile its program file names and the profiles the folder holds.
struct GenarboInstallation {
    QString folder; // "[none]" where none is known; also one remembered that is gone
    // Whether a folder was given and its current profile looked up (a folder that does not
    // exist has none and no profiles): only then are profiles read and written.
    bool known = false;
    // The current profile's path, spelled as the folder's profile list spells it (see
    // CurrentProfile); "[none]" where the program file names none.
    QString currentProfile;
    QStringList profiles; // full paths, the program file left out

    // Reads what the folder holds now.
    static GenarboInstallation at(const QString& folder);
    // The current profile the folder's program file names now.
    void findCurrentProfile();
    // The profiles the folder holds now.
    void findProfiles();

    bool hasCurrentProfile() const;
    QString currentProfilePath() const;
    // The path of the profile of that name in the folder, spelled as the folder holds it
    // (Genarbo names its files without regard to case), or as named where the folder holds
    // none; empty where the name can be no profile of the folder: a path into another
    // folder, the program file, or no "*.ini" name.
    QString profileNamed(const QString& name) const;
};

} // namespace profiles
