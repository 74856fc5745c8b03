// The magnifier: the square's geometry on known pictures, the colour text, and a pick's
// steps and failures on a desktop given by the test.

#include "controls/Magnifier.h"
#include "platform/MessageBoxes.h"
#include "platform/screen/ScreenAccess.h"
#include "support/FakeScreen.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

using color::TColor;

QPoint whereFrom(QRgb pixel) {
    return {qRed(pixel), qGreen(pixel)};
}

const qreal kScales[] = {1, 1.25, 1.5, 1.75, 2};

// The runs of equal source pixels along the middle row (or column) of a square without
// cross-hair, inside the frame: each run is one desktop pixel's block.
struct Block {
    int first, length, source;
};
QList<Block> blocks(const QImage& square, bool alongRow) {
    const int h = square.width() / 2;
    QList<Block> runs;
    for (int i = 1; i < square.width() - 1; ++i) {
        const QPoint from = whereFrom(alongRow ? square.pixel(i, h) : square.pixel(h, i));
        const int source = alongRow ? from.x() : from.y();
        if (!runs.isEmpty() && runs.last().source == source)
            ++runs.last().length;
        else
            runs.append({i, 1, source});
    }
    return runs;
}

TEST(MagnifierGeometry, EdgeIsTheLogicalSizeInPhysicalPixelsAndOdd) {
    for (const qreal scale : kScales) {
        const int edge = magnifier::Edge(75, scale);
        EXPECT_EQ(edge % 2, 1) << scale;
        EXPECT_NEAR(edge, 75 * scale, 1) << scale;
    }
}

// Every desktop pixel is a whole zoomFactor x zoomFactor block, in order, at every scale
// and zoom; the centre pixel lies in the pointer pixel's block, which is never cut.
TEST(MagnifierGeometry, DesktopPixelsAreWholeBlocksAroundThePointersPixel) {
    const QImage desktop = coordinates(200, 200);
    for (const QPoint pointer : {QPoint(101, 77), QPoint(100, 78)}) {
        for (const qreal scale : kScales) {
            for (int zoom = magnifier::kMinZoom; zoom <= magnifier::kMaxZoom; ++zoom) {
                SCOPED_TRACE(testing::Message() << "scale " << scale << " zoom " << zoom << " at "
                                                << pointer.x() << "," << pointer.y());
                const int edge = magnifier::Edge(75, scale), h = edge / 2;
                const QImage square =
                    magnifier::Magnify(desktop, pointer, edge, zoom, Qt::red, false);
                ASSERT_EQ(square.size(), QSize(edge, edge));
                ASSERT_EQ(whereFrom(square.pixel(h, h)), pointer);
                for (const bool alongRow : {true, false}) {
                    const QList<Block> runs = blocks(square, alongRow);
                    const int at = alongRow ? pointer.x() : pointer.y();
                    for (int i = 0; i < runs.size(); ++i) {
                        const Block& r = runs[i];
                        if (i > 0) {
                            ASSERT_EQ(r.source, runs[i - 1].source + 1);
                        }
                        // Only the blocks at the frame may be cut.
                        if (i == 0 || i == runs.size() - 1) {
                            ASSERT_LE(r.length, zoom);
                        } else {
                            ASSERT_EQ(r.length, zoom);
                        }
                        if (r.source == at) {
                            ASSERT_TRUE(r.first <= h && h < r.first + zoom && i > 0 &&
                                        i < runs.size() - 1);
                        }
                    }
                    ASSERT_GE(runs.size(), (edge - 2) / zoom);
                }
            }
        }
    }
}

