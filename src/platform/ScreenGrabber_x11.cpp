// Moving the pointer on X11 by physical pixels: Qt places it by logical points only, so
// that at a scale of 2 every other pixel could not be reached.

#include "platform/ScreenGrabber.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace platform {

bool ScreenGrabber::movePointerByX11(const QPoint& pixels) {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    // Without a destination window the pointer moves relative to where it is.
    xcb_warp_pointer(c, XCB_NONE, XCB_NONE, 0, 0, 0, 0, int16_t(pixels.x()), int16_t(pixels.y()));
    xcb_flush(c);
    return true;
}

} // namespace platform
