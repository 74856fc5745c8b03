// The pointer on Windows in physical pixels: the program is aware of each monitor's scale
// (as Qt 6 makes it), so that Windows gives and places the cursor by physical desktop
// pixels, where Qt's events give whole logical points only.

#include "platform/screen/ScreenGrabber.h"

#include <windows.h>

namespace platform {

std::optional<QPoint> ScreenGrabber::pointerPixelWin() {
    POINT at;
    if (!::GetCursorPos(&at))
        return {}; // a desktop that is not the user's (the secure desktop, a locked screen)
    return QPoint(at.x, at.y);
}

bool ScreenGrabber::movePointerByWin(const QPoint& pixels) {
    POINT at;
    return ::GetCursorPos(&at) && ::SetCursorPos(at.x + pixels.x(), at.y + pixels.y());
}

} // namespace platform
