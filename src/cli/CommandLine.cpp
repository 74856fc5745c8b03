/*
 * Sets up the program's options on a QCommandLineParser, tells whether a parsed command line asks
 * for a command or for the window, and runs that command. DescribeOptions must run before parsing.
 * AsksForCommand and RunCommand then read the same parser. RunCommand first checks the combination
 * of options, then fills a Request with the settings folder, the install folder and the profile
 * selection. It hands that Request to one of the four command functions. Any WrongUse thrown along
 * the way becomes exit code 2, and any other Exception becomes exit code 1.
 */
#include "cli/CommandLine.h"

#include "cli/Commands.h"
#include "settings/ProgramSettings.h"
#include "settings/SettingsFolder.h"
#include "util/Errors.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

// Each option by its Dutch name and the English one for scripts.
const QStringList kApply{QStringLiteral("toepassen"), QStringLiteral("apply")};
const QStringList kCheck{QStringLiteral("controleer"), QStringLiteral("check")};
const QStringList kPoints{QStringLiteral("herstelpunten"), QStringLiteral("restore-points")};
const QStringList kRestore{QStringLiteral("terugzetten"), QStringLiteral("restore")};
const QStringList kFolder{QStringLiteral("map"), QStringLiteral("folder")};
const QStringList kProfile{QStringLiteral("profiel"), QStringLiteral("profile")};
const QStringList kAll{QStringLiteral("alle-profielen"), QStringLiteral("all-profiles")};
const QStringList kStrict{QStringLiteral("streng"), QStringLiteral("strict")};
const QString kJson = QStringLiteral("json");

// Only the first name of each command is listed, because QCommandLineParser::isSet reports an
// option under any of its names; "--apply" is found by asking for "toepassen".
const QStringList& commandOptions() {
    static const QStringList commands{kApply[0], kCheck[0], kPoints[0], kRestore[0]};
    return commands;
}

// The --map value wins; without it, the folder remembered in the program's settings file is used.
// The result is absolute and cleaned, so "./g/" with working directory /srv comes back as
// "/srv/g".
QString folderOf(const QCommandLineParser& parser, const QString& settingsFolder) {
    QString folder = parser.value(kFolder[0]);
    if (folder.isEmpty()) {
        // The file name is appended directly, so settingsFolder is expected to end with a
        // separator.
        folder = settings::LoadProgramSettings(settingsFolder + QStringLiteral("Tintorel.ini"))
                     .installFolder;
        if (folder == settings::kNone)
            throw WrongUse(QStringLiteral("er is geen map van Genarbo bekend; geef er een met "
                                          "--map MAP"));
    }
    // isDir is false both for a missing path and for a path that is a file, so both give the same
    // refusal.
    if (!QFileInfo(folder).isDir())
        throw WrongUse(QStringLiteral("de map %1 bestaat niet").arg(folder));
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// The command asked for, with what it needs checked; throws WrongUse.
QString checkedCommand(const QCommandLineParser& parser) {
    // Every command option that was set is collected, so the message can name them all at once,
    // for example "--toepassen en --controleer".
    QStringList asked;
    for (const QString& command : commandOptions())
        if (parser.isSet(command))
            asked.append(command);
    if (asked.size() > 1)
        throw WrongUse(QStringLiteral("geef één opdracht, niet --%1")
                           .arg(asked.join(QStringLiteral(" en --"))));
    // With no command, value(0) gives an empty string; RunCommand treats that as "no command
    // given".
    const QString command = asked.value(0);
    const bool names = parser.isSet(kProfile[0]) || parser.isSet(kAll[0]);
    if (parser.isSet(kProfile[0]) && parser.isSet(kAll[0]))
        throw WrongUse(QStringLiteral("geef --profiel of --alle-profielen, niet beide"));
    // An empty command also fails this test, so --profiel without a command is refused here,
    // before RunCommand asks for a command.
    if (names && command != kApply[0] && command != kCheck[0])
        throw WrongUse(QStringLiteral("--profiel en --alle-profielen horen bij --toepassen en "
                                      "--controleer"));
    if (parser.isSet(kStrict[0]) && command != kCheck[0])
        throw WrongUse(QStringLiteral("--streng hoort bij --controleer"));
    const QStringList positional = parser.positionalArguments();
    // --controleer takes either one palette argument or a profile selection (with --map or a
    // profile option), never both. With neither, it checks the current profile.
    if (command == kCheck[0]) {
        if (positional.size() > 1)
            throw WrongUse(QStringLiteral("--controleer neemt één palet"));
        if (positional.size() == 1 && (names || parser.isSet(kFolder[0])))
            throw WrongUse(QStringLiteral("--controleer neemt een palet of profielen, niet beide"));
    } else if (!positional.isEmpty()) {
        throw WrongUse(QStringLiteral("onbekend argument: %1").arg(positional.first()));
    }
    return command;
}

} // namespace

