#include "profiles/GenarboFolder.h"

#include "core/IniFile.h"
#include "profiles/FindFiles.h"
#include "util/PathUtils.h"

#include <QDir>
#include <QFileInfo>

namespace profiles {

namespace {

// Whether a profile name from the program file stays inside the installation folder.
bool StaysInside(const QString& folder, const QString& name) {
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return false;
    const QDir dir(folder);
    const QString relative = dir.relativeFilePath(dir.absoluteFilePath(name));
    return relative != QLatin1String(".") && relative != QLatin1String("..") &&
           !relative.startsWith(QLatin1String("../"));
}

} // namespace

bool IsGenarboProgramFile(const QString& path) {
    return QFileInfo(path).fileName().compare(kGenarboProgramFile, Qt::CaseInsensitive) == 0;
}

QString CurrentProfile(const QString& installFolder) {
    const QString folder = IncludeTrailingSlash(installFolder);
    const core::IniFile program(FindFileNoCase(folder, kGenarboProgramFile));
    const QString name =
        program.readString(QStringLiteral("Profile"), QStringLiteral("Ini"), kNone);
    // The program file names a file of the installation folder; a name that leads out of
    // it is not followed.
    if (name == kNone || !StaysInside(folder, name))
        return kNone;
    // Genarbo names its files without regard to case.
    return QDir(folder).relativeFilePath(FindFileNoCase(folder, name));
}

QStringList ProfileFiles(const QString& installFolder) {
    QStringList files;
    if (installFolder != kNone)
        FindFiles(files, installFolder, QStringLiteral("*.ini"));
    return files;
}

std::vector<ProfileEntry> ProfilesAmong(const QStringList& files) {
    std::vector<ProfileEntry> profiles;
    for (int i = 0; i < files.size(); ++i) {
        if (!IsGenarboProgramFile(files.at(i)))
            profiles.push_back({i, files.at(i)});
    }
    return profiles;
}

} // namespace profiles
