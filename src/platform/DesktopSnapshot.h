#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

namespace platform {

// One screen's picture in physical pixels, with its place on the desktop in logical
// (device-independent) coordinates.
struct ScreenGrab {
    QImage image;
    QRect geometry;
    qreal devicePixelRatio = 1;
};

// A still picture of the whole virtual desktop in physical pixels: every screen at its
// place, screens side by side, whatever their device pixel ratios. A screen's physical
// pixels start at its logical top-left corner (as Qt places screens), so a screen with
// ratio 2 covers twice its logical size in the picture.
class DesktopSnapshot {
public:
    DesktopSnapshot() = default;
    // Null when there is no screen or any screen gave no picture.
    explicit DesktopSnapshot(const QList<ScreenGrab>& screens);

    bool isNull() const { return m_image.isNull(); }
    // RGB32; black where no screen is.
    const QImage& image() const { return m_image; }
    // The picture's pixel under a logical screen point, by the screen that holds the
    // point (the first screen for a point on none). May lie outside the picture.
    QPoint toPixel(const QPoint& logical) const;
    // The colour of that pixel; black outside the desktop.
    QColor colorAt(const QPoint& logical) const;

private:
    struct Screen {
        QRect geometry;
        qreal devicePixelRatio;
    };
    QImage m_image;
    QList<Screen> m_screens;
    QPoint m_origin; // the picture's top-left corner in physical desktop pixels
};

} // namespace platform
