#include "profiles/SearchRoots.h"

#include "profiles/WinePrefixes.h"

#include <QFileInfo>

namespace profiles {

QStringList GenarboSearchRoots() {
    QStringList roots;
    for (const QString& prefix : WinePrefixes()) {
        const QString driveC = prefix + QStringLiteral("/drive_c");
        const QFileInfo info(driveC);
        if (info.isDir() && !info.isSymLink())
            roots.append(driveC);
    }
    return roots;
}

} // namespace profiles
