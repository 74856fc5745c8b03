#include "platform/DesktopSnapshot.h"

#include <QPainter>
#include <QtMath>

namespace platform {

namespace {
// The physical pixels a screen covers on the desktop.
QRect physicalRect(const QRect& geometry, qreal ratio) {
    return QRect(geometry.topLeft(),
                 QSize(qCeil(geometry.width() * ratio), qCeil(geometry.height() * ratio)));
}
} // namespace

DesktopSnapshot::DesktopSnapshot(const QList<ScreenGrab>& screens) {
    QRect bounds;
    for (const ScreenGrab& screen : screens) {
        if (screen.image.isNull())
            return;
        bounds |= physicalRect(screen.geometry, screen.devicePixelRatio);
    }
    if (bounds.isEmpty())
        return;
    m_origin = bounds.topLeft();
    m_image = QImage(bounds.size(), QImage::Format_RGB32);
    m_image.fill(Qt::black);
    QPainter painter(&m_image);
    for (const ScreenGrab& screen : screens) {
        QImage picture = screen.image;
        picture.setDevicePixelRatio(1); // drawn pixel for pixel
        painter.drawImage(screen.geometry.topLeft() - m_origin, picture);
        m_screens.append({screen.geometry, screen.devicePixelRatio});
    }
}

QPoint DesktopSnapshot::toPixel(const QPoint& logical) const {
    if (m_screens.isEmpty())
        return logical;
    Screen screen = m_screens.first();
    for (const Screen& s : m_screens) {
        if (s.geometry.contains(logical)) {
            screen = s;
            break;
        }
    }
    const QPoint topLeft = screen.geometry.topLeft();
    const QPoint inScreen = logical - topLeft;
    return topLeft - m_origin +
           QPoint(qFloor(inScreen.x() * screen.devicePixelRatio),
                  qFloor(inScreen.y() * screen.devicePixelRatio));
}

QColor DesktopSnapshot::colorAt(const QPoint& logical) const {
    const QPoint pixel = toPixel(logical);
    return m_image.valid(pixel) ? QColor(m_image.pixel(pixel)) : QColor(Qt::black);
}

} // namespace platform
