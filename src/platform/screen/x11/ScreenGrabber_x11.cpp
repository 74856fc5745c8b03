// The pointer on X11 in physical pixels: Qt gives and places it by whole logical points
// only, so that at a scale of 2 every other pixel could be neither read nor reached.

#include "platform/screen/ScreenGrabber.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

namespace {
xcb_connection_t* connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
} // namespace

std::optional<QPoint> ScreenGrabber::pointerPixelX11() {
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
    std::optional<QPoint> pixel;
    if (reply && reply->same_screen) // on another X screen the root's position says nothing
        pixel = QPoint(reply->root_x, reply->root_y);
    std::free(reply);
    return pixel;
}

bool ScreenGrabber::movePointerByX11(const QPoint& pixels) {
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    // Without a destination window the pointer moves relative to where it is.
    xcb_warp_pointer(c, XCB_NONE, XCB_NONE, 0, 0, 0, 0, int16_t(pixels.x()), int16_t(pixels.y()));
    xcb_flush(c);
    return true;
}

} // namespace platform
