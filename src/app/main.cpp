#include "app/MainForm.h"

#include "platform/Fonts.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// A windowed program has no console of its own: started from one, and its output not sent
// elsewhere, it writes its answers (help, the version, a refused option) there.
void writeToParentConsole() {
    if (::GetStdHandle(STD_OUTPUT_HANDLE) == nullptr && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
}
#endif

// Our options, and Qt's own, which QApplication takes off the command line (as "-platform
// xcb" or "-style fusion"): known, so that they are not refused before it can.
void describeCommandLine(QCommandLineParser& parser) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Wijzig en bewaar kleuren van de Genarbo interface"));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                             "qmljsdebugger", "qwindowgeometry", "qwindowicon", "qwindowtitle",
                             "session", "display", "geometry", "style", "stylesheet"}) {
        QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("waarde"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option{QLatin1String(name)};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Whether the command line asks only for an answer on the terminal (help, the version,
// or the refusal of an unknown option), which must come without a display.
bool asksTheTerminal(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCommandLineParser parser;
    describeCommandLine(parser);
    return !parser.parse(arguments) || parser.isSet(QStringLiteral("help")) ||
           parser.isSet(QStringLiteral("help-all")) || parser.isSet(QStringLiteral("version"));
}

// Answers --help and --version, and refuses unknown options (exit code 2), and ends the
// program then; otherwise returns.
void processCommandLine(const QCoreApplication& app) {
    QCoreApplication::setApplicationName(QStringLiteral("Tintorel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TINTOREL_VERSION));
    platform::LoadQtTranslations();
    QCommandLineParser parser;
    describeCommandLine(parser);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(parser.errorText()));
        std::exit(2);
    }
    parser.process(app);
}

} // namespace

int main(int argc, char** argv) {
#ifdef Q_OS_WIN
    writeToParentConsole();
#endif
#ifdef SIGXFSZ
    // A write past the file size limit fails like one onto a full disk, which every save
    // checks, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (asksTheTerminal(argc, argv)) {
        QCoreApplication terminal(argc, argv);
        processCommandLine(terminal);
    }

    platform::PrepareFonts();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    processCommandLine(app);
    QGuiApplication::setDesktopFileName(QStringLiteral(TINTOREL_APP_ID));
    QIcon icon;
    for (const int size : {TINTOREL_WINDOW_ICON_SIZES})
        icon.addFile(QStringLiteral(":/icon/%1x%1/" TINTOREL_APP_ID ".png").arg(size),
                     {size, size});
    QApplication::setWindowIcon(icon);
    platform::LoadApplicationFonts();

    auto* mainForm = new TMainForm;
    mainForm->show();
    mainForm->LookForGenarboUnderWine();
    const int result = QApplication::exec();
    // Destroying the window saves the settings (or says why it cannot).
    delete mainForm;
    return result;
}
