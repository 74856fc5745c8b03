// Putting profiles back as they were before a save: the restore points that the saves into
// profiles leave in the settings folder.

#include "app/MainForm.h"

#include "ini/RestorePoints.h"
#include "platform/ChoiceDialog.h"
#include "platform/MessageBoxes.h"
#include "profiles/RestorePointTexts.h"
#include "settings/SettingsFolder.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>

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
        lines.append(profiles::RestorePointLine(point, m_installation.folder));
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
        return ini::Restore(points.at(std::size_t(*chosen)), m_installation.folder);
    }();
    // The current profile no longer holds the scheme shown, nor any step of its history.
    if (report.restored.contains(QFileInfo(m_installation.currentProfile).absoluteFilePath())) {
        m_history.stack().resetClean();
        ShowModified(true);
    }
    platform::MessageBoxes::information(this, profiles::RestoreReportText(report));
}
