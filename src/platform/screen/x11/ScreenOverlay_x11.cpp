// The overlay on X11: an override-redirect window of our own on Qt's connection, so that
// showing it at another place costs a few short requests (move, raise, the picture from
// memory shared with the server) and no round trip to the server. Qt's own window waits
// for the server several times a move: the frame's margins after every configure notify,
// and the shared-memory picture before it may paint into it again.

#include "platform/screen/ScreenOverlay.h"
#include "platform/screen/x11/X11PictureSender.h"

#include <xcb/shape.h>

#include <cstdlib>

namespace platform {

namespace {

class X11Overlay : public ScreenOverlay {
public:
    explicit X11Overlay(std::unique_ptr<X11PictureSender> sender)
        : m_pictures(std::move(sender)), m_connection(m_pictures->connection()),
          m_window(xcb_generate_id(m_connection)) {
        const xcb_screen_t& screen = m_pictures->screen();
        // Unmanaged, so no window manager frames, places or focuses it; no background, so
        // the server never clears it before the picture comes.
        const uint32_t values[] = {/*override redirect*/ 1};
        xcb_create_window(m_connection, screen.root_depth, m_window, screen.root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual,
                          XCB_CW_OVERRIDE_REDIRECT, values);
        // An empty input shape: the pointer is never in this window.
        xcb_shape_rectangles(m_connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                             XCB_CLIP_ORDERING_UNSORTED, m_window, 0, 0, 0, nullptr);
        // A compositor draws a window that follows a drag as it is: no shadow, no fading.
        const xcb_atom_t type = atom("_NET_WM_WINDOW_TYPE");
        const xcb_atom_t dnd = atom("_NET_WM_WINDOW_TYPE_DND");
        if (type != XCB_ATOM_NONE && dnd != XCB_ATOM_NONE)
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, type, XCB_ATOM_ATOM,
                                32, 1, &dnd);
    }

    ~X11Overlay() override {
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
    }

    void show(const QImage& picture, const QPoint& at) override {
        const QImage image = picture.convertToFormat(QImage::Format_RGB32);
        uint32_t values[5] = {uint32_t(at.x()), uint32_t(at.y())};
        uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y;
        int count = 2;
        if (image.size() != m_size) {
            m_size = image.size();
            values[count++] = uint32_t(m_size.width());
            values[count++] = uint32_t(m_size.height());
            mask |= XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
        }
        values[count] = XCB_STACK_MODE_ABOVE; // above whatever was raised since
        mask |= XCB_CONFIG_WINDOW_STACK_MODE;
        xcb_configure_window(m_connection, m_window, mask, values);
        if (!m_mapped) {
            xcb_map_window(m_connection, m_window);
            m_mapped = true;
        }
        m_pictures->send(m_window, image);
        xcb_flush(m_connection);
    }

    void hide() override {
        if (!m_mapped)
            return;
        xcb_unmap_window(m_connection, m_window);
        xcb_flush(m_connection);
        m_mapped = false;
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, false, uint16_t(qstrlen(name)), name),
            nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    std::unique_ptr<X11PictureSender> m_pictures;
    xcb_connection_t* m_connection;
    xcb_window_t m_window;
    QSize m_size;
    bool m_mapped = false;
};

} // namespace

std::unique_ptr<ScreenOverlay> ScreenOverlay::createX11() {
    std::unique_ptr<X11PictureSender> pictures = X11PictureSender::create();
    if (!pictures)
        return nullptr;
    const xcb_query_extension_reply_t* shape =
        xcb_get_extension_data(pictures->connection(), &xcb_shape_id);
    if (!shape || !shape->present)
        return nullptr;
    return std::make_unique<X11Overlay>(std::move(pictures));
}

} // namespace platform
