/*
 * Carries out the four command-line commands against a Request, writing through an Output that
 * prints either text lines or one JSON object per line. Request::profiles turns --profiel,
 * --alle-profielen or neither into profile paths. Each command returns its exit code. Misuse is
 * thrown as WrongUse for the caller to turn into code 2. Applying and restoring first report any
 * interrupted saves recovered from the settings folder before touching profiles.
 */
#include "cli/Commands.h"

#include "cli/CommandLine.h"
#include "color/ColorVision.h"
#include "color/ReadabilityChecks.h"
#include "color/ReadableProposal.h"
#include "ini/RestorePoints.h"
#include "profiles/ProfileColorFile.h"
#include "profiles/ProfileSaves.h"
#include "profiles/RestorePointTexts.h"
#include "profiles/SavePreparation.h"
#include "util/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace cli {

// Each line is flushed at once, so a script reading the pipe sees every result as soon as it is
// written.
void Output::line(const QString& text, const QJsonObject& object) {
    if (m_json)
        m_out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
    else
        m_out << text << '\n';
    m_out.flush();
}

// In JSON mode the summary is dropped, so standard output holds nothing but one object per line.
void Output::summary(const QString& text) {
    if (!m_json)
        m_out << text << '\n';
    m_out.flush();
}

// Warnings are always plain text on err, in JSON mode too.
void Output::warning(const QString& text) {
    m_err << text << '\n';
    m_err.flush();
}

// --alle-profielen wins over names, and names win over the current profile. A name given twice
// yields its path twice, since nothing removes duplicates.
QStringList Request::profiles() const {
    if (allProfiles) {
        if (installation.profiles.isEmpty())
            throw WrongUse(QStringLiteral("de map %1 heeft geen profielen")
                               .arg(QDir::toNativeSeparators(installation.folder)));
        return installation.profiles;
    }
    if (profileNames.isEmpty()) {
        if (!installation.hasCurrentProfile())
            throw WrongUse(QStringLiteral("er is geen actueel profiel in %1; noem een profiel "
                                          "met --profiel of kies --alle-profielen")
                               .arg(QDir::toNativeSeparators(installation.folder)));
        return {installation.currentProfilePath()};
    }
    QStringList paths;
    for (const QString& name : profileNames) {
        // A name that the folder does not hold is tried all the same, so that the save says
        // by name that it is not there; one that leads elsewhere is refused.
        const QString path = installation.profileNamed(name);
        if (path.isEmpty())
            throw WrongUse(QStringLiteral("%1 is geen profiel van %2")
                               .arg(name, QDir::toNativeSeparators(installation.folder)));
        paths.append(path);
    }
    return paths;
}

namespace {

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// The palette's or profile's colours, every text a colour; throws WrongUse otherwise.
profiles::ProfileColors readColors(const QString& path) {
    try {
        profiles::ProfileColors colors = profiles::ReadProfileColors(path);
        // Called only for its check that every text is a colour; the result is not kept here.
        color::SlotColorsOf(colors.texts);
        return colors;
    } catch (const Exception& e) {
        // Any read or colour failure becomes a WrongUse, so an unreadable palette gives exit code
        // 2.
        throw WrongUse(e.message());
    }
}

void reportRecovered(const std::vector<ini::InterruptedSave>& saves, Output& output) {
    for (const ini::InterruptedSave& save : saves)
        output.warning(profiles::InterruptedSaveText(save));
}

} // namespace

