#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>

namespace platform {

// A screen's place on the desktop: its geometry in logical (device-independent)
// coordinates and its device pixel ratio. Its physical pixels start at its logical
// top-left corner (as Qt places screens), so a screen with ratio 2 covers twice its
// logical size in physical desktop pixels.
struct ScreenPlace {
    QRect geometry;
    qreal devicePixelRatio = 1;

    // The physical desktop pixels the screen covers.
    QRect pixels() const;
    // The physical pixel under a logical point as a mouse event gives it, with its
    // fraction: the pixel that holds the pointer's hot spot.
    QPoint toPixel(const QPointF& logical) const;
    // The logical point of a physical pixel's top-left corner.
    QPointF toLogical(const QPoint& pixel) const;
};

// One screen's picture in physical pixels, and its place.
struct ScreenGrab {
    QImage image;
    QRect geometry;
    qreal devicePixelRatio = 1;
};

// A still picture of a virtual desktop in physical pixels: every screen at its place,
// whatever their device pixel ratios. Points on it are physical desktop pixels (the X
// server's root coordinates), found from logical points by the screen that holds them.
class DesktopSnapshot {
public:
    DesktopSnapshot() = default;
    // Null when there is no screen or any screen gave no picture.
    explicit DesktopSnapshot(const QList<ScreenGrab>& screens);

    bool isNull() const { return m_image.isNull(); }
    // RGB32; black where no screen is. Its top-left pixel is the desktop pixel origin().
    const QImage& image() const { return m_image; }
    QPoint origin() const { return m_origin; }
    // The physical pixel under a logical point, by the screen that holds the point (the
    // first screen for a point on none).
    QPoint toPixel(const QPointF& logical) const;
    // The screen that shows a physical pixel (the first screen for a pixel on none).
    ScreenPlace screenAt(const QPoint& pixel) const;
    // The colour of a physical pixel; black outside the desktop.
    QColor colorAt(const QPoint& pixel) const;

private:
    QImage m_image;
    QList<ScreenPlace> m_screens;
    QPoint m_origin;
};

} // namespace platform
