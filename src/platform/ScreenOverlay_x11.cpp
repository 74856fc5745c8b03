// The overlay on X11: an override-redirect window of our own on Qt's connection, so that
// showing it at another place costs a few short requests (move, raise, the picture from
// memory shared with the server) and no round trip to the server. Qt's own window waits
// for the server several times a move: the frame's margins after every configure notify,
// and the shared-memory picture before it may paint into it again.

#include "platform/ScreenOverlay.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

#include <xcb/shape.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform {

namespace {

class X11Overlay : public ScreenOverlay {
public:
    X11Overlay(xcb_connection_t* connection, const xcb_screen_t& screen, bool share)
        : c(connection), window(xcb_generate_id(c)), gc(xcb_generate_id(c)),
          depth(screen.root_depth), shareMemory(share) {
        // Unmanaged, so no window manager frames, places or focuses it; no background, so
        // the server never clears it before the picture comes.
        const uint32_t values[] = {/*override redirect*/ 1};
        xcb_create_window(c, depth, window, screen.root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual,
                          XCB_CW_OVERRIDE_REDIRECT, values);
        // An empty input shape: the pointer is never in this window.
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                             window, 0, 0, 0, nullptr);
        // A compositor draws a window that follows a drag as it is: no shadow, no fading.
        const xcb_atom_t type = atom("_NET_WM_WINDOW_TYPE");
        const xcb_atom_t dnd = atom("_NET_WM_WINDOW_TYPE_DND");
        if (type != XCB_ATOM_NONE && dnd != XCB_ATOM_NONE)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, type, XCB_ATOM_ATOM, 32, 1, &dnd);
        xcb_create_gc(c, gc, window, 0, nullptr);
        // Requests longer than the server takes are sent in bands of rows.
        maxRequestBytes = std::size_t(xcb_get_maximum_request_length(c)) * 4;
    }

    ~X11Overlay() override {
        releaseSharedMemory();
        xcb_free_gc(c, gc);
        xcb_destroy_window(c, window);
        xcb_flush(c);
    }

    void show(const QImage& picture, const QPoint& topLeft) override {
        // A screen's physical pixels start at its logical top-left corner (as Qt places
        // screens); the picture grows with the device pixel ratio of the screen it is on.
        const QPoint centre = topLeft + QPoint(picture.width() / 2, picture.height() / 2);
        QScreen* screen = QGuiApplication::screenAt(centre);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const qreal ratio = screen ? screen->devicePixelRatio() : 1;
        const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
        const QPoint at = origin + QPoint(qFloor((topLeft.x() - origin.x()) * ratio),
                                          qFloor((topLeft.y() - origin.y()) * ratio));
        QImage image = picture.convertToFormat(QImage::Format_RGB32);
        if (ratio != 1)
            image =
                image.scaled(image.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);

        uint32_t values[5] = {uint32_t(at.x()), uint32_t(at.y())};
        uint16_t mask = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y;
        int count = 2;
        if (image.size() != size) {
            size = image.size();
            values[count++] = uint32_t(size.width());
            values[count++] = uint32_t(size.height());
            mask |= XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
        }
        values[count] = XCB_STACK_MODE_ABOVE; // above whatever was raised since
        mask |= XCB_CONFIG_WINDOW_STACK_MODE;
        xcb_configure_window(c, window, mask, values);
        if (!mapped) {
            xcb_map_window(c, window);
            mapped = true;
        }
        put(image);
        xcb_flush(c);
    }

    void hide() override {
        if (!mapped)
            return;
        xcb_unmap_window(c, window);
        xcb_flush(c);
        mapped = false;
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, false, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    // Through shared memory where the server can read it, else in the request.
    void put(const QImage& image) {
        const std::size_t bytes = std::size_t(image.sizeInBytes());
        if (shareMemory && bytes > shared.size) {
            releaseSharedMemory();
            shareMemory = createSharedMemory(bytes);
        }
        if (!shareMemory) {
            putInRequests(image);
            return;
        }
        // The server reads the memory when it handles the request: the previous picture
        // must be read before this one is written. Moves come far apart, so by now the
        // answer that follows it is normally in.
        if (shared.read) {
            std::free(xcb_get_input_focus_reply(c, *shared.read, nullptr));
            shared.read.reset();
        }
        std::memcpy(shared.memory, image.constBits(), bytes);
        xcb_shm_put_image(c, window, gc, uint16_t(image.width()), uint16_t(image.height()), 0, 0,
                          uint16_t(image.width()), uint16_t(image.height()), 0, 0, depth,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, 0, shared.segment, 0);
        shared.read = xcb_get_input_focus(c);
    }

    // A segment of `bytes` made by the server and mapped here.
    bool createSharedMemory(std::size_t bytes) {
        const xcb_shm_seg_t segment = xcb_generate_id(c);
        xcb_shm_create_segment_reply_t* reply = xcb_shm_create_segment_reply(
            c, xcb_shm_create_segment(c, segment, uint32_t(bytes), false), nullptr);
        if (!reply)
            return false;
        void* memory = MAP_FAILED;
        if (reply->nfd == 1) {
            const int fd = xcb_shm_create_segment_reply_fds(c, reply)[0];
            memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            close(fd);
        }
        std::free(reply);
        if (memory == MAP_FAILED) {
            xcb_shm_detach(c, segment);
            return false;
        }
        shared = {segment, static_cast<uchar*>(memory), bytes, {}};
        return true;
    }

    void releaseSharedMemory() {
        if (!shared.memory)
            return;
        if (shared.read)
            xcb_discard_reply(c, shared.read->sequence);
        xcb_shm_detach(c, shared.segment); // the server's own mapping stays until then
        munmap(shared.memory, shared.size);
        shared = {};
    }

    void putInRequests(const QImage& image) {
        const std::size_t header = sizeof(xcb_put_image_request_t);
        const int rowsPerRequest =
            std::max<int>(1, int((maxRequestBytes - header) / std::size_t(image.bytesPerLine())));
        for (int top = 0; top < image.height(); top += rowsPerRequest) {
            const int rows = std::min(rowsPerRequest, image.height() - top);
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, uint16_t(image.width()),
                          uint16_t(rows), 0, int16_t(top), 0, depth,
                          uint32_t(image.bytesPerLine() * rows), image.constScanLine(top));
        }
    }

    xcb_connection_t* c;
    xcb_window_t window;
    xcb_gcontext_t gc;
    uint8_t depth;
    bool shareMemory;
    struct {
        xcb_shm_seg_t segment = 0;
        uchar* memory = nullptr;
        std::size_t size = 0;
        // Answered once the server has read the last picture put from the memory.
        std::optional<xcb_get_input_focus_cookie_t> read;
    } shared;
    std::size_t maxRequestBytes = 0;
    QSize size;
    bool mapped = false;
};

