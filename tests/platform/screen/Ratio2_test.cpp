// Our own windows on a real X server at a device pixel ratio of 2: the screen overlay's
// picture lies pixel for pixel on the physical pixels it is shown at, odd ones too; a
// widget cover lies on the widget's physical pixels.

#include "platform/screen/ScreenOverlay.h"
#include "platform/screen/WidgetCover.h"

#include "support/ScreenChecks.h"

namespace {

// Before the application starts: every screen at twice the pixels.
const bool scaled = qputenv("QT_SCALE_FACTOR", "2");

TEST(ScreenOverlayAtRatio2, EachPicturePixelCoversOnePhysicalPixel) {
    ASSERT_TRUE(scaled);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->devicePixelRatio(), 2);
    QImage picture(40, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 6, 77));

    const std::unique_ptr<platform::ScreenOverlay> overlay = platform::ScreenOverlay::create();
    overlay->show(picture, QPoint(101, 121));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return screen_checks::screenshot().copy(101, 121, 40, 40) == picture; }, 3000));
}

TEST(WidgetCoverAtRatio2, LiesOnTheWidgetsPhysicalPixels) {
    ASSERT_TRUE(scaled);
    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 200, 150);
    QWidget covered(&window);
    covered.setGeometry(40, 30, 60, 25);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QImage face(120, 50, QImage::Format_RGB32); // the widget's size in device pixels
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 120; ++x)
            face.setPixel(x, y, qRgb(x * 2, y * 5, 33));

    const std::unique_ptr<platform::WidgetCover> cover = platform::WidgetCover::create(&covered);
    ASSERT_TRUE(cover);
    cover->show(face);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return screen_checks::screenshot().copy(280, 260, 120, 50) == face; }, 3000));
}

} // namespace
