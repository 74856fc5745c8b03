#pragma once

#include <QString>
#include <QStringList>

namespace profiles {

// Genarbo's installation folder: its program file names the current profile, and every
// "*.ini" file of the folder is a profile.

// Genarbo's program file, which lies among the profiles but is none.
inline const QString kGenarboProgramFile = QStringLiteral("Genarbo.iniprogram");
// Whether the path names that file, without regard to case.
bool IsGenarboProgramFile(const QString& path);

// The current profile's file name relative to the folder, as the program file names it
// (section "Profile", key "Ini") and spelled as the folder holds it; of a full Windows
// path, the file of that name in the folder. "[none]" when the program file names none, a
// file outside the folder, a name that means another file on Windows, or itself.
QString CurrentProfile(const QString& installFolder);

// The paths of the folder's "*.ini" files (see FindFiles); none for "[none]".
QStringList ProfileFiles(const QString& installFolder);

// The profiles among the files, in their order: the program file is left out, which a
// search finds where it matches "*.ini" by its short name.
QStringList ProfilesAmong(const QStringList& files);

} // namespace profiles
