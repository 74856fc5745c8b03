#include "profiles/FindFiles.h"

#include <QDir>
#include <QFileInfo>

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
    const QStringList matches =
        dir.entryList({name}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    return dir.filePath(matches.isEmpty() ? name : matches.constFirst());
}

bool IsGenarboProgramFile(const QString& path) {
    return QFileInfo(path).fileName().toLower() == QLatin1String("genarbo.iniprogram");
}
