/*
 * Builds the picture sender on Qt's own XCB connection and puts RGB32 images into drawables.
 * create() finds the connection and the screen named by DISPLAY, refuses a screen whose root
 * visual does not lay out pixels as RGB32 does, and decides once whether a shared segment may be
 * used. send() then copies each picture into that segment and issues one ShmPutImage, or falls
 * back to plain PutImage requests cut into bands under the server's length limit. A GetInputFocus
 * cookie sent after each shared put is the only wait, and the next send pays it before it
 * overwrites the memory.
 */
#include "platform/screen/x11/X11PictureSender.h"

#include <QGuiApplication>

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The X screen Qt's connection was opened on.
const xcb_screen_t* defaultScreen(xcb_connection_t* c) {
    // The screen number comes from DISPLAY, since xcb_parse_display reads it when given no name;
    // if parsing fails the number stays 0, the first screen.
    int number = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &number))
        std::free(host);
    // Counts the number down once per root: for ":0.1" the second root is returned, and a number
    // past the last root gives null.
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (; it.rem > 0; xcb_screen_next(&it), --number)
        if (number == 0)
            return it.data;
    return nullptr;
}

// A QImage in RGB32 can go to the server byte for byte only if host and server are both
// little-endian, the root depth is stored in 32 bits a pixel, and the root visual is TrueColor
// with red, green and blue in the masks 0xFF0000, 0xFF00 and 0xFF.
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
    // An AF_UNIX socket means a local connection, the only kind that can carry the segment's file
    // descriptor.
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
    // Descriptor passing needs version 1.2 or later: 1.1 gives false, 1.2 and 2.0 give true.
    const bool fds = version && (version->major_version > 1 ||
                                 (version->major_version == 1 && version->minor_version >= 2));
    std::free(version);
    return fds;
}

} // namespace

std::unique_ptr<X11PictureSender> X11PictureSender::create() {
    // Null without a QGuiApplication or when its platform is not X11.
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return nullptr;
    const xcb_screen_t* screen = defaultScreen(c);
    if (!screen || !takesRgb32(c, *screen))
        return nullptr;
    return std::unique_ptr<X11PictureSender>(new X11PictureSender(c, *screen, canShareMemory(c)));
}

X11PictureSender::X11PictureSender(xcb_connection_t* connection, const xcb_screen_t& screen,
                                   bool share)
    : m_connection(connection), m_screen(&screen), m_gc(xcb_generate_id(m_connection)),
      m_shareMemory(share),
      // Requests longer than the server takes are sent in bands of rows.
      m_maxRequestBytes(std::size_t(xcb_get_maximum_request_length(m_connection)) * 4) {
    // A context serves every drawable of the screen's root and depth.
    xcb_create_gc(m_connection, m_gc, screen.root, 0, nullptr);
}

// The flush sends the detach and the context's release now, not whenever Qt's connection is next
// flushed.
X11PictureSender::~X11PictureSender() {
    releaseSharedMemory();
    xcb_free_gc(m_connection, m_gc);
    xcb_flush(m_connection);
}

void X11PictureSender::send(xcb_drawable_t drawable, const QImage& image) {
    const std::size_t bytes = std::size_t(image.sizeInBytes());
    // The segment only grows: a larger picture replaces it, and if the new one cannot be made,
    // shared memory stays off for every later picture.
    if (m_shareMemory && bytes > m_shared.size) {
        releaseSharedMemory();
        m_shareMemory = createSharedMemory(bytes);
    }
    if (!m_shareMemory) {
        sendInRequests(drawable, image);
        return;
    }
    // The server reads the memory when it handles the request: the previous picture must
    // be read before this one is written. Pictures follow the pointer's moves, which come
    // far apart, so by now the answer that follows it is normally in.
    if (m_shared.read) {
        // The server handles requests in order, so the reply to the GetInputFocus sent after the
        // previous put proves that put has been read.
        std::free(xcb_get_input_focus_reply(m_connection, *m_shared.read, nullptr));
        m_shared.read.reset();
    }
    std::memcpy(m_shared.memory, image.constBits(), bytes);
    // Nothing is asked back (send_event 0), so no completion event arrives; the cookie below takes
    // its place.
    xcb_shm_put_image(m_connection, drawable, m_gc, uint16_t(image.width()),
                      uint16_t(image.height()), 0, 0, uint16_t(image.width()),
                      uint16_t(image.height()), 0, 0, m_screen->root_depth,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_shared.segment, 0);
    m_shared.read = xcb_get_input_focus(m_connection);
}

// A segment of `bytes` made by the server and mapped here.
bool X11PictureSender::createSharedMemory(std::size_t bytes) {
    // Created as writable so that this side can map it for reading and writing.
    const xcb_shm_seg_t segment = xcb_generate_id(m_connection);
    xcb_shm_create_segment_reply_t* reply = xcb_shm_create_segment_reply(
        m_connection, xcb_shm_create_segment(m_connection, segment, uint32_t(bytes), false),
        nullptr);
    if (!reply)
        return false;
    void* memory = MAP_FAILED;
    // The reply carries one descriptor; it is closed once mapped, since the mapping keeps the
    // memory.
    if (reply->nfd == 1) {
        const int fd = xcb_shm_create_segment_reply_fds(m_connection, reply)[0];
        memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
    }
    std::free(reply);
    // The segment the server made is detached again so that it does not stay allocated.
    if (memory == MAP_FAILED) {
        xcb_shm_detach(m_connection, segment);
        return false;
    }
    m_shared = {segment, static_cast<uchar*>(memory), bytes, {}};
    return true;
}

void X11PictureSender::releaseSharedMemory() {
    // Nothing is mapped before the first segment or after a failed one.
    if (!m_shared.memory)
        return;
    // The pending reply is dropped, not waited for, so that XCB does not keep it.
    if (m_shared.read)
        xcb_discard_reply(m_connection, m_shared.read->sequence);
    xcb_shm_detach(m_connection, m_shared.segment); // the server's own mapping stays until then
    munmap(m_shared.memory, m_shared.size);
    // Size 0 makes the next send with shared memory create a new segment.
    m_shared = {};
}

void X11PictureSender::sendInRequests(xcb_drawable_t drawable, const QImage& image) {
    const std::size_t header = sizeof(xcb_put_image_request_t);
    // Whole rows fit in what is left after the header: with 262140 bytes allowed, a 24-byte header
    // and 1000 pixels (4000 bytes) a row, 65 rows a request; a row longer than the limit still
    // goes one per request.
    const int rowsPerRequest =
        std::max<int>(1, int((m_maxRequestBytes - header) / std::size_t(image.bytesPerLine())));
    for (int top = 0; top < image.height(); top += rowsPerRequest) {
        // The last band takes what is left: 150 rows go as 65, 65 and 20, each drawn at its own
        // top.
        const int rows = std::min(rowsPerRequest, image.height() - top);
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, m_gc,
                      uint16_t(image.width()), uint16_t(rows), 0, int16_t(top), 0,
                      m_screen->root_depth, uint32_t(image.bytesPerLine() * rows),
                      image.constScanLine(top));
    }
}

} // namespace platform
