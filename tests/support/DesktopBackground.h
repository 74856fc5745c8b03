#pragma once

// A desktop whose every physical pixel tells where it is, as the X server's root window
// background: red x, green y (their low bytes), blue their high bits; on a second X
// screen of the display the same colours inverted, so that a pixel read from the wrong one
// shows. Windows of other programs are not needed: whatever is not covered shows it.

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace desktop_background {

inline QRgb colorOf(int x, int y, int xScreen = 0) {
    const QRgb c = qRgb(x & 0xFF, y & 0xFF, (x >> 8) << 4 | (y >> 8));
    return xScreen == 0 ? c : c ^ 0x00FFFFFF;
}

// The "#RRGGBB" the pick of that pixel gives.
inline QString htmlOf(int x, int y) {
    const QRgb c = colorOf(x, y);
    return QStringLiteral("#%1%2%3")
        .arg(qRed(c), 2, 16, QLatin1Char('0'))
        .arg(qGreen(c), 2, 16, QLatin1Char('0'))
        .arg(qBlue(c), 2, 16, QLatin1Char('0'))
        .toUpper();
}

inline xcb_connection_t* connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Waits until the X server has done every request sent so far.
inline void roundTrip() {
    std::free(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
}

// Paints the background of every X screen's root window.
inline void paint() {
    xcb_connection_t* c = connection();
    int number = 0;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem > 0;
         xcb_screen_next(&it), ++number) {
        const xcb_screen_t* screen = it.data;
        const int width = screen->width_in_pixels, height = screen->height_in_pixels;
        QImage picture(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, colorOf(x, y, number));
        const xcb_pixmap_t pixmap = xcb_generate_id(c);
        xcb_create_pixmap(c, screen->root_depth, pixmap, screen->root, uint16_t(width),
                          uint16_t(height));
        const xcb_gcontext_t gc = xcb_generate_id(c);
        xcb_create_gc(c, gc, pixmap, 0, nullptr);
        const int rows = int(xcb_get_maximum_request_length(c) * 4 / picture.bytesPerLine()) - 1;
        for (int top = 0; top < height; top += rows) {
            const int n = std::min(rows, height - top);
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, uint16_t(width), uint16_t(n), 0,
                          int16_t(top), 0, screen->root_depth, uint32_t(n * picture.bytesPerLine()),
                          picture.constScanLine(top));
        }
        const uint32_t background = pixmap;
        xcb_change_window_attributes(c, screen->root, XCB_CW_BACK_PIXMAP, &background);
        xcb_clear_area(c, false, screen->root, 0, 0, 0, 0);
        xcb_free_gc(c, gc);
        xcb_free_pixmap(c, pixmap);
    }
    roundTrip();
}

} // namespace desktop_background
