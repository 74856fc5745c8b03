#include "util/PathUtils.h"

#include <QDir>

namespace {
bool isSeparator(QChar c) {
    return c == QDir::separator() || c == QLatin1Char('/');
}
} // namespace

QString FileBaseName(const QString& path) {
    qsizetype nameStart = path.size();
    while (nameStart > 0 && !isSeparator(path.at(nameStart - 1)))
        --nameStart;
    const QString name = path.mid(nameStart);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString StripTrailingSlashes(const QString& folder) {
    qsizetype end = folder.size();
    while (end > 0 && isSeparator(folder.at(end - 1)))
        --end;
    return folder.left(end);
}

QString IncludeTrailingSlash(const QString& folder) {
    if (folder.isEmpty())
        return folder;
    return StripTrailingSlashes(folder) + QDir::separator();
}
