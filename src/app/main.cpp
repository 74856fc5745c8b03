#include "app/MainForm.h"

#include "platform/Fonts.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A write past the file size limit fails like one onto a full disk, which every save
    // checks, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tintorel"));
    platform::LoadApplicationFonts();

    auto* mainForm = new TMainForm;
    mainForm->show();
    const int result = QApplication::exec();
    // Destroying the window saves the settings (or says why it cannot).
    delete mainForm;
    return result;
}
