// The screen overlay on a real X server at a device pixel ratio of 2: a picture shown at
// a logical point covers twice its size in physical pixels, from twice that point.

#include "platform/ScreenOverlay.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Before the application starts: every screen at twice the pixels.
const bool scaled = qputenv("QT_SCALE_FACTOR", "2");

TEST(ScreenOverlayAtRatio2, EachPicturePixelCoversTwoByTwoPhysicalPixels) {
    ASSERT_TRUE(scaled);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->devicePixelRatio(), 2);
    QImage picture(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 6, 77));

    const std::unique_ptr<platform::ScreenOverlay> overlay = platform::ScreenOverlay::create();
    overlay->show(picture, QPoint(50, 60));
    const QImage expected = picture.scaled(80, 80, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const auto shown = [&] {
        const QImage physical =
            screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        return physical.copy(100, 120, 80, 80) == expected;
    };
    EXPECT_TRUE(QTest::qWaitFor(shown, 3000));
}

} // namespace
