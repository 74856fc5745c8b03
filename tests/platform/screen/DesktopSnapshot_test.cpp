// The desktop snapshot: screens side by side in physical pixels, and the physical pixel
// under a pointer's logical position at every scale.

#include "platform/screen/DesktopSnapshot.h"

#include <gtest/gtest.h>

namespace {

using platform::DesktopSnapshot;
using platform::ScreenGrab;
using platform::ScreenPlace;

// A picture whose every pixel tells where it is: red x, green y, blue `tag`.
QImage coordinates(int width, int height, int tag) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, tag));
    return image;
}

const qreal kScales[] = {1, 1.25, 1.5, 1.75, 2};

// A pointer on a physical pixel comes as that pixel divided by the ratio, with its
// fraction (as Qt gives it from the X server's position); every pixel, odd or even, is
// found again, on a screen at the origin and on one beside it.
TEST(ScreenPlace, EveryPhysicalPixelIsFoundFromTheLogicalPosition) {
    for (const qreal scale : kScales) {
        for (const QPoint origin : {QPoint(0, 0), QPoint(1280, 0), QPoint(-900, 300)}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " at " << origin.x());
            const ScreenPlace place{QRect(origin, QSize(1200, 900)), scale};
            for (int i = 0; i < 1500; ++i) {
                const QPoint pixel = origin + QPoint(i, 1499 - i);
                const QPointF logical = QPointF(origin) + QPointF(pixel - origin) / scale;
                ASSERT_EQ(place.toPixel(logical), pixel) << i;
                ASSERT_EQ(place.toLogical(pixel), logical) << i;
                // Anywhere inside the pixel is that pixel.
                ASSERT_EQ(place.toPixel(logical + QPointF(0.9, 0.9) / scale), pixel) << i;
            }
        }
    }
}

TEST(DesktopSnapshot, PhysicalPixelsOfScreensWithOwnRatios) {
    struct Case {
        const char* what;
        QPointF logical;
        QPoint pixel;
        QColor expected;
    };
    // Screen 1: 100 x 60 logical at ratio 2 (200 x 120 pixels); screen 2 beside it at
    // ratio 1. A screen's pixels start at its logical corner.
    const DesktopSnapshot snapshot({{coordinates(200, 120, 1), QRect(0, 0, 100, 60), 2},
                                    {coordinates(80, 50, 2), QRect(200, 0, 80, 50), 1}});
    ASSERT_FALSE(snapshot.isNull());
    EXPECT_EQ(snapshot.image().size(), QSize(280, 120));
    EXPECT_EQ(snapshot.origin(), QPoint(0, 0));
    const Case cases[] = {
        {"ratio 2, origin", {0, 0}, {0, 0}, QColor(0, 0, 1)},
        {"ratio 2, even", {10, 20}, {20, 40}, QColor(20, 40, 1)},
        {"ratio 2, odd", {10.5, 20.5}, {21, 41}, QColor(21, 41, 1)},
        {"ratio 2, last pixel", {99.5, 59.5}, {199, 119}, QColor(199, 119, 1)},
        {"second screen", {200, 0}, {200, 0}, QColor(0, 0, 2)},
        {"second screen", {250.75, 30.2}, {250, 30}, QColor(50, 30, 2)},
        {"on no screen: by the first", {250, 55}, {500, 110}, QColor(Qt::black)},
        {"left of the desktop", {-3, 5}, {-6, 10}, QColor(Qt::black)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(snapshot.toPixel(c.logical), c.pixel);
        EXPECT_EQ(snapshot.colorAt(c.pixel), c.expected);
    }
    EXPECT_EQ(snapshot.screenAt({150, 100}).devicePixelRatio, 2);
    EXPECT_EQ(snapshot.screenAt({210, 10}).pixels(), QRect(200, 0, 80, 50));
}

TEST(DesktopSnapshot, ScreensLeftOfAndAboveTheOriginAreKept) {
    const DesktopSnapshot snapshot({{coordinates(100, 100, 1), QRect(0, 0, 100, 100), 1},
                                    {coordinates(50, 40, 2), QRect(-50, -40, 50, 40), 1}});
    EXPECT_EQ(snapshot.image().size(), QSize(150, 140));
    EXPECT_EQ(snapshot.origin(), QPoint(-50, -40));
    EXPECT_EQ(snapshot.colorAt({-50, -40}), QColor(0, 0, 2));
    EXPECT_EQ(snapshot.colorAt({-1, -1}), QColor(49, 39, 2));
    EXPECT_EQ(snapshot.colorAt({7, 9}), QColor(7, 9, 1));
}

TEST(DesktopSnapshot, AScreenWithoutPictureMakesNoSnapshot) {
    // A grab that gave nothing must never read as a black desktop.
    EXPECT_TRUE(DesktopSnapshot().isNull());
    EXPECT_TRUE(DesktopSnapshot(QList<ScreenGrab>{}).isNull());
    EXPECT_TRUE(DesktopSnapshot({{coordinates(10, 10, 1), QRect(0, 0, 10, 10), 1},
                                 {QImage(), QRect(10, 0, 10, 10), 1}})
                    .isNull());
}

} // namespace
