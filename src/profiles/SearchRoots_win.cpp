#include "profiles/SearchRoots.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace profiles {

QStringList GenarboSearchRoots() {
    QStringList roots;
    const auto add = [&roots](const QString& path) {
        const QFileInfo info(path);
        const QString folder = QDir::fromNativeSeparators(info.absoluteFilePath());
        if (!path.isEmpty() && info.isDir() && !info.isSymbolicLink() &&
            !roots.contains(folder, Qt::CaseInsensitive))
            roots.append(folder);
    };
    add(qEnvironmentVariable("ProgramFiles"));
    add(qEnvironmentVariable("ProgramFiles(x86)"));
    const DWORD drives = ::GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        if (!(drives & (DWORD(1) << letter)))
            continue;
        const QString root = QString(QChar(u'A' + letter)) + QStringLiteral(":/");
        // Not removable drives, network shares or optical discs: a search must not wait
        // for a disk to spin up or a share to answer.
        if (::GetDriveTypeW(reinterpret_cast<const wchar_t*>(root.utf16())) == DRIVE_FIXED)
            add(root);
    }
    return roots;
}

} // namespace profiles
