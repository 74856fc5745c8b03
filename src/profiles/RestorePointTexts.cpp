#include "profiles/RestorePointTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace profiles {

namespace {

QString ProfileCount(int count) {
    return count == 1 ? QStringLiteral("1 profiel") : QStringLiteral("%1 profielen").arg(count);
}

QString FileNames(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths)
        names.append(QFileInfo(path).fileName());
    return names.join(QStringLiteral(", "));
}

} // namespace

QString RestorePointLine(const ini::RestorePoint& point, const QString& currentFolder) {
    QString line = point.time.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")) +
                   QStringLiteral(", ") + ProfileCount(point.fileCount);
    if (!point.genarboFolder.isEmpty() && QDir(point.genarboFolder) != QDir(currentFolder))
        line += QStringLiteral(" in ") + QDir::toNativeSeparators(point.genarboFolder);
    if (point.damaged)
        line += QStringLiteral(", beschadigd");
    else if (point.cutShort)
        line += QStringLiteral(", onvolledig");
    return line;
}

QString RestoreReportText(const ini::RestoreReport& report) {
    QStringList lines;
    lines.append(QStringLiteral("Teruggezet: %1.").arg(ProfileCount(int(report.restored.size()))));
    if (!report.changedSince.isEmpty())
        lines.append(QStringLiteral("Niet teruggezet, want sindsdien door een ander programma "
                                    "gewijzigd: %1.")
                         .arg(FileNames(report.changedSince)));
    if (report.newerPointDamaged && !report.changedSince.isEmpty())
        lines.append(QStringLiteral("Een nieuwer herstelpunt is beschadigd: wat dat bewaren "
                                    "schreef, is van een ander programma niet te onderscheiden."));
    for (const ini::RestoreReport::Failure& failure : report.failed)
        lines.append(failure.path.isEmpty()
                         ? QStringLiteral("Niet teruggezet: %1.").arg(failure.message)
                         : QStringLiteral("Niet teruggezet: %1 (%2).")
                               .arg(QFileInfo(failure.path).fileName(), failure.message));
    return lines.join(QLatin1Char('\n'));
}

} // namespace profiles
