// The screen pick on a real X server scaled as the environment says (TINTOREL_TEST_SCALE,
// the test is run once per scale): over a desktop whose every physical pixel tells where
// it is, a drag released on odd and even physical pixels picks exactly that pixel; the
// screen shows the magnifier's centre cell on it and the label with the text the
// clipboard then gets; the arrow keys move the pick by one and ten physical pixels; the
// wheel and + / - change the zoom within its range, the square keeping its size.

#include "app/MainFormFixture.h"

#include "controls/Magnifier.h"
#include "controls/Panel.h"
#include "support/DesktopBackground.h"
#include "support/OwnXServer.h"
#include "support/RealInput.h"
#include "support/ScreenChecks.h"

#include <QClipboard>
#include <QCursor>
#include <QScreen>
#include <QTest>

namespace {

using real_input::pointer;

using real_input::clipboardOfOtherProgram;

using desktop_background::colorOf;
using desktop_background::htmlOf;
using real_input::button;
using real_input::xdotool;
using screen_checks::screenshot;

// Before the application starts: its scale, on a screen large enough for the window at 2.
const QByteArray kScale =
    qgetenv("TINTOREL_TEST_SCALE").isEmpty() ? QByteArray("1") : qgetenv("TINTOREL_TEST_SCALE");
const bool scaled = qputenv("QT_SCALE_FACTOR", kScale);
OwnXServer server({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("2560x2048x24")});

class ScaledPick : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        ASSERT_TRUE(scaled);
        qunsetenv("XDG_SESSION_TYPE");
        ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        ASSERT_EQ(ratio, kScale.toDouble());
        desktop_background::paint();
        createForm();
        form->move(0, 0);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        magnifier = child<TMagnifier>("Magnifier");
        edge = magnifier::Edge(magnifier->Size(), ratio);
    }

    void TearDown() override {
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        MainFormFixture::TearDown();
    }

    // A physical pixel of a logical point of the window's.
    QPoint physical(const QPoint& logical) const {
        return QPoint(qFloor(logical.x() * ratio), qFloor(logical.y() * ratio));
    }
    static void moveTo(const QPoint& pixel) { real_input::moveTo(pixel); }

    // The square's frame on the screen centred on the physical pixel `p`.
    bool squareShownAt(const QPoint& p) const {
        const QImage screen = screenshot();
        const QRect frame(p - QPoint(edge / 2, edge / 2), QSize(edge, edge));
        for (const QPoint corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft()})
            if (screen.pixelColor(corner) != QColor(Qt::red))
                return false;
        return true;
    }

    // Presses on ColorPanel and drags to the physical pixel `to`, button held.
    void dragTo(const QPoint& to) {
        auto* panel = child<TPanel>("ColorPanel");
        moveTo(physical(panel->mapToGlobal(panel->rect().center())));
        button("mousedown", 1);
        ASSERT_TRUE(QTest::qWaitFor([this] { return magnifier->Picking(); }, 3000));
        moveTo(to + QPoint(-40, 30));
        moveTo(to);
        ASSERT_TRUE(QTest::qWaitFor([&] { return squareShownAt(to); }, 3000));
    }

    // The screen shows the centre cell on `p` in p's colour, its neighbours' cells beside
    // it, and below the square the label with `text`.
    void expectShownFor(const QPoint& p, const QString& text) const {
        const QImage screen = screenshot();
        const int zoom = magnifier->ZoomFactor(), h = edge / 2;
        const int cellLeft = p.x() - zoom / 2, row = p.y() - 1; // above the cross-hair
        EXPECT_EQ(screen.pixel(p), colorOf(p.x(), p.y())) << "the centre pixel";
        EXPECT_EQ(screen.pixel(cellLeft, row), colorOf(p.x(), p.y())) << "the cell's left end";
        if (cellLeft + zoom - 1 != p.x()) { // else it is the cross-hair's
            EXPECT_EQ(screen.pixel(cellLeft + zoom - 1, row), colorOf(p.x(), p.y()));
        }
        EXPECT_EQ(screen.pixel(cellLeft - 1, row), colorOf(p.x() - 1, p.y())) << "the cell left";
        EXPECT_EQ(screen.pixel(cellLeft + zoom, row), colorOf(p.x() + 1, p.y()));
        const QImage label = magnifier::Label(text, edge, ratio, Qt::red);
        EXPECT_EQ(screen.copy(QRect(p + QPoint(-h, edge - h), label.size())), label)
            << "the label of " << text.toStdString();
    }

    void release() {
        button("mouseup", 1);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !magnifier->Picking(); }, 3000));
    }

    qreal ratio = 1;
    int edge = 0;
    TMagnifier* magnifier = nullptr;
};

