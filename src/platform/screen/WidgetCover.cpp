/*
 * Builds the X11 cover with XCB support; otherwise returns null.
 */
#include "platform/screen/WidgetCover.h"

namespace platform {

std::unique_ptr<WidgetCover> WidgetCover::create(QWidget* widget) {
#ifdef TINTOREL_HAVE_XCB
    return createX11(widget);
#else
    Q_UNUSED(widget);
    return nullptr;
#endif
}

} // namespace platform
