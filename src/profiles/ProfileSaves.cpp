#include "profiles/ProfileSaves.h"

#include "ini/FileSave.h"
#include "util/Errors.h"

#include <QLocale>

#include <memory>

namespace profiles {

std::size_t SaveIntoProfilesReport::savedCount() const {
    std::size_t saved = 0;
    for (const ProfileSaved& profile : profiles)
        saved += !profile.failure;
    return saved;
}

const ProfileSaved* SaveIntoProfilesReport::firstFailure() const {
    for (const ProfileSaved& profile : profiles)
        if (profile.failure)
            return &profile;
    return nullptr;
}

SaveIntoProfilesReport SaveIntoProfiles(const QStringList& profiles, const ProfileColors& colors,
                                        const SaveIntoProfilesOptions& options) {
    SaveIntoProfilesReport report;
    // One restore point for the whole command, where it fits.
    auto point =
        std::make_unique<ini::RestorePointWriter>(options.settingsFolder, options.genarboFolder);
    const ini::PointRoom room = point->room(ini::RestorePointWriter::bytesFor(profiles));
    if (room.verdict != ini::PointRoom::Fits) {
        if (!options.saveWithoutPoint || !options.saveWithoutPoint(room)) {
            report.refusedForPoint = room;
            return report;
        }
        point.reset();
    }
    // The folder's new names are synced once, before the command reports.
    const ini::FolderSyncs folderSyncs;
    for (const QString& path : profiles) {
        try {
            if (options.write)
                options.write(path, point.get());
            else
                WriteProfileColors(path, colors, ini::IfMissing::Refuse, point.get());
            report.profiles.push_back({path, std::nullopt});
        } catch (const Exception& e) {
            report.profiles.push_back({path, e.message()});
            if (options.stopAtFailure)
                return report;
            continue;
        }
        if (options.afterEach && !options.afterEach(report.savedCount())) {
            report.stoppedByUser = true;
            return report;
        }
    }
    return report;
}

namespace {

QString megabytes(qint64 bytes) {
    return QLocale(QLocale::Dutch).toString(double(bytes) / (1 << 20), 'f', 1) +
           QStringLiteral(" MB");
}

QString roomReason(const ini::PointRoom& room) {
    if (room.verdict == ini::PointRoom::TooLarge)
        return QStringLiteral("Een herstelpunt van deze profielen zou %1 worden, meer dan de %2 "
                              "die herstelpunten samen mogen innemen.")
            .arg(megabytes(room.bytes), megabytes(room.available));
    return QStringLiteral("Een herstelpunt van deze profielen zou %1 worden, maar op de schijf "
                          "van de instellingen is nog maar %2 te missen.")
        .arg(megabytes(room.bytes), megabytes(room.available));
}

} // namespace

QString PointRoomQuestion(const ini::PointRoom& room) {
    return roomReason(room) +
           QStringLiteral(" Toch bewaren, zonder herstelpunt? Dit bewaren kan dan niet worden "
                          "teruggezet.");
}

QString PointRoomRefusal(const ini::PointRoom& room) {
    return roomReason(room) + QStringLiteral(" Er is niets bewaard.");
}

} // namespace profiles
