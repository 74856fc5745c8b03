#include "profiles/WinePrefixes.h"

#include "profiles/GenarboFolder.h"
#include "profiles/SearchRoots.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <deque>

namespace profiles {

namespace {

// A prefix itself may be a link (a ~/.wine kept on another disk): the user named it.
void addPrefix(QStringList& prefixes, const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() && QFileInfo(canonical).isDir() && !prefixes.contains(canonical))
        prefixes.append(canonical);
}

// Every folder of a manager's folder is one prefix.
void addPrefixesIn(QStringList& prefixes, const QString& folder) {
    const QStringList names =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        addPrefix(prefixes, folder + QLatin1Char('/') + name);
}

} // namespace

QStringList WinePrefixes() {
    const QString home = QDir::homePath();
    QStringList prefixes;
    const QString named = qEnvironmentVariable("WINEPREFIX");
    if (!named.isEmpty())
        addPrefix(prefixes, named);
    addPrefix(prefixes, home + QStringLiteral("/.wine"));
    for (const char* managed :
         {"/.local/share/wineprefixes", "/.local/share/bottles/bottles",
          "/.var/app/com.usebottles.bottles/data/bottles/bottles", "/.PlayOnLinux/wineprefix"})
        addPrefixesIn(prefixes, home + QLatin1String(managed));
    return prefixes;
}

std::vector<WineGenarbo> FindGenarboUnderWine(const WineSearchLimits& limits) {
    QElapsedTimer clock;
    clock.start();
    struct Folder {
        QString path, driveC;
        int depth; // below drive C
    };
    // Breadth first over all prefixes, so that a huge folder in one prefix does not hide
    // the shallower folders of the others.
    std::deque<Folder> folders;
    for (const QString& root : GenarboSearchRoots())
        folders.push_back({root, root, 0});
    std::vector<WineGenarbo> found;
    int entries = 0;
    bool spent = false;
    while (!folders.empty() && !spent) {
        const Folder folder = folders.front();
        folders.pop_front();
        bool holdsGenarbo = false;
        QDirIterator it(folder.path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        while (it.hasNext()) {
            spent = ++entries > limits.entries || clock.elapsed() >= limits.time.count();
            if (spent)
                break;
            it.next();
            const QFileInfo entry = it.fileInfo();
            if (entry.isSymLink())
                continue;
            if (entry.isDir() && folder.depth < 2)
                folders.push_back({entry.filePath(), folder.driveC, folder.depth + 1});
            else if (folder.depth > 0 && !holdsGenarbo && entry.isFile() &&
                     IsGenarboProgramFile(entry.fileName()))
                holdsGenarbo = true;
        }
        if (holdsGenarbo)
            found.push_back(
                {QDir::toNativeSeparators(folder.path), QDir::toNativeSeparators(folder.driveC)});
    }
    std::sort(found.begin(), found.end(), [](const WineGenarbo& a, const WineGenarbo& b) {
        return a.folder.compare(b.folder, Qt::CaseInsensitive) < 0;
    });
    // A folder below two roots (Program Files on drive C) is offered once.
    found.erase(std::unique(found.begin(), found.end(),
                            [](const WineGenarbo& a, const WineGenarbo& b) {
                                return a.folder.compare(b.folder, Qt::CaseInsensitive) == 0;
                            }),
                found.end());
    return found;
}

} // namespace profiles