int ApplyPalette(const Request& request, const QString& palette, Output& output) {
    // The palette is read and the targets are resolved before recovery and cleaning, so a wrong
    // use stops the command before anything on disk is touched.
    const profiles::ProfileColors colors = readColors(palette);
    const QStringList paths = request.profiles();
    // As the window's start does, before anything is read.
    reportRecovered(profiles::RecoverSaves(request.settingsFolder), output);
    reportRecovered(profiles::CleanGenarboFolder(request.installation.folder), output);
    profiles::SaveIntoProfilesOptions options;
    options.settingsFolder = request.settingsFolder;
    options.genarboFolder = request.installation.folder;
    // A failing profile does not stop the others; each one gets its own line below.
    options.stopAtFailure = false;
    const profiles::SaveIntoProfilesReport report =
        profiles::SaveIntoProfiles(paths, colors, options);
    // When the restore point cannot be made, nothing was saved and no per-profile lines follow.
    if (report.refusedForPoint) {
        output.warning(profiles::PointRoomRefusal(*report.refusedForPoint));
        return kSomeNotDone;
    }
    for (const profiles::ProfileSaved& saved : report.profiles) {
        QJsonObject object{{QStringLiteral("profile"), fileName(saved.path)},
                           {QStringLiteral("path"), QDir::toNativeSeparators(saved.path)},
                           {QStringLiteral("saved"), !saved.failure}};
        if (saved.failure)
            object.insert(QStringLiteral("reason"), *saved.failure);
        output.line(fileName(saved.path) +
                        (saved.failure ? QStringLiteral(": niet bewaard: ") + *saved.failure
                                       : QStringLiteral(": bewaard")),
                    object);
    }
    output.summary(QStringLiteral("Bewaard: %1 van de %2 profielen.")
                       .arg(report.savedCount())
                       .arg(report.profiles.size()));
    // For example, with 3 profiles and 2 saved, the summary reads "Bewaard: 2 van de 3 profielen."
    // and the exit code is 1.
    return report.savedCount() == report.profiles.size() ? kAllDone : kSomeNotDone;
}

int CheckReadability(const Request& request, const QString& palette, Output& output) {
    // A palette argument is checked alone; otherwise the selected profiles are checked, the
    // current one by default.
    const QStringList sources = palette.isEmpty() ? request.profiles() : QStringList{palette};
    // weak counts failing checks over all sources together, and unread records that some profile
    // could not be read. Either one makes the exit code 1.
    int weak = 0;
    bool unread = false;
    for (const QString& source : sources) {
        profiles::ProfileColors colors;
        try {
            colors = readColors(source);
        } catch (const WrongUse& e) {
            // A palette that cannot be read is a wrong use; a profile among others is named.
            if (!palette.isEmpty())
                throw;
            output.warning(
                QStringLiteral("%1: niet gelezen: %2").arg(fileName(source), e.message()));
            unread = true;
            continue;
        }
        // As the window checks them at its start: "Referentie gezet" on.
        const color::SlotColors slotColors = color::SlotColorsOf(colors.texts);
        // The strict flag only swaps the contrast limit, 7 instead of 4.5.
        const color::ReadabilityContext context{true, colors.includeLists,
                                                request.strict ? color::kEnhancedContrast
                                                               : color::kMinimumContrast};
        const QList<color::ReadabilityCheck> checks = color::ReadabilityChecks(slotColors, context);
        // proposals runs parallel to checks, so proposals[c] belongs to checks[c].
        const QList<std::optional<color::ReadableProposal>> proposals =
            color::ProposeForWeakPairs(slotColors, context, checks);
        for (qsizetype c = 0; c < checks.size(); ++c) {
            const color::ReadabilityCheck& check = checks[c];
            if (!check.fails())
                continue;
            ++weak;
            QStringList values, weakFor;
            QJsonObject measures;
            QJsonArray failing;
            // For each simulated vision, the measure goes into both the text and the JSON values.
            // Only the visions that fail are listed as weak.
            for (std::size_t i = 0; i < check.visionCount; ++i) {
                const QString vision = color::VisionName(color::kCheckedVisions[i]);
                values.append(vision + QLatin1Char(' ') +
                              color::MeasureText(check.kind, check.measure[i]));
                measures.insert(vision, check.measure[i]);
                if (check.failsFor(i)) {
                    weakFor.append(vision);
                    failing.append(vision);
                }
            }
            const bool contrast = check.kind == color::ReadabilityCheck::Contrast;
            QJsonObject object{{QStringLiteral("source"), fileName(source)},
                               {QStringLiteral("pair"), check.description},
                               {QStringLiteral("kind"), contrast ? QStringLiteral("contrast")
                                                                 : QStringLiteral("difference")},
                               {QStringLiteral("first"), check.firstColor.name()},
                               {QStringLiteral("second"), check.secondColor.name()},
                               {QStringLiteral("limit"), check.limit},
                               {QStringLiteral("values"), measures},
                               {QStringLiteral("weakFor"), failing}};
            QString proposal = QStringLiteral("geen voorstel");
            if (const std::optional<color::ReadableProposal>& p = proposals[c]) {
                const color::ColorSlot& slot = color::kColorSlots[p->slot];
                // ΔE is printed with one decimal and a decimal comma, so 3.14159 becomes "3,1".
                // The JSON keeps the unrounded number.
                proposal = QStringLiteral("voorstel: %1 %2 (ΔE %3)")
                               .arg(QString::fromUtf8(slot.label), p->color.name().toUpper(),
                                    QString::number(p->deltaE, 'f', 1)
                                        .replace(QLatin1Char('.'), QLatin1Char(',')));
                object.insert(QStringLiteral("proposal"),
                              QJsonObject{{QStringLiteral("slot"), QLatin1String(slot.key)},
                                          {QStringLiteral("color"), p->color.name().toUpper()},
                                          {QStringLiteral("deltaE"), p->deltaE}});
            }
            output.line(QStringLiteral("%1: %2: %3 (te zwak voor %4); %5")
                            .arg(fileName(source), check.description,
                                 values.join(QStringLiteral(", ")),
                                 weakFor.join(QStringLiteral(", ")), proposal),
                        object);
        }
    }
    output.summary(weak == 0 ? QStringLiteral("Geen zwakke paren.")
                             : QStringLiteral("Zwakke paren: %1.").arg(weak));
    // For example, two profiles with no weak pair, one of which could not be read, give exit code
    // 1.
    return weak == 0 && !unread ? kAllDone : kSomeNotDone;
}

