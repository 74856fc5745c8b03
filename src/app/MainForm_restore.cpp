// Putting profiles back as they were before a save: the restore points that the saves into
// profiles leave in the settings folder.

#include "app/MainForm.h"

#include "ini/RestorePoints.h"
#include "platform/ChoiceDialog.h"
#include "platform/MessageBoxes.h"
#include "settings/SettingsFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>

namespace {

QString ProfileCount(int count) {
    return count == 1 ? QStringLiteral("1 profiel") : QStringLiteral("%1 profielen").arg(count);
}

// "15-12-2026 21:40:12, 30 profielen", with the folder where it is not Genarbo's current one.
QString PointLine(const ini::RestorePoint& point, const QString& currentFolder) {
    QString line = point.time.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")) +
                   QStringLiteral(", ") + ProfileCount(point.fileCount);
    if (QDir(point.genarboFolder) != QDir(currentFolder))
        line += QStringLiteral(" in ") + QDir::toNativeSeparators(point.genarboFolder);
    return line;
}

QString FileNames(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths)
        names.append(QFileInfo(path).fileName());
    return names.join(QStringLiteral(", "));
}

QString ReportText(const ini::RestoreReport& report) {
    QStringList lines;
    lines.append(QStringLiteral("Teruggezet: %1.").arg(ProfileCount(int(report.restored.size()))));
    if (!report.changedSince.isEmpty())
        lines.append(QStringLiteral("Niet teruggezet, want sindsdien door een ander programma "
                                    "gewijzigd: %1.")
                         .arg(FileNames(report.changedSince)));
    for (const ini::RestoreReport::Failure& failure : report.failed)
        lines.append(QStringLiteral("Niet teruggezet: %1 (%2).")
                         .arg(QFileInfo(failure.path).fileName(), failure.message));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void TMainForm::ProfielenTerugzetten() {
    const std::vector<ini::RestorePoint> points =
        ini::ListRestorePoints(settings::SettingsFolder());
    if (points.empty()) {
        platform::MessageBoxes::information(
            this, QStringLiteral("Er is nog geen herstelpunt. Elk bewaren van kleuren in "
                                 "profielen maakt er een."));
        return;
    }
    QStringList lines;
    for (const ini::RestorePoint& point : points)
        lines.append(PointLine(point, InstallFolder));
    const std::optional<int> chosen = platform::ChoiceDialog::choose(
        this,
        QStringLiteral("Kies een herstelpunt: de profielen krijgen de kleuren terug van vóór "
                       "dat bewaren."),
        lines);
    if (!chosen)
        return;
    const ini::RestoreReport report = [&] {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto waited = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        return ini::Restore(points.at(std::size_t(*chosen)));
    }();
    // The current profile no longer holds the scheme shown.
    if (report.restored.contains(QFileInfo(ProfilePath).absoluteFilePath()))
        ShowModified(true);
    platform::MessageBoxes::information(this, ReportText(report));
}
