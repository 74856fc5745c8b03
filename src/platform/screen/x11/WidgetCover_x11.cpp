// The cover on X11: a child window of our own inside the widget's top-level window, whose
// background is a pixmap holding the face. A new face is one picture sent to the pixmap
// and one clear of the window, with no round trip; the server redraws the face itself
// whenever something that lay over it moves away.

#include "platform/screen/WidgetCover.h"
#include "platform/screen/x11/X11PictureSender.h"

#include <QWidget>

#include <xcb/shape.h>

#include <cstdlib>

namespace platform {

namespace {

class X11Cover : public WidgetCover {
public:
    X11Cover(std::unique_ptr<X11PictureSender> sender, QWidget* widget, xcb_window_t parent)
        : m_pictures(std::move(sender)), m_connection(m_pictures->connection()), m_widget(widget),
          m_parent(parent), m_window(xcb_generate_id(m_connection)) {
        const xcb_screen_t& screen = m_pictures->screen();
        xcb_create_window(m_connection, screen.root_depth, m_window, m_parent, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual, 0, nullptr);
        // An empty input shape: the pointer stays in the widget's own window.
        xcb_shape_rectangles(m_connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                             XCB_CLIP_ORDERING_UNSORTED, m_window, 0, 0, 0, nullptr);
    }

    ~X11Cover() override {
        xcb_destroy_window(m_connection, m_window);
        if (m_pixmap)
            xcb_free_pixmap(m_connection, m_pixmap);
        xcb_flush(m_connection);
    }

    void show(const QImage& face) override {
        const QImage image = face.convertToFormat(QImage::Format_RGB32);
        const qreal ratio = m_widget->devicePixelRatioF();
        const QRect place(m_widget->mapTo(m_widget->window(), QPoint()) * ratio, image.size());
        if (place.size() != m_geometry.size()) {
            if (m_pixmap)
                xcb_free_pixmap(m_connection, m_pixmap);
            m_pixmap = xcb_generate_id(m_connection);
            xcb_create_pixmap(m_connection, m_pictures->screen().root_depth, m_pixmap, m_parent,
                              uint16_t(place.width()), uint16_t(place.height()));
            xcb_change_window_attributes(m_connection, m_window, XCB_CW_BACK_PIXMAP, &m_pixmap);
        }
        m_pictures->send(m_pixmap, image);
        if (place != m_geometry) {
            m_geometry = place;
            const uint32_t values[] = {uint32_t(place.x()), uint32_t(place.y()),
                                       uint32_t(place.width()), uint32_t(place.height())};
            xcb_configure_window(m_connection, m_window,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                     XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                 values);
        }
        if (m_mapped) {
            xcb_clear_area(m_connection, false, m_window, 0, 0, 0, 0);
        } else {
            xcb_map_window(m_connection, m_window); // drawn from its background as it appears
            m_mapped = true;
        }
        xcb_flush(m_connection);
    }

private:
    std::unique_ptr<X11PictureSender> m_pictures;
    xcb_connection_t* m_connection;
    QWidget* m_widget;
    xcb_window_t m_parent;
    xcb_window_t m_window;
    xcb_pixmap_t m_pixmap = 0;
    QRect m_geometry;
    bool m_mapped = false;
};

// The widget's top-level window can hold a window of the screen's own depth and visual,
// in which a picture of RGB32 pixels is the screen's.
bool holdsScreenPixels(xcb_connection_t* c, xcb_window_t window, const xcb_screen_t& screen) {
    const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(c, window);
    const xcb_get_window_attributes_cookie_t attributesAsked = xcb_get_window_attributes(c, window);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, geometryAsked, nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, attributesAsked, nullptr);
    const bool same = geometry && attributes && geometry->depth == screen.root_depth &&
                      attributes->visual == screen.root_visual;
    std::free(geometry);
    std::free(attributes);
    return same;
}

} // namespace

std::unique_ptr<WidgetCover> WidgetCover::createX11(QWidget* widget) {
    std::unique_ptr<X11PictureSender> pictures = X11PictureSender::create();
    if (!pictures || !widget->window()->windowHandle())
        return nullptr;
    xcb_connection_t* c = pictures->connection();
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
    const xcb_window_t parent = xcb_window_t(widget->window()->winId());
    if (!shape || !shape->present || !holdsScreenPixels(c, parent, pictures->screen()))
        return nullptr;
    return std::make_unique<X11Cover>(std::move(pictures), widget, parent);
}

} // namespace platform
