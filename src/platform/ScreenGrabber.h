#pragma once

#include "platform/ScreenAccess.h"

namespace platform {

// Reads the screen where the windowing system allows it (X11, Windows): every screen's
// picture, side by side in physical pixels. The desktop has no colour picker of its own.
class ScreenGrabber : public ScreenAccess {
public:
    DesktopSnapshot grabDesktop(const QScreen* screen) override;
    void pickColor(QObject* context, AnswerHandler answer) override;
    // On X11 to the physical pixel; elsewhere by logical pixels, which is all Qt offers.
    void movePointerBy(const QPoint& pixels) override;

private:
    // False where the program does not run on X11.
    static bool movePointerByX11(const QPoint& pixels);
};

} // namespace platform
