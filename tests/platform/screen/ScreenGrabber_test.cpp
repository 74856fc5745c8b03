// Reading the screen of a real X server at a device pixel ratio of 2: a pointer's logical
// position reads the physical pixel under it, and the pointer moves by physical pixels.

#include "platform/screen/ScreenGrabber.h"

#include "support/RealInput.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Before the application starts: every screen at twice the pixels.
const bool scaled = qputenv("QT_SCALE_FACTOR", "2");

// Cyan with one logical column (two physical ones) of magenta at x 20.
class Stripe : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::cyan);
        painter.fillRect(QRect(20, 0, 1, height()), Qt::magenta);
    }
};

TEST(ScreenGrabber, LogicalPointsReadTheirPhysicalPixelAtRatio2) {
    ASSERT_TRUE(scaled);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->devicePixelRatio(), 2);
    Stripe stripe;
    stripe.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    stripe.setGeometry(100, 80, 60, 30);
    stripe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stripe));
    QTest::qWait(200);

    const platform::DesktopSnapshot snapshot = platform::ScreenGrabber().grabDesktop(screen);
    ASSERT_FALSE(snapshot.isNull());
    EXPECT_EQ(snapshot.image().size(), screen->geometry().size() * 2);
    struct Case {
        qreal x;
        QColor color;
    };
    for (const Case& c : {Case{19.5, Qt::cyan}, Case{20, Qt::magenta}, Case{20.5, Qt::magenta},
                          Case{21, Qt::cyan}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(snapshot.colorAt(snapshot.toPixel(stripe.mapToGlobal(QPointF(c.x, 10)))),
                  c.color);
    }
}

TEST(ScreenGrabber, MovesThePointerByPhysicalPixels) {
    ASSERT_TRUE(scaled);
    real_input::moveTo(QPoint(301, 401));
    ASSERT_EQ(real_input::pointer(), QPoint(301, 401));
    platform::ScreenGrabber grabber;
    grabber.movePointerBy({1, 0});
    EXPECT_TRUE(QTest::qWaitFor([&] { return real_input::pointer() == QPoint(302, 401); }, 3000));
    grabber.movePointerBy({-10, 3});
    EXPECT_TRUE(QTest::qWaitFor([&] { return real_input::pointer() == QPoint(292, 404); }, 3000));
}

} // namespace