// Always returns 0. With no points, only the summary is written, so JSON mode prints nothing at
// all.
int ListRestorePoints(const Request& request, Output& output) {
    const std::vector<ini::RestorePoint> points = ini::ListRestorePoints(request.settingsFolder);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ini::RestorePoint& point = points[i];
        output.line(QStringLiteral("%1. %2").arg(i + 1).arg(
                        profiles::RestorePointLine(point, request.installation.folder)),
                    {{QStringLiteral("number"), int(i + 1)},
                     {QStringLiteral("time"), point.time.toString(Qt::ISODate)},
                     {QStringLiteral("folder"), QDir::toNativeSeparators(point.genarboFolder)},
                     {QStringLiteral("profiles"), point.fileCount},
                     {QStringLiteral("cutShort"), point.cutShort},
                     {QStringLiteral("damaged"), point.damaged},
                     {QStringLiteral("file"), QDir::toNativeSeparators(point.file)}});
    }
    if (points.empty())
        output.summary(QStringLiteral("Er is nog geen herstelpunt. Elk bewaren van kleuren in "
                                      "profielen maakt er een."));
    return kAllDone;
}

int RestorePoint(const Request& request, const QString& number, Output& output) {
    const std::vector<ini::RestorePoint> points = ini::ListRestorePoints(request.settingsFolder);
    bool ok = false;
    const int n = number.toInt(&ok);
    // "abc" fails toInt and "0" is below 1. With 3 points, "4" is refused with the message
    // offering 1 to 3.
    if (!ok || n < 1 || n > int(points.size()))
        throw WrongUse(
            points.empty()
                ? QStringLiteral("er is nog geen herstelpunt")
                : QStringLiteral("kies een herstelpunt van 1 tot %1 (zie --herstelpunten)")
                      .arg(points.size()));
    // Interrupted saves are recovered only after the number is accepted, and before the restore
    // reads any profile.
    reportRecovered(profiles::RecoverSaves(request.settingsFolder), output);
    ini::RestoreReport report;
    try {
        report = ini::Restore(points[std::size_t(n - 1)], request.installation.folder);
    } catch (const Exception& e) {
        output.warning(e.message());
        return kSomeNotDone;
    }
    const auto line = [&](const QString& path, bool restored, const QString& reason) {
        QJsonObject object{{QStringLiteral("profile"), fileName(path)},
                           {QStringLiteral("path"), QDir::toNativeSeparators(path)},
                           {QStringLiteral("restored"), restored}};
        if (!restored)
            object.insert(QStringLiteral("reason"), reason);
        output.line(fileName(path) + (restored ? QStringLiteral(": teruggezet")
                                               : QStringLiteral(": niet teruggezet: ") + reason),
                    object);
    };
    // Restored profiles come first, then those changed since by another program, then the
    // failures. Only the last two make the exit code 1.
    for (const QString& path : report.restored)
        line(path, true, {});
    for (const QString& path : report.changedSince)
        line(path, false, QStringLiteral("sindsdien door een ander programma gewijzigd"));
    for (const ini::RestoreReport::Failure& failure : report.failed)
        line(failure.path, false, failure.message);
    output.summary(profiles::RestoreReportText(report));
    return report.changedSince.isEmpty() && report.failed.empty() ? kAllDone : kSomeNotDone;
}

} // namespace cli