TEST(MagnifierGeometry, FrameAndCrossHair) {
    const QImage desktop = coordinates(120, 120);
    const QColor border(0x12, 0x34, 0x56);
    for (const int S : {75, 95, 151}) {
        SCOPED_TRACE(S);
        const int h = S / 2;
        const QImage plain = magnifier::Magnify(desktop, {60, 60}, S, 8, border, false);
        const QImage crossed = magnifier::Magnify(desktop, {60, 60}, S, 8, border, true);
        for (int y = 0; y < S; ++y) {
            for (int x = 0; x < S; ++x) {
                const bool frame = x == 0 || y == 0 || x == S - 1 || y == S - 1;
                const bool arm = !frame && (x == h) != (y == h);
                SCOPED_TRACE(testing::Message() << x << "," << y);
                if (frame)
                    ASSERT_EQ(plain.pixel(x, y), border.rgb());
                else
                    ASSERT_NE(plain.pixel(x, y), border.rgb());
                // The arms invert what is beneath; the centre and the frame stay.
                ASSERT_EQ(crossed.pixel(x, y),
                          arm ? plain.pixel(x, y) ^ 0x00FFFFFF : plain.pixel(x, y));
            }
        }
    }
}

TEST(MagnifierGeometry, OutsideTheDesktopIsBlack) {
    QImage white(40, 30, QImage::Format_RGB32);
    white.fill(Qt::white);
    struct Case {
        QPoint pointer;
        QRect black; // in the square, inside the frame
    };
    // Edge 75, zoom 8: the pointer's block is columns 33 to 40.
    const Case cases[] = {
        {{0, 0}, QRect(1, 1, 73, 32)},     // the rows above the desktop
        {{0, 0}, QRect(1, 1, 32, 73)},     // the columns left of it
        {{39, 29}, QRect(41, 41, 33, 33)}, // the corner beyond the bottom-right pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x() << "," << c.pointer.y());
        const QImage square = magnifier::Magnify(white, c.pointer, 75, 8, Qt::red, false);
        EXPECT_EQ(square.pixel(37, 37), qRgb(255, 255, 255));
        EXPECT_EQ(square.pixel(c.black.left() - 1, c.black.top() - 1) == qRgb(255, 255, 255),
                  c.pointer == QPoint(39, 29));
        for (int y = c.black.top(); y <= c.black.bottom(); ++y)
            for (int x = c.black.left(); x <= c.black.right(); ++x)
                ASSERT_EQ(square.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
    }
}

// The label hangs below the square, or above it at the screen's bottom, and stays on the
// screen at its sides; it never covers the square, so never its centre.
TEST(MagnifierGeometry, LabelBesideTheSquareAwayFromTheScreensEdge) {
    const QRect screen(1280, 0, 1600, 1200);
    struct Case {
        QPoint pointer;
        bool below;
        int labelLeft; // where the square's own left edge would leave the screen
    };
    for (const qreal scale : kScales) {
        const int edge = magnifier::Edge(75, scale);
        const QImage label = magnifier::Label(QStringLiteral("#3A7BD5"), edge, scale, Qt::red);
        EXPECT_EQ(label.width(), edge);
        const int h = edge / 2, height = label.height();
        const Case cases[] = {
            {{1500, 600}, true, 1500 - h},
            {{1290, 5}, true, 1280},
            {{1500, 1199 - h - height}, true, 1500 - h},
            {{1500, 1199 - h - height + 1}, false, 1500 - h},
            {{2879, 1199}, false, 2880 - edge},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << scale << ": " << c.pointer.y());
            const magnifier::Placement place = magnifier::Place(c.pointer, edge, height, screen);
            EXPECT_EQ(place.square, QRect(c.pointer - QPoint(h, h), QSize(edge, edge)));
            EXPECT_EQ(place.label.size(), QSize(edge, height));
            EXPECT_FALSE(place.label.intersects(place.square));
            EXPECT_EQ(place.label.left(), c.labelLeft);
            if (c.below)
                EXPECT_EQ(place.label.top(), place.square.bottom() + 1);
            else
                EXPECT_EQ(place.label.bottom(), place.square.top() - 1);
        }
    }
}

