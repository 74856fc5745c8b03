#pragma once

#include <QImage>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstddef>
#include <memory>
#include <optional>

namespace platform {

// Sends pictures to the X server on Qt's own connection, with plain requests and no round
// trip: through memory shared with the server where the connection allows, else in the
// requests themselves. For windows of our own that must follow the pointer, which Qt's
// windows cannot do without waiting for the server.
class X11PictureSender {
public:
    // Null where the program does not run on X11 or the server's screen does not take
    // pictures as a QImage in RGB32 holds them: 32 bits a pixel, red, green and blue in
    // the low three bytes of a little-endian word.
    static std::unique_ptr<X11PictureSender> create();
    ~X11PictureSender();
    X11PictureSender(const X11PictureSender&) = delete;
    X11PictureSender& operator=(const X11PictureSender&) = delete;

    xcb_connection_t* connection() const { return m_connection; }
    const xcb_screen_t& screen() const { return *m_screen; }

    // Draws `image` (RGB32) with its top-left corner at the top-left of `drawable`, a
    // window or pixmap of the screen's depth.
    void send(xcb_drawable_t drawable, const QImage& image);

private:
    X11PictureSender(xcb_connection_t* connection, const xcb_screen_t& screen, bool share);
    bool createSharedMemory(std::size_t bytes);
    void releaseSharedMemory();
    void sendInRequests(xcb_drawable_t drawable, const QImage& image);

    xcb_connection_t* m_connection;
    const xcb_screen_t* m_screen;
    xcb_gcontext_t m_gc;
    bool m_shareMemory;
    struct {
        xcb_shm_seg_t segment = 0;
        uchar* memory = nullptr;
        std::size_t size = 0;
        // Answered once the server has read the last picture sent from the memory.
        std::optional<xcb_get_input_focus_cookie_t> read;
    } m_shared;
    std::size_t m_maxRequestBytes;
};

} // namespace platform
