#pragma once

#include "platform/screen/ScreenAccess.h"

namespace platform {

// Reads the screen where the windowing system allows it (X11, Windows): every screen's
// picture, side by side in physical pixels. The desktop has no colour picker of its own.
class ScreenGrabber : public ScreenAccess {
public:
    DesktopSnapshot grabDesktop(const QScreen* screen) override;
    void pickColor(QObject* context, AnswerHandler answer) override;
    // On X11 from the X server, on Windows from Windows; elsewhere none, and the mouse
    // events' positions count.
    std::optional<QPoint> pointerPixel() override;
    // On X11 and Windows to the physical pixel; elsewhere by logical pixels, which is all
    // Qt offers.
    void movePointerBy(const QPoint& pixels) override;

private:
    // Where the program does not run on X11: none, and false.
    static std::optional<QPoint> pointerPixelX11();
    static bool movePointerByX11(const QPoint& pixels);
    static std::optional<QPoint> pointerPixelWin();
    static bool movePointerByWin(const QPoint& pixels);
};

} // namespace platform