// The X screen Qt's connection was opened on.
const xcb_screen_t* defaultScreen(xcb_connection_t* c) {
    int number = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &number))
        std::free(host);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (; it.rem > 0; xcb_screen_next(&it), --number)
        if (number == 0)
            return it.data;
    return nullptr;
}

// A QImage in RGB32 is, byte for byte, the screen's own pixels: 32 bits each, red, green
// and blue in the low three bytes of a little-endian word.
bool takesRgb32(xcb_connection_t* c, const xcb_screen_t& screen) {
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian ||
        xcb_get_setup(c)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return false;
    bool bits32 = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(xcb_get_setup(c)); f.rem > 0;
         xcb_format_next(&f))
        bits32 |= f.data->depth == screen.root_depth && f.data->bits_per_pixel == 32;
    for (auto d = xcb_screen_allowed_depths_iterator(&screen); d.rem > 0; xcb_depth_next(&d)) {
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem > 0; xcb_visualtype_next(&v)) {
            const xcb_visualtype_t& visual = *v.data;
            if (visual.visual_id == screen.root_visual)
                return bits32 && visual._class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                       visual.red_mask == 0xFF0000 && visual.green_mask == 0xFF00 &&
                       visual.blue_mask == 0xFF;
        }
    }
    return false;
}

// Memory shared with the server through a file descriptor (MIT-SHM 1.2), which only a
// local connection can pass; not where Qt's own switch turns shared memory off.
bool canShareMemory(xcb_connection_t* c) {
    if (qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        return false;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(xcb_get_file_descriptor(c), reinterpret_cast<sockaddr*>(&address), &length) !=
            0 ||
        address.ss_family != AF_UNIX)
        return false;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present)
        return false;
    xcb_shm_query_version_reply_t* version =
        xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
    const bool fds = version && (version->major_version > 1 ||
                                 (version->major_version == 1 && version->minor_version >= 2));
    std::free(version);
    return fds;
}

} // namespace

std::unique_ptr<ScreenOverlay> ScreenOverlay::createX11() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return nullptr;
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
    const xcb_screen_t* screen = defaultScreen(c);
    if (!shape || !shape->present || !screen || !takesRgb32(c, *screen))
        return nullptr;
    return std::make_unique<X11Overlay>(c, *screen, canShareMemory(c));
}

} // namespace platform
