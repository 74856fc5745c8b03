#include "profiles/FindFiles.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>
#include <utility>
#include <vector>

namespace profiles {

QString FolderPrefix(const QString& folder) {
    return folder.endsWith(QDir::separator()) ? folder : folder + QDir::separator();
}

void FindFiles(QStringList& list, const QString& folder, const QString& pattern) {
    const QString prefix = FolderPrefix(folder);
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    // One pass over the folder, each name compared and case-folded once, one sort: a folder
    // of thousands of profiles is listed in n log n, without a file-info object kept per
    // entry.
    Q_ASSERT(pattern.startsWith(QLatin1Char('*')));
    const QStringView suffix = QStringView(pattern).sliced(1);
    std::vector<std::pair<QString, QString>> found; // case-folded name, name
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        it.next();
        QString name = it.fileName();
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            found.emplace_back(name.toCaseFolded(), std::move(name));
    }
    std::sort(found.begin(), found.end()); // names alike but for case: in a fixed order
    list.reserve(list.size() + qsizetype(found.size()));
    for (const auto& [key, name] : found)
        list.append(prefix + name);
}

QString FindFileNoCase(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    // The name is compared, never taken as a pattern. Of several files alike but for
    // case, the first by name is taken, whatever order the folder lists them in.
    QString found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        const QString file = it.fileName();
        if (file.compare(name, Qt::CaseInsensitive) == 0 && (found.isNull() || file < found))
            found = file;
    }
    if (!found.isNull())
        return dir.filePath(found);
    return dir.filePath(name);
}

} // namespace profiles
