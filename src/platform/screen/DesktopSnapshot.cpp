/*
 * Converts between logical points and physical desktop pixels, one screen at a time, and composes
 * all screens' grabs into one RGB32 image. The constructor takes each screen's physical rectangle
 * from ScreenPlace::pixels, unites them to size the image and set its origin, then draws each grab
 * at its own corner. toPixel and screenAt pick a screen by whose rectangle holds the pixel;
 * colorAt reads the image shifted by the origin.
 */
#include "platform/screen/DesktopSnapshot.h"

#include <QPainter>
#include <QtMath>

namespace platform {

namespace {
// A logical point times the ratio lands a hair beside the whole pixel it came from
// (1150.5 * 2 is exact, 1534.6666 * 1.5 is not); far less than any real fraction.
constexpr qreal kRoundingSlack = 1e-6;
} // namespace

// Width 1365 at ratio 1.5 gives 2047.5, rounded up to 2048, so a part-pixel edge still counts.
QRect ScreenPlace::pixels() const {
    return QRect(geometry.topLeft(), QSize(qCeil(geometry.width() * devicePixelRatio),
                                           qCeil(geometry.height() * devicePixelRatio)));
}

QPoint ScreenPlace::toPixel(const QPointF& logical) const {
    // With its corner at (0,0) and ratio 2, the logical point (10.5, 3.25) gives (21, 6.5), then
    // floors to pixel (21, 6).
    const QPointF inScreen = (logical - geometry.topLeft()) * devicePixelRatio;
    return geometry.topLeft() +
           QPoint(qFloor(inScreen.x() + kRoundingSlack), qFloor(inScreen.y() + kRoundingSlack));
}

QPointF ScreenPlace::toLogical(const QPoint& pixel) const {
    // The inverse at a pixel's corner: pixel 21 at ratio 2 is logical 10.5.
    return QPointF(geometry.topLeft()) + QPointF(pixel - geometry.topLeft()) / devicePixelRatio;
}

DesktopSnapshot::DesktopSnapshot(const QList<ScreenGrab>& screens) {
    QRect bounds;
    for (const ScreenGrab& screen : screens) {
        // Any screen without a picture leaves m_image null, so the whole snapshot counts as null.
        if (screen.image.isNull())
            return;
        m_screens.append({screen.geometry, screen.devicePixelRatio});
        bounds |= m_screens.last().pixels();
    }
    if (bounds.isEmpty()) {
        m_screens.clear();
        return;
    }
    m_origin = bounds.topLeft();
    m_image = QImage(bounds.size(), QImage::Format_RGB32);
    // Black shows in the gaps that the screens' rectangles leave inside their union.
    m_image.fill(Qt::black);
    QPainter painter(&m_image);
    for (const ScreenGrab& screen : screens) {
        QImage picture = screen.image;
        // At a ratio of 1 the painter draws the grab at its pixel size instead of shrinking it by
        // the screen's ratio.
        picture.setDevicePixelRatio(1); // drawn pixel for pixel
        painter.drawImage(screen.geometry.topLeft() - m_origin, picture);
    }
}

QPoint DesktopSnapshot::toPixel(const QPointF& logical) const {
    if (m_screens.isEmpty())
        return logical.toPoint();
    for (const ScreenPlace& s : m_screens)
        if (s.pixels().contains(s.toPixel(logical)))
            return s.toPixel(logical);
    return m_screens.first().toPixel(logical);
}

ScreenPlace DesktopSnapshot::screenAt(const QPoint& pixel) const {
    for (const ScreenPlace& s : m_screens)
        if (s.pixels().contains(pixel))
            return s;
    // With no screens, value(0) gives a default ScreenPlace at ratio 1.
    return m_screens.value(0);
}

QColor DesktopSnapshot::colorAt(const QPoint& pixel) const {
    const QPoint inImage = pixel - m_origin;
    // valid() rejects points outside the image, including every point of a null image.
    return m_image.valid(inImage) ? QColor(m_image.pixel(inImage)) : QColor(Qt::black);
}

} // namespace platform
