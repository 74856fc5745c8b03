// The screen colour picker: a drag from ColorPanel shows the magnifier over the screen;
// the release puts the colour under the pointer on the clipboard.

#include "app/MainForm.h"
#include "controls/ScreenPick.h"
#include "platform/ErrorBox.h"

#include <QClipboard>
#include <QGuiApplication>

void TMainForm::wirePicker() {
    auto* pick = new ScreenPick(ui.ColorPanel, ui.Magnifier, this);
    connect(pick, &ScreenPick::colorPicked, this, [this](color::TColor picked) {
        QGuiApplication::clipboard()->setText(color::ColorToHtml(picked));
        platform::RunGuarded(this, [this, picked] { RememberPick(picked); });
    });
}