TEST_F(ScaledPick, OddAndEvenPhysicalPixelsArePickedExactly) {
    for (const QPoint p : {QPoint(2301, 1777), QPoint(2302, 1778), QPoint(2101, 1502),
                           QPoint(1203, 1601), QPoint(1204, 1604)}) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        ASSERT_NO_FATAL_FAILURE(dragTo(p));
        const QString text = htmlOf(p.x(), p.y());
        EXPECT_EQ(magnifier->HTMLColor(), text);
        expectShownFor(p, text);
        ASSERT_NO_FATAL_FAILURE(release());
        EXPECT_EQ(clipboardOfOtherProgram(), text);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(ScaledPick, ArrowKeysMoveThePickByOneAndTenPhysicalPixels) {
    const QPoint start(2001, 1501);
    ASSERT_NO_FATAL_FAILURE(dragTo(start));
    struct Step {
        const char* key;
        QPoint by;
    };
    QPoint at = start;
    for (const Step& s : {Step{"Right", {1, 0}}, Step{"shift+Down", {0, 10}}, Step{"Left", {-1, 0}},
                          Step{"shift+Left", {-10, 0}}, Step{"Up", {0, -1}}}) {
        SCOPED_TRACE(s.key);
        at += s.by;
        real_input::keys({QLatin1String(s.key)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return squareShownAt(at); }, 3000));
        EXPECT_EQ(pointer(), at);
        EXPECT_EQ(magnifier->HTMLColor(), htmlOf(at.x(), at.y()));
        expectShownFor(at, htmlOf(at.x(), at.y()));
    }
    real_input::keys({QStringLiteral("Return")}); // ends the pick as a release does
    ASSERT_TRUE(QTest::qWaitFor([this] { return !magnifier->Picking(); }, 3000));
    EXPECT_EQ(clipboardOfOtherProgram(), htmlOf(at.x(), at.y()));
}

TEST_F(ScaledPick, WheelAndPlusMinusZoomWithinTwoToSixteen) {
    const QPoint p(2201, 1701);
    EXPECT_EQ(magnifier->ZoomFactor(), 8);
    ASSERT_NO_FATAL_FAILURE(dragTo(p));
    struct Step {
        QStringList input;
        int zoom;
    };
    const Step steps[] = {
        {{QStringLiteral("click"), QStringLiteral("4")}, 9}, // wheel up
        {{QStringLiteral("click"), QStringLiteral("5")}, 8},
        {{QStringLiteral("key"), QStringLiteral("plus")}, 9},
        {{QStringLiteral("key"), QStringLiteral("minus")}, 8},
        {{QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("12"),
          QStringLiteral("4")},
         16},
        {{QStringLiteral("key"), QStringLiteral("plus")}, 16},
        {{QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("20"),
          QStringLiteral("5")},
         2},
        {{QStringLiteral("key"), QStringLiteral("minus")}, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.input.join(QLatin1Char(' ')).toStdString());
        xdotool(s.input);
        EXPECT_TRUE(QTest::qWaitFor([&] { return magnifier->ZoomFactor() == s.zoom; }, 3000))
            << magnifier->ZoomFactor();
        QTest::qWait(100);
        EXPECT_TRUE(squareShownAt(p)) << "the square keeps its place and size";
        expectShownFor(p, htmlOf(p.x(), p.y()));
    }
    ASSERT_NO_FATAL_FAILURE(release());
    EXPECT_EQ(clipboardOfOtherProgram(), htmlOf(p.x(), p.y()));
}

} // namespace
