// The widget cover on a real X server: the face shown over the widget, kept by the server
// when a window over it goes away, the widget's own painting back when the cover goes,
// and the pointer's clicks reaching the widget beneath.

#include "platform/screen/WidgetCover.h"

#include "support/ScreenChecks.h"

#include <QProcess>

namespace {

using screen_checks::Plain;
using screen_checks::shows;

// A face whose every pixel differs: red x, green y, blue `blue`.
QImage face(const QSize& size, int blue) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 2, y * 4, blue));
    return image;
}

QImage plain(const QSize& size, const QColor& color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

class WidgetCoverOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 300, 200);
        covered.setGeometry(40, 30, 120, 50);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(shows(place, plain(place.size(), kWidget)));
        cover = platform::WidgetCover::create(&covered);
        ASSERT_TRUE(cover);
    }

    const QColor kWidget{0x20, 0x60, 0xA0};
    const QRect place{140, 130, 120, 50}; // the covered widget on the screen
    Plain window{Qt::white};
    Plain covered{kWidget, &window};
    std::unique_ptr<platform::WidgetCover> cover;
};

TEST_F(WidgetCoverOnX11, ShownOverTheWidgetKeptWhenUncoveredAndGoneWithTheCover) {
    cover->show(face(place.size(), 10));
    EXPECT_TRUE(shows(place, face(place.size(), 10)));
    cover->show(face(place.size(), 200));
    EXPECT_TRUE(shows(place, face(place.size(), 200)));

    // A window over it and away again: the server draws the face again by itself, over
    // the widget that Qt repaints beneath.
    Plain over(Qt::darkGreen);
    over.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    over.setGeometry(place.adjusted(-10, -10, 10, 10));
    over.show();
    ASSERT_TRUE(shows(place, plain(place.size(), Qt::darkGreen)));
    over.hide();
    EXPECT_TRUE(shows(place, face(place.size(), 200)));
    QTest::qWait(100);
    EXPECT_TRUE(shows(place, face(place.size(), 200)));

    cover.reset();
    covered.update();
    EXPECT_TRUE(shows(place, plain(place.size(), kWidget)));
}

TEST_F(WidgetCoverOnX11, ClicksGoToTheWidgetBeneath) {
    cover->show(face(place.size(), 10));
    ASSERT_TRUE(shows(place, face(place.size(), 10)));
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QStringLiteral("150"),
                           QStringLiteral("137"), QStringLiteral("click"), QStringLiteral("1")}),
        0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !covered.presses.isEmpty(); }, 3000));
    EXPECT_EQ(covered.presses, QList<QPoint>{QPoint(10, 7)});
}

} // namespace