// The label's text is drawn in black on white inside its frame, and differs by text.
TEST(MagnifierGeometry, LabelShowsItsText) {
    const QImage a = magnifier::Label(QStringLiteral("#3A7BD5"), 75, 1, Qt::red);
    const QImage b = magnifier::Label(QStringLiteral("#3A7BD6"), 75, 1, Qt::red);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(a.pixelColor(74, a.height() - 1), QColor(Qt::red));
    int dark = 0;
    for (int y = 1; y < a.height() - 1; ++y)
        for (int x = 1; x < 74; ++x)
            dark += qGray(a.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20);
}

class MagnifierPick : public ::testing::Test {
protected:
    void SetUp() override {
        panel.setGeometry(100, 80, 220, 48);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        magnifier.setScreenAccess(&fake);
        magnifier.setPanel(&panel);
        platform::MessageBoxes::setHandler(
            [this](platform::MessageBoxes::Kind, const QString& text) { messages << text; });
    }
    void TearDown() override {
        platform::MessageBoxes::setHandler({});
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the pointer stays hidden";
    }

    // The colour of the desktop at a point given in the panel's coordinates.
    TColor colorAt(int x, int y) {
        return color::FromQColor(fake.desktop.pixel(panel.mapToGlobal(QPoint(x, y))));
    }
    static QWidget* square() {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows)
            if (w->objectName() == QLatin1String("ScreenOverlay"))
                return w;
        return nullptr;
    }
    static bool pointerHidden() {
        return QGuiApplication::overrideCursor() &&
               QGuiApplication::overrideCursor()->shape() == Qt::BlankCursor;
    }

    FakeScreen fake;
    QWidget panel;
    TMagnifier magnifier;
    QStringList messages;
};

TEST_F(MagnifierPick, Defaults) {
    TMagnifier fresh;
    EXPECT_EQ(fresh.Size(), 65);
    EXPECT_EQ(fresh.ZoomFactor(), 5);
    EXPECT_EQ(fresh.BorderColor(), color::clRed);
    EXPECT_TRUE(fresh.ShowCrossHair());
    EXPECT_EQ(fresh.Panel(), nullptr);
    EXPECT_FALSE(fresh.Picking());
}

