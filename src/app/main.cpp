#include "app/MainForm.h"
#include "cli/CommandLine.h"

#include "platform/Fonts.h"
#include "platform/HelpFile.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// A windowed program has no console of its own: started from one, and its output not sent
// elsewhere, it writes its answers (help, the version, a refused option, a command's lines)
// there.
void writeToParentConsole() {
    if (::GetStdHandle(STD_OUTPUT_HANDLE) == nullptr && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
}
#endif

// The command line as the parser reads it, before any application object is made.
bool parses(QCommandLineParser& parser, int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    cli::DescribeOptions(parser);
    return parser.parse(arguments);
}

// Answers --help and --version, and refuses unknown options (exit code 2), and ends the
// program then; otherwise returns.
void processCommandLine(const QCoreApplication& app, QCommandLineParser& parser) {
    QCoreApplication::setApplicationName(QStringLiteral("Tintorel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TINTOREL_VERSION));
    platform::LoadQtTranslations();
    // Where the help is, which only the program knows once it runs.
    const QString help = platform::HelpFile::readable(platform::HelpFile::besideProgram());
    parser.setApplicationDescription(parser.applicationDescription() + QStringLiteral("\nHelp: ") +
                                     QDir::toNativeSeparators(help));
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(parser.errorText()));
        std::exit(cli::kWrongUse);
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
    {
        // Help, the version, a refusal or a command: on the terminal, without a display.
        QCommandLineParser parser;
        if (!parses(parser, argc, argv) || parser.isSet(QStringLiteral("help")) ||
            parser.isSet(QStringLiteral("help-all")) || parser.isSet(QStringLiteral("version")) ||
            cli::AsksForCommand(parser)) {
            QCoreApplication terminal(argc, argv);
            QCommandLineParser own;
            cli::DescribeOptions(own);
            processCommandLine(terminal, own);
            QTextStream out(stdout);
            QTextStream err(stderr);
            return cli::RunCommand(own, out, err);
        }
    }

    platform::PrepareFonts();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    QCommandLineParser parser;
    cli::DescribeOptions(parser);
    processCommandLine(app, parser);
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
