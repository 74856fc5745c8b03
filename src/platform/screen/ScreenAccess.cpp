#include "platform/screen/ScreenAccess.h"

#include "platform/screen/ScreenGrabber.h"

#include <QGuiApplication>

#ifdef TINTOREL_HAVE_DBUS
#include "platform/screen/ColorPickPortal.h"
#endif

namespace platform {

#ifdef TINTOREL_HAVE_DBUS
namespace {
// A Wayland session, where a program sees no other window's pixels (an X11 program under
// XWayland reads only black).
bool waylandSession() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
           qgetenv("XDG_SESSION_TYPE") == "wayland";
}
} // namespace
#endif

ScreenAccess& ScreenAccess::desktop() {
#ifdef TINTOREL_HAVE_DBUS
    if (waylandSession()) {
        static ColorPickPortal portal;
        return portal;
    }
#endif
    static ScreenGrabber grabber;
    return grabber;
}

} // namespace platform