TEST_F(MagnifierPick, DragShowsTheSquareAndReleaseReadsTheLastPoint) {
    magnifier.setSize(75);
    magnifier.setZoomFactor(8);
    QSignalSpy shows(&magnifier, &TMagnifier::OnShow);

    magnifier.Start(10, 10);
    EXPECT_TRUE(magnifier.Picking());
    EXPECT_TRUE(pointerHidden());
    EXPECT_EQ(fake.grabs, 1);
    EXPECT_TRUE(square() == nullptr || !square()->isVisible()) << "Start draws nothing";

    const struct { int x, y; } moves[] = {{30, 20}, {-50, 200}, {250, 7}};
    for (const auto& m : moves) {
        magnifier.Continue(m.x, m.y);
        const QPoint screenPoint = panel.mapToGlobal(QPoint(m.x, m.y));
        ASSERT_EQ(shows.size(), 1);
        const QList<QVariant> args = shows.takeFirst();
        EXPECT_EQ(args.at(0).value<QObject*>(), &magnifier);
        EXPECT_EQ(args.at(1).toInt(), screenPoint.x());
        EXPECT_EQ(args.at(2).toInt(), screenPoint.y());
        EXPECT_EQ(args.at(3).value<TColor>(), colorAt(m.x, m.y));
        EXPECT_EQ(magnifier.HTMLColor(), color::ColorToHtml(colorAt(m.x, m.y)));

        // The square is centred on the pointer and drawn from the snapshot, the label with
        // the colour's text below it.
        QWidget* shown = square();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        const QImage label = magnifier::Label(magnifier.HTMLColor(), 75, 1, Qt::red);
        EXPECT_EQ(shown->geometry(),
                  QRect(screenPoint - QPoint(37, 37), QSize(75, 75 + label.height())));
        const QImage face = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(face.copy(0, 0, 75, 75),
                  magnifier::Magnify(fake.desktop, screenPoint, 75, 8, Qt::red, true));
        EXPECT_EQ(face.copy(0, 75, 75, label.height()), label);
        EXPECT_TRUE(shown->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_TRUE(shown->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        EXPECT_TRUE(shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    EXPECT_EQ(fake.grabs, 1) << "every move reads the snapshot of the press";

    magnifier.Stop();
    EXPECT_FALSE(magnifier.Picking());
    EXPECT_FALSE(square()->isVisible());
    EXPECT_EQ(magnifier.OutColor(), colorAt(250, 7));
    EXPECT_EQ(magnifier.HTMLColor(), color::ColorToHtml(colorAt(250, 7)));
    EXPECT_TRUE(shows.isEmpty()) << "Stop reports no move";
}

TEST_F(MagnifierPick, PressAndReleaseWithoutAMoveReadsThePressPoint) {
    magnifier.Start(5, 5);
    magnifier.Continue(40, 30);
    magnifier.Stop();
    magnifier.Start(100, 20);
    magnifier.Stop();
    EXPECT_EQ(magnifier.OutColor(), colorAt(100, 20));
}

TEST_F(MagnifierPick, StartWhilePickingStartsOverFromTheNewPoint) {
    magnifier.Start(5, 5);
    magnifier.Continue(40, 30);
    magnifier.Start(60, 10);
    EXPECT_TRUE(magnifier.Picking());
    EXPECT_EQ(fake.grabs, 1) << "a new snapshot would hold the square itself";
    magnifier.Stop();
    EXPECT_EQ(magnifier.OutColor(), colorAt(60, 10));
    // TearDown: the pointer is back after the one Stop.
}

TEST_F(MagnifierPick, StopAndContinueWhenIdleDoNothing) {
    magnifier.Start(5, 5);
    magnifier.Continue(40, 30);
    magnifier.Stop();
    const QString picked = magnifier.HTMLColor();
    ASSERT_EQ(picked, color::ColorToHtml(colorAt(40, 30)));
    magnifier.setOutColor(0x00123456);
    QSignalSpy shows(&magnifier, &TMagnifier::OnShow);
    magnifier.Stop();
    magnifier.Continue(10, 10);
    EXPECT_EQ(magnifier.OutColor(), 0x00123456);
    EXPECT_EQ(magnifier.HTMLColor(), picked);
    EXPECT_TRUE(shows.isEmpty());
    EXPECT_EQ(fake.grabs, 1) << "only the pick read the screen";
}

TEST_F(MagnifierPick, WithoutPanelNoPickBegins) {
    TMagnifier lone;
    lone.setScreenAccess(&fake);
    lone.Start(1, 1);
    EXPECT_FALSE(lone.Picking());
    EXPECT_EQ(fake.grabs, 0);

    // A panel that is destroyed leaves the magnifier without one.
    auto gone = std::make_unique<QWidget>();
    lone.setPanel(gone.get());
    gone.reset();
    EXPECT_EQ(lone.Panel(), nullptr);
    lone.Start(1, 1);
    EXPECT_FALSE(lone.Picking());

    // Starting over without a panel ends the pick.
    magnifier.Start(1, 1);
    magnifier.setPanel(nullptr);
    magnifier.Start(2, 2);
    EXPECT_FALSE(magnifier.Picking());
}

TEST_F(MagnifierPick, EscapeEndsThePickWithNothingRead) {
    magnifier.setOutColor(0x00123456);
    magnifier.Start(5, 5);
    magnifier.Continue(40, 30);
    const QString shown = magnifier.HTMLColor();
    QSignalSpy cancels(&magnifier, &TMagnifier::OnCancel);
    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_EQ(cancels.size(), 1);
    EXPECT_FALSE(magnifier.Picking());
    EXPECT_FALSE(square()->isVisible());
    EXPECT_EQ(magnifier.OutColor(), 0x00123456);
    magnifier.Stop(); // the release that follows
    EXPECT_EQ(magnifier.OutColor(), 0x00123456);
    EXPECT_EQ(magnifier.HTMLColor(), shown);
}

TEST_F(MagnifierPick, UnreadableScreenAsksTheDesktop) {
    using Outcome = platform::ScreenAccess::PickAnswer::Outcome;
    fake.snapshot = {};
    QSignalSpy shows(&magnifier, &TMagnifier::OnShow);
    QSignalSpy picks(&magnifier, &TMagnifier::OnPick);
    magnifier.setOutColor(0x00123456);

    fake.pickAnswer = {Outcome::Unavailable, {}};
    magnifier.Start(5, 5);
    EXPECT_FALSE(magnifier.Picking());
    EXPECT_EQ(messages,
              QStringList{QStringLiteral(
                  "Een kleur van het scherm kiezen is op dit bureaublad niet mogelijk.")});

    fake.pickAnswer = {Outcome::Cancelled, {}};
    magnifier.Start(5, 5);
    EXPECT_TRUE(shows.isEmpty());
    EXPECT_TRUE(picks.isEmpty());
    EXPECT_EQ(magnifier.OutColor(), 0x00123456) << "never black from an empty grab";

    fake.pickAnswer = {Outcome::Picked, QColor(0xE2, 0xFE, 0xFD)};
    magnifier.Start(5, 5);
    EXPECT_FALSE(magnifier.Picking());
    ASSERT_EQ(picks.size(), 1);
    ASSERT_EQ(shows.size(), 1);
    EXPECT_EQ(shows.first().at(3).value<TColor>(), 0x00FDFEE2);
    EXPECT_EQ(magnifier.OutColor(), 0x00FDFEE2);
    EXPECT_EQ(magnifier.HTMLColor(), QStringLiteral("#E2FEFD"));
    EXPECT_EQ(fake.pickRequests, 3);
    EXPECT_EQ(messages.size(), 1);
}

} // namespace

namespace {

// The event's position is exact where logical and physical pixels are one; elsewhere it is
// whole logical pixels, and the windowing system tells the pixel.
TEST_F(MagnifierPick, TheWindowingSystemTellsThePointersPixelOnlyOnAScaledScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QSize pixels = (QSizeF(screen.size()) * ratio).toSize();
        fake.snapshot = platform::DesktopSnapshot(
            {{coordinates(pixels.width(), pixels.height()), screen, ratio}});
        fake.pointer = QPoint(101, 71);
        fake.pointerQueries = 0;
        magnifier.Start(10, 10);
        magnifier.Continue(30, 20);
        magnifier.Stop();
        const QPoint fromEvent = fake.snapshot.toPixel(panel.mapToGlobal(QPointF(30, 20)));
        const QPoint expected = ratio == 1 ? fromEvent : *fake.pointer;
        EXPECT_EQ(magnifier.OutColor(), color::FromQColor(fake.snapshot.colorAt(expected)));
        EXPECT_EQ(fake.pointerQueries > 0, ratio != 1);
    }
}

TEST_F(MagnifierPick, ArrowKeysMoveThePointerByOneOrTenPhysicalPixels) {
    magnifier.Start(10, 10);
    magnifier.Continue(30, 20);
    QTest::keyClick(&panel, Qt::Key_Right);
    QTest::keyClick(&panel, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&panel, Qt::Key_Up);
    QTest::keyClick(&panel, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(fake.pointerMoves, (QList<QPoint>{{1, 0}, {-10, 0}, {0, -1}, {0, 10}}));
    EXPECT_TRUE(magnifier.Picking());
    magnifier.Stop();
}

// The zoom changes between 2 and 16 and the square keeps its size on the screen.
TEST_F(MagnifierPick, WheelAndPlusMinusChangeTheZoom) {
    magnifier.setSize(75);
    magnifier.setZoomFactor(8);
    magnifier.Start(10, 10);
    magnifier.Continue(30, 20);
    const QPoint pointer = panel.mapToGlobal(QPoint(30, 20));
    const QRect where = square()->geometry();
    const auto wheel = [this](int delta) {
        QWheelEvent event(QPointF(30, 20), panel.mapToGlobal(QPointF(30, 20)), {}, {0, delta},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&panel, &event);
    };
    struct Step {
        std::function<void()> input;
        int zoom;
    };
    const Step steps[] = {
        {[&] { QTest::keyClick(&panel, Qt::Key_Plus); }, 9},
        {[&] { QTest::keyClick(&panel, Qt::Key_Equal); }, 10},
        {[&] { QTest::keyClick(&panel, Qt::Key_Minus); }, 9},
        {[&] { wheel(120); }, 10},
        {[&] { wheel(-120); }, 9},
        {[&] {
             for (int i = 0; i < 20; ++i)
                 wheel(120);
         },
         16},
        {[&] { QTest::keyClick(&panel, Qt::Key_Plus); }, 16},
        {[&] {
             for (int i = 0; i < 20; ++i)
                 QTest::keyClick(&panel, Qt::Key_Minus);
         },
         2},
        {[&] { wheel(-120); }, 2},
    };
    for (const Step& step : steps) {
        step.input();
        EXPECT_EQ(magnifier.ZoomFactor(), step.zoom);
        EXPECT_EQ(square()->geometry(), where);
        EXPECT_EQ(
            square()->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, 75, 75),
            magnifier::Magnify(fake.desktop, pointer, 75, step.zoom, Qt::red, true));
    }
    EXPECT_TRUE(magnifier.Picking());
    magnifier.Stop();
    EXPECT_EQ(magnifier.ZoomFactor(), 2) << "the next pick keeps the zoom";
}

TEST_F(MagnifierPick, EnterEndsThePickAsAReleaseDoes) {
    QSignalSpy picks(&magnifier, &TMagnifier::OnPick);
    magnifier.Start(10, 10);
    magnifier.Continue(40, 30);
    QTest::keyClick(&panel, Qt::Key_Return);
    EXPECT_FALSE(magnifier.Picking());
    EXPECT_FALSE(square()->isVisible());
    EXPECT_EQ(picks.size(), 1);
    EXPECT_EQ(magnifier.OutColor(), colorAt(40, 30));
    EXPECT_EQ(magnifier.HTMLColor(), color::ColorToHtml(colorAt(40, 30)));
}

// Whatever takes the window away ends the pick as Esc does, before the window goes.
TEST_F(MagnifierPick, LosingTheWindowEndsThePickAsEscapeDoes) {
    struct Case {
        const char* what;
        std::function<void()> loseIt;
    };
    QDialog modal;
    modal.setModal(true);
    const Case cases[] = {
        {"hidden", [&] { panel.hide(); }},
        {"closed", [&] { panel.close(); }},
        {"minimised", [&] { panel.showMinimized(); }},
        {"a modal window over it", [&] { modal.show(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.showNormal();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        magnifier.setOutColor(0x00123456);
        QSignalSpy cancels(&magnifier, &TMagnifier::OnCancel);
        magnifier.Start(5, 5);
        magnifier.Continue(40, 30);
        ASSERT_TRUE(square()->isVisible());
        bool pickedWhenGone = true;
        QObject::connect(&magnifier, &TMagnifier::OnCancel, &panel,
                         [&] { pickedWhenGone = magnifier.Picking(); });
        c.loseIt();
        EXPECT_FALSE(magnifier.Picking());
        EXPECT_EQ(cancels.size(), 1);
        EXPECT_FALSE(pickedWhenGone);
        EXPECT_FALSE(square()->isVisible());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        magnifier.Stop(); // the release that may follow reads nothing
        EXPECT_EQ(magnifier.OutColor(), 0x00123456);
        modal.hide();
        magnifier.disconnect(&panel);
    }
}

} // namespace
