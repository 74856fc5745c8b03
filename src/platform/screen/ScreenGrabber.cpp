/*
 * Reads the desktop through Qt, and the pointer through X11 or Windows helpers chosen at compile
 * time. grabDesktop grabs every virtual sibling of a screen and joins them in a DesktopSnapshot.
 * pickColor always answers Unavailable, since this access offers no colour picker.
 */
#include "platform/screen/ScreenGrabber.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPixmap>
#include <QScreen>

namespace platform {

DesktopSnapshot ScreenGrabber::grabDesktop(const QScreen* screen) {
    // A null screen means the primary one; with no primary screen the snapshot is null.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    QList<ScreenGrab> grabs;
    const QList<QScreen*> siblings = screen->virtualSiblings();
    for (QScreen* sibling : siblings)
        grabs.append(
            {sibling->grabWindow(0).toImage(), sibling->geometry(), sibling->devicePixelRatio()});
    return DesktopSnapshot(grabs);
}

void ScreenGrabber::pickColor(QObject* context, AnswerHandler answer) {
    // Answered from the event loop, as a desktop's picker would be, so that the press
    // that asked has finished first.
    QMetaObject::invokeMethod(
        context, [answer = std::move(answer)] { answer({}); }, Qt::QueuedConnection);
}

std::optional<QPoint> ScreenGrabber::pointerPixel() {
#if defined(TINTOREL_HAVE_XCB)
    return pointerPixelX11();
#elif defined(Q_OS_WIN)
    return pointerPixelWin();
#else
    return {};
#endif
}

void ScreenGrabber::movePointerBy(const QPoint& pixels) {
#if defined(TINTOREL_HAVE_XCB)
    if (movePointerByX11(pixels))
        return;
#elif defined(Q_OS_WIN)
    if (movePointerByWin(pixels))
        return;
#endif
    // Reached when the native move failed or there is none, moving by logical points through Qt.
    QCursor::setPos(QCursor::pos() + pixels);
}

} // namespace platform
