#pragma once

#include <QString>
#include <QStringList>

namespace profiles {

// The text FindFiles puts before each name it finds: the folder, and a separator where it
// does not end in one.
QString FolderPrefix(const QString& folder);
// Appends the full path of every file of the folder (not its subfolders) whose name
// matches the pattern without regard to case, hidden files left out, sorted by name
// without regard to case. The pattern is "*" and a suffix, as "*.ini". A folder that does
// not exist adds nothing.
void FindFiles(QStringList& list, const QString& folder, const QString& pattern);

// The path of the file of that name in the folder, matched without regard to case
// (the exact name first); the exact-case path when no such file exists.
QString FindFileNoCase(const QString& folder, const QString& name);

} // namespace profiles
