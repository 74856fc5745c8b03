#pragma once

// Tintorel's main window for the benchmarks that drive it from inside: the same start as
// the program's own, with its settings in a folder of their own and message boxes
// answered at once.

#include "app/MainForm.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace bench {

class Window {
public:
    Window(int& argc, char** argv) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_DATA_HOME", home_.path().toUtf8()); // the settings go nowhere real
        QApplication::setStyle(QStringLiteral("Fusion"));
        app_ = std::make_unique<QApplication>(argc, argv);
        platform::LoadApplicationFonts();
        platform::MessageBoxes::setHandler([](platform::MessageBoxes::Kind, const QString&) {});
        form_ = std::make_unique<TMainForm>();
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_.get()))
            qFatal("the window was never shown");
    }

    TMainForm& form() { return *form_; }

private:
    QTemporaryDir home_;
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<TMainForm> form_;
};

} // namespace bench
