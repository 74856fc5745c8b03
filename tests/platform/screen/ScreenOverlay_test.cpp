// The screen overlay on a real X server: what the screen shows where it is put, moved
// and hidden, and the pointer's clicks going through it to the window beneath. Once with
// the picture in memory shared with the server and once sent in the requests.

#include "platform/screen/ScreenOverlay.h"

#include "support/ScreenChecks.h"

#include <QProcess>

namespace {

using screen_checks::screenshot;
using screen_checks::shows;

// A picture whose every pixel differs: red x, green y, blue 99, a white top-left pixel.
QImage picture(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, qRgb(x * 3, y * 3, 99));
    image.setPixel(0, 0, qRgb(255, 255, 255));
    return image;
}

// A window of one colour that counts the presses it gets.
class Beneath : public screen_checks::Plain {
public:
    explicit Beneath(const QColor& color) : Plain(color) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    }
};

class ScreenOverlayOnX11 : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        // Qt reads its switch once at start; the overlay reads it when it is made.
        if (GetParam())
            qunsetenv("QT_XCB_NO_MITSHM");
        else
            qputenv("QT_XCB_NO_MITSHM", "1");
        beneath.setGeometry(100, 100, 300, 200);
        beneath.show();
        beneath.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&beneath));
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return screenshot().pixelColor(250, 200) == QColor(0x20, 0x60, 0xA0); }, 3000));
        overlay = platform::ScreenOverlay::create();
    }
    void TearDown() override { qunsetenv("QT_XCB_NO_MITSHM"); }

    Beneath beneath{QColor(0x20, 0x60, 0xA0)};
    std::unique_ptr<platform::ScreenOverlay> overlay;
};

TEST_P(ScreenOverlayOnX11, ShownMovedAndHiddenWithoutATrace) {
    const QImage before = screenshot();
    const QImage image = picture(75);

    // Half on the window, half on the bare desktop; then fully on the window.
    overlay->show(image, QPoint(360, 120));
    EXPECT_TRUE(shows(QRect(360, 120, 75, 75), image));
    overlay->show(image, QPoint(200, 150));
    EXPECT_TRUE(shows(QRect(200, 150, 75, 75), image));
    EXPECT_TRUE(shows(QRect(340, 100, 120, 120), before.copy(340, 100, 120, 120)))
        << "the old place shows again what was there";

    // A picture of another size on the next move.
    const QImage bigger = picture(81);
    overlay->show(bigger, QPoint(210, 160));
    EXPECT_TRUE(shows(QRect(210, 160, 81, 81), bigger));

    overlay->hide();
    EXPECT_TRUE(shows(QRect(0, 0, 600, 400), before.copy(0, 0, 600, 400)));
    overlay->hide(); // hiding twice does no harm
}

TEST_P(ScreenOverlayOnX11, ClicksGoToTheWindowBeneathWhichKeepsTheFocus) {
    overlay->show(picture(75), QPoint(200, 150));
    ASSERT_TRUE(shows(QRect(200, 150, 75, 75), picture(75)));
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QStringLiteral("237"),
                           QStringLiteral("187"), QStringLiteral("click"), QStringLiteral("1")}),
        0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !beneath.presses.isEmpty(); }, 3000));
    EXPECT_EQ(beneath.presses, QList<QPoint>{QPoint(137, 87)});
    EXPECT_TRUE(beneath.isActiveWindow());
    EXPECT_EQ(QGuiApplication::focusWindow(), beneath.windowHandle());
}

TEST_P(ScreenOverlayOnX11, StaysAboveAWindowRaisedLater) {
    overlay->show(picture(75), QPoint(200, 150));
    Beneath later(Qt::darkGreen);
    later.setGeometry(180, 130, 200, 150);
    later.show();
    later.raise();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&later));
    overlay->show(picture(75), QPoint(210, 160));
    EXPECT_TRUE(shows(QRect(210, 160, 75, 75), picture(75)));
}

INSTANTIATE_TEST_SUITE_P(Pictures, ScreenOverlayOnX11, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "InSharedMemory" : "InTheRequests";
                         });

} // namespace
