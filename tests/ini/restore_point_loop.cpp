// A process that saves profiles with a restore point, writes points or restores one, for
// the tests that kill it or run it as another user. The settings folder is also the folder
// of the copies that saves in place keep. Usage:
//   restore_point_loop SETTINGS save FOLDER #RRGGBB   saves the colour into every profile of
//                                                     FOLDER as one command with one point
//   restore_point_loop SETTINGS restore               prints "ready", then restores the
//                                                     newest point; exit code 0 when every
//                                                     file holds its old content again
//   restore_point_loop SETTINGS point FOLDER N SIZE   writes one point of the files 0 to N-1
//                                                     of FOLDER as RestorePointLoop.h has
//                                                     them; prints "added <i>" after each

#include "RestorePointLoop.h"

#include "color/ColorScheme.h"
#include "ini/FileSave.h"
#include "ini/RestorePoints.h"
#include "profiles/ProfileColorFile.h"
#include "util/Errors.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <cstdio>

namespace {

int save(const QString& settings, const QString& folder, const QString& colorText) {
    profiles::ProfileColors colors{{}, true};
    colors.texts.fill(colorText);
    ini::RestorePointWriter point(settings, folder);
    for (const QString& name : QDir(folder).entryList({QStringLiteral("Profiel*.ini")}))
        profiles::WriteProfileColors(QDir(folder).filePath(name), colors, ini::IfMissing::Refuse,
                                     &point);
    return 0;
}

int restore(const QString& settings) {
    const std::vector<ini::RestorePoint> points = ini::ListRestorePoints(settings);
    if (points.empty())
        return 2;
    std::puts("ready");
    std::fflush(stdout);
    const ini::RestoreReport report = ini::Restore(points.front(), points.front().genarboFolder);
    for (const ini::RestoreReport::Failure& failure : report.failed)
        std::fprintf(stderr, "%s\n", qPrintable(failure.message));
    for (const QString& path : report.changedSince)
        std::fprintf(stderr, "changed since: %s\n", qPrintable(path));
    return report.restored.size() == points.front().fileCount ? 0 : 1;
}

int point(const QString& settings, const QString& folder, int files, qsizetype size) {
    ini::RestorePointWriter point(settings, folder);
    for (int i = 0; i < files; ++i) {
        point.add(QDir(folder).filePath(QStringLiteral("%1.ini").arg(i)),
                  {ini::ByteSpans(oldContent(size, i)), ini::ByteSpans(writtenContent(i))});
        std::printf("added %d\n", i);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString settings = QString::fromLocal8Bit(argv[1]);
    ini::SetRecoveryFolder(settings);
    ini::SetQuietTime(std::chrono::milliseconds(0)); // the files were just written by the test
    const QByteArray mode(argv[2]);
    const QStringList args = app.arguments().mid(3);
    try {
        if (mode == "save" && args.size() == 2)
            return save(settings, args[0], args[1]);
        if (mode == "restore")
            return restore(settings);
        if (mode == "point" && args.size() == 3)
            return point(settings, args[0], args[1].toInt(), args[2].toLongLong());
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
