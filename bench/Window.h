#pragma once

// Tintorel's main window for the benchmarks that drive it from inside: the same start as
// the program's own, with its settings in a folder of their own and message boxes
// answered at once; and a colour chosen in it as the user chooses one.

#include "app/MainForm.h"
#include "controls/ColorComboBox.h"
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

// Takes entry `first` of the box's list, or `second` where the box shows the first's colour
// already, as a click in the open list takes it (the box's own change and the window's
// change handler, which puts the colour into the scheme): a colour other than the one the
// box showed. Returns the colour taken.
inline color::TColor chooseAnotherInList(TColorComboBox& box, int first, int second) {
    const int entry =
        box.ColorValue() == TColorComboBox::ColorValues.at(size_t(first)) ? second : first;
    emit box.activated(entry);
    return TColorComboBox::ColorValues.at(size_t(entry));
}

} // namespace bench
