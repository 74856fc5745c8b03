#include "profiles/WinePrefixes.h"

#include "profiles/GenarboFolder.h"
#include "profiles/SearchRoots.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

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

namespace {

// Where Genarbo is likely to be, first: a folder of Program Files (where its installer puts
// it), then a folder straight on drive C, then the rest two deep, Wine's own folders last.
bool isProgramFiles(const QString& name) {
    return name.startsWith(QLatin1String("Program Files"), Qt::CaseInsensitive);
}

bool isWinesOwn(const QString& name) {
    for (const char* own : {"windows", "users", "ProgramData"})
        if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// One search over the prefixes, within its limits.
class Search {
public:
    explicit Search(const WineSearchLimits& limits) : m_limits(limits) { m_clock.start(); }

    struct Folder {
        QString path, driveC;
        int depth; // below drive C
    };

    // Reads a folder: its subfolders (no links), and whether it holds Genarbo's program file.
    // Empty once the limits are spent.
    QList<Folder> look(const Folder& folder) {
        QList<Folder> subfolders;
        bool holdsGenarbo = false;
        QDirIterator it(folder.path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        while (!m_spent && it.hasNext()) {
            m_spent = ++m_entries > m_limits.entries || m_clock.elapsed() >= m_limits.time.count();
            if (m_spent)
                break;
            it.next();
            const QFileInfo entry = it.fileInfo();
            if (entry.isSymLink())
                continue;
            if (entry.isDir() && folder.depth < 2)
                subfolders.append({entry.filePath(), folder.driveC, folder.depth + 1});
            else if (folder.depth > 0 && entry.isFile() && IsGenarboProgramFile(entry.fileName()))
                holdsGenarbo = true;
        }
        if (holdsGenarbo)
            m_found.push_back(
                {QDir::toNativeSeparators(folder.path), QDir::toNativeSeparators(folder.driveC)});
        return subfolders;
    }
    bool spent() const { return m_spent; }
    std::vector<WineGenarbo> found() const { return m_found; }

private:
    WineSearchLimits m_limits;
    QElapsedTimer m_clock;
    int m_entries = 0;
    bool m_spent = false;
    std::vector<WineGenarbo> m_found;
};

} // namespace

std::vector<WineGenarbo> FindGenarboUnderWine(const WineSearchLimits& limits) {
    Search search(limits);
    QList<Search::Folder> drivesC;
    for (const QString& root : GenarboSearchRoots())
        drivesC.append({root, root, 0});
    // The folders of Program Files, as Wine names them, of every prefix first.
    for (const Search::Folder& driveC : std::as_const(drivesC))
        for (const char* name : {"/Program Files", "/Program Files (x86)"}) {
            const QFileInfo programFiles(driveC.path + QLatin1String(name));
            if (programFiles.isDir() && !programFiles.isSymLink())
                for (const Search::Folder& folder :
                     search.look({programFiles.filePath(), driveC.path, 1}))
                    search.look(folder);
        }
    // Then each prefix's folders on drive C, Wine's own after the others; then what those
    // hold, in the same order.
    QList<Search::Folder> twoDeep, winesOwn;
    for (const Search::Folder& driveC : std::as_const(drivesC))
        for (const Search::Folder& folder : search.look(driveC)) {
            const QString name = QFileInfo(folder.path).fileName();
            if (isWinesOwn(name))
                winesOwn.append(folder);
            else if (!isProgramFiles(name))
                twoDeep.append(search.look(folder));
        }
    for (const Search::Folder& folder : std::as_const(winesOwn))
        twoDeep.append(search.look(folder));
    for (const Search::Folder& folder : std::as_const(twoDeep))
        search.look(folder);
    std::vector<WineGenarbo> found = search.found();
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
