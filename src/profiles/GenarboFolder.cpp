#include "profiles/GenarboFolder.h"

#include "ini/IniFile.h"
#include "profiles/FindFiles.h"
#include "settings/ProgramSettings.h"
#include "util/PathUtils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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

// Whether the name holds a control character: where the system reads a name, a NUL cuts
// it short, so the rest of it (any path at all) would go unchecked.
bool HasControlCharacter(const QString& name) {
    return std::any_of(name.cbegin(), name.cend(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Whether the name is a full Windows path ("C:\…\Familie.ini"), as Genarbo may write it
// there when the profile lies in its own folder.
bool IsWindowsPath(const QString& name) {
    return name.size() > 3 && name.at(0).isLetter() && name.at(1) == QLatin1Char(':') &&
           name.at(2) == QLatin1Char('\\');
}

} // namespace

bool IsGenarboProgramFile(const QString& path) {
    return QFileInfo(path).fileName().compare(kGenarboProgramFile, Qt::CaseInsensitive) == 0;
}

QString CurrentProfile(const QString& installFolder) {
    const QString folder = IncludeTrailingSlash(installFolder);
    const ini::IniFile program(FindFileNoCase(folder, kGenarboProgramFile));
    QString name =
        program.readString(QStringLiteral("Profile"), QStringLiteral("Ini"), settings::kNone);
    if (HasControlCharacter(name))
        return settings::kNone;
    // Of a Windows path only the file name is taken, and only when the folder holds such a
    // file: the folder is where Genarbo's profiles are, wherever it stood on Windows.
    if (IsWindowsPath(name)) {
        name = name.mid(
            std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/'))) + 1);
        if (name.isEmpty() || !QFileInfo(FindFileNoCase(folder, name)).isFile())
            return settings::kNone;
    }
    // The program file names a file of the installation folder; a name that leads out of
    // it is not followed, nor one that means another file on Windows (a backslash is a
    // folder there, a colon a drive or a stream of a file). The program file itself is
    // never a profile, so that it is never written as one.
    if (name == settings::kNone || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || !StaysInside(folder, name) || IsGenarboProgramFile(name))
        return settings::kNone;
    // Genarbo names its files without regard to case.
    return QDir(folder).relativeFilePath(FindFileNoCase(folder, name));
}

QStringList ProfileFiles(const QString& installFolder) {
    QStringList files;
    if (installFolder != settings::kNone)
        FindFiles(files, installFolder, QStringLiteral("*.ini"));
    return files;
}

QStringList ProfilesAmong(const QStringList& files) {
    QStringList profiles;
    for (const QString& file : files) {
        if (!IsGenarboProgramFile(file))
            profiles.append(file);
    }
    return profiles;
}

} // namespace profiles
