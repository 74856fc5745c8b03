#include "platform/HelpFile.h"

#include "platform/ShellOpen.h"
#include "util/PathUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include <utility>

namespace platform {

namespace {

HelpFile::ViewerQuery& viewerQuery() {
    static HelpFile::ViewerQuery query;
    return query;
}

bool hasViewer(const QString& mimeType) {
    const HelpFile::ViewerQuery& query = viewerQuery();
    return query ? query(mimeType) : HelpFile::desktopHasViewer(mimeType);
}

} // namespace

void HelpFile::open(const QString& helpPath, QObject* context,
                    std::function<void(bool opened)> done) {
    const QFileInfo compiled(helpPath);
    const QString pages = readable(helpPath);
    const QString type =
        QMimeDatabase().mimeTypeForFile(compiled, QMimeDatabase::MatchExtension).name();
    const bool openCompiled = (compiled.isFile() && hasViewer(type)) || pages == helpPath;
    ShellOpen(openCompiled ? helpPath : pages, context, std::move(done));
}

QString HelpFile::besideProgram() {
    return IncludeTrailingSlash(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())) +
           QStringLiteral("TintorelHelp.chm");
}

QString HelpFile::readable(const QString& helpPath) {
    const QString pages = QFileInfo(helpPath).dir().filePath(QStringLiteral("help/index.html"));
    return QFileInfo(pages).isFile() ? pages : helpPath;
}

bool HelpFile::desktopHasViewer(const QString& mimeType) {
#ifdef Q_OS_WIN
    Q_UNUSED(mimeType);
    return true; // Windows opens compiled help itself
#else
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    QStringList names{mimeType};
    if (type.isValid())
        names += type.aliases();
    for (const QString& name : names) {
        QProcess query;
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), name});
        if (query.waitForFinished(5000) && query.exitStatus() == QProcess::NormalExit &&
            query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty())
            return true;
    }
    return false;
#endif
}

HelpFile::ViewerQuery HelpFile::setViewerQuery(ViewerQuery query) {
    return std::exchange(viewerQuery(), std::move(query));
}

} // namespace platform