void DescribeOptions(QCommandLineParser& parser) {
    // Single-dash words are read as long options, so Qt's "-platform xcb" matches the hidden
    // option registered below instead of being split into letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Wijzig en bewaar kleuren van de Genarbo interface\n\nZonder opdracht "
                       "opent het venster. De opdrachten werken zonder beeldscherm; ze geven "
                       "0 als alles lukte, 1 als iets niet lukte of een paar te zwak is, en 2 "
                       "bij een verkeerd gebruik.\nInstellingen en herstelpunten: %1")
            .arg(QDir::toNativeSeparators(settings::SettingsFolder())));
    parser.addHelpOption();
    parser.addVersionOption();
    // Each option carries both of its names; the ones given a value name take a value.
    parser.addOptions({
        {kApply,
         QStringLiteral("Zet de kleuren van het palet in het actuele profiel (of de profielen "
                        "van --profiel of --alle-profielen), met één herstelpunt."),
         QStringLiteral("PALET.palt")},
        {kCheck,
         QStringLiteral("Controleer de leesbaarheid van de kleuren van een palet (PALET.palt als "
                        "argument) of van profielen; noemt elk zwak paar met zijn waarden per "
                        "kleurenzien.")},
        {kPoints, QStringLiteral("Toon de herstelpunten, het nieuwste als 1.")},
        {kRestore, QStringLiteral("Zet herstelpunt N terug."), QStringLiteral("N")},
        {kFolder, QStringLiteral("De map van Genarbo (anders de map die Tintorel onthield)."),
         QStringLiteral("MAP")},
        {kProfile, QStringLiteral("Een profiel in die map; mag vaker."),
         QStringLiteral("NAAM.ini")},
        {kAll, QStringLiteral("Alle profielen in die map.")},
        {kStrict, QStringLiteral("Controleer tegen het strenge contrast van 7 : 1.")},
        {kJson, QStringLiteral("Uitvoer voor scripts: een JSON-object per regel.")},
    });
    parser.addPositionalArgument(QStringLiteral("PALET.palt"),
                                 QStringLiteral("Het palet van --controleer."),
                                 QStringLiteral("[PALET.palt]"));
    // These Qt options take a value. They are hidden from --help and only registered, so the
    // parser accepts them rather than refusing them as unknown.
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                             "qmljsdebugger", "qwindowgeometry", "qwindowicon", "qwindowtitle",
                             "session", "display", "geometry", "style", "stylesheet"}) {
        QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("waarde"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // These Qt options are flags without a value, registered and hidden for the same reason.
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option{QLatin1String(name)};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Help, version and the hidden Qt options do not count. Only our own options or a positional
// argument choose command mode, so "tintorel --json" alone runs as a command and ends with exit
// code 2 for lacking one.
bool AsksForCommand(const QCommandLineParser& parser) {
    for (const QStringList* names :
         {&kApply, &kCheck, &kPoints, &kRestore, &kFolder, &kProfile, &kAll, &kStrict})
        if (parser.isSet(names->first()))
            return true;
    return parser.isSet(kJson) || !parser.positionalArguments().isEmpty();
}

int RunCommand(const QCommandLineParser& parser, QTextStream& out, QTextStream& err) {
    // Output is built before the try block, so even a wrong use is reported through it, on err.
    Output output(out, err, parser.isSet(kJson));
    try {
        const QString command = checkedCommand(parser);
        if (command.isEmpty())
            throw WrongUse(QStringLiteral("geef een opdracht: --toepassen, --controleer, "
                                          "--herstelpunten of --terugzetten (zie --help)"));
        Request request;
        request.settingsFolder = settings::SettingsFolder();
        request.profileNames = parser.values(kProfile[0]);
        request.allProfiles = parser.isSet(kAll[0]);
        request.strict = parser.isSet(kStrict[0]);
        // Only --herstelpunten, and --controleer with a palette argument, can work without a known
        // folder. For example, "--controleer x.palt" with no --map and no remembered folder goes
        // on with an empty installation.
        const bool needsFolder = command != kPoints[0] &&
                                 !(command == kCheck[0] && !parser.positionalArguments().isEmpty());
        try {
            request.installation =
                profiles::GenarboInstallation::at(folderOf(parser, request.settingsFolder));
        } catch (const WrongUse&) {
            // The list of points and the check of a palette need no folder unless one is
            // given.
            if (needsFolder || parser.isSet(kFolder[0]))
                throw;
            request.installation = profiles::GenarboInstallation::at({});
        }
        // checkedCommand returns one of the four commands or an empty string, and the empty case
        // was refused above, so the last return handles --terugzetten.
        if (command == kApply[0])
            return ApplyPalette(request, parser.value(kApply[0]), output);
        if (command == kCheck[0])
            return CheckReadability(request, parser.positionalArguments().value(0), output);
        if (command == kPoints[0])
            return ListRestorePoints(request, output);
        return RestorePoint(request, parser.value(kRestore[0]), output);
    } catch (const WrongUse& e) {
        output.warning(QStringLiteral("tintorel: ") + e.message());
        return kWrongUse;
    } catch (const Exception& e) {
        output.warning(QStringLiteral("tintorel: ") + e.message());
        return kSomeNotDone;
    }
}

} // namespace cli
