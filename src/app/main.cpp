#include "app/MainForm.h"

#include "platform/Fonts.h"

#include <QApplication>

int main(int argc, char** argv) {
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
