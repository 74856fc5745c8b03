#include "profiles/FindFiles.h"

#include <QDir>

namespace profiles {

void FindFiles(QStringList& list, const QString& folder, const QString& pattern) {
    QString prefix = folder;
    if (!prefix.endsWith(QDir::separator()))
        prefix += QDir::separator();
    const QDir dir(folder, pattern, QDir::Name | QDir::IgnoreCase, QDir::Files);
    if (folder.isEmpty() || !dir.exists())
        return;
    for (const QString& name : dir.entryList())
        list.append(prefix + name);
}

QString FindFileNoCase(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    // The name is compared, never taken as a pattern.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    }
    return dir.filePath(name);
}

} // namespace profiles
