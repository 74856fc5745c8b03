#include "platform/ScreenGrabber.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPixmap>
#include <QScreen>

namespace platform {

DesktopSnapshot ScreenGrabber::grabDesktop() {
    QList<ScreenGrab> grabs;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        grabs.append(
            {screen->grabWindow(0).toImage(), screen->geometry(), screen->devicePixelRatio()});
    return DesktopSnapshot(grabs);
}

void ScreenGrabber::pickColor(QObject* context, AnswerHandler answer) {
    // Answered from the event loop, as a desktop's picker would be, so that the press
    // that asked has finished first.
    QMetaObject::invokeMethod(
        context, [answer = std::move(answer)] { answer({}); }, Qt::QueuedConnection);
}

} // namespace platform
