// The desktop snapshot: screens side by side in physical pixels, read by logical points.

#include "platform/DesktopSnapshot.h"

#include <gtest/gtest.h>

namespace {

using platform::DesktopSnapshot;
using platform::ScreenGrab;

// A picture whose every pixel tells where it is: red x, green y, blue `tag`.
QImage coordinates(int width, int height, int tag) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, tag));
    return image;
}

TEST(DesktopSnapshot, LogicalPointsReadTheirPhysicalPixel) {
    struct Case {
        const char* what;
        QPoint logical;
        QColor expected;
    };
    // Screen 1: 100 x 60 logical at ratio 2 (200 x 120 pixels); screen 2 beside it at
    // ratio 1. A screen's pixels start at its logical corner.
    const DesktopSnapshot snapshot({{coordinates(200, 120, 1), QRect(0, 0, 100, 60), 2},
                                    {coordinates(80, 50, 2), QRect(200, 0, 80, 50), 1}});
    ASSERT_FALSE(snapshot.isNull());
    EXPECT_EQ(snapshot.image().size(), QSize(280, 120));
    const Case cases[] = {
        {"ratio 2, origin", {0, 0}, QColor(0, 0, 1)},
        {"ratio 2", {10, 20}, QColor(20, 40, 1)},
        {"ratio 2, last point", {99, 59}, QColor(198, 118, 1)},
        {"second screen", {200, 0}, QColor(0, 0, 2)},
        {"second screen", {250, 30}, QColor(50, 30, 2)},
        {"on no screen", {250, 55}, QColor(Qt::black)},
        {"left of the desktop", {-3, 5}, QColor(Qt::black)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(snapshot.colorAt(c.logical), c.expected);
    }
    EXPECT_EQ(snapshot.toPixel({10, 20}), QPoint(20, 40));
    EXPECT_EQ(snapshot.toPixel({250, 30}), QPoint(250, 30));
}

TEST(DesktopSnapshot, ScreensLeftOfAndAboveTheOriginAreKept) {
    const DesktopSnapshot snapshot({{coordinates(100, 100, 1), QRect(0, 0, 100, 100), 1},
                                    {coordinates(50, 40, 2), QRect(-50, -40, 50, 40), 1}});
    EXPECT_EQ(snapshot.image().size(), QSize(150, 140));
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
