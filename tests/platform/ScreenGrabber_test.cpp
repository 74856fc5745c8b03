// Reading the screen of a real X server at a device pixel ratio of 2: a logical point
// reads the physical pixel under it.

#include "platform/ScreenGrabber.h"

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

    const platform::DesktopSnapshot snapshot = platform::ScreenGrabber().grabDesktop();
    ASSERT_FALSE(snapshot.isNull());
    EXPECT_EQ(snapshot.image().size(), screen->geometry().size() * 2);
    struct Case {
        int x;
        QColor color;
    };
    for (const Case& c : {Case{19, Qt::cyan}, Case{20, Qt::magenta}, Case{21, Qt::cyan}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(snapshot.colorAt(stripe.mapToGlobal(QPoint(c.x, 10))), c.color);
    }
}

} // namespace
