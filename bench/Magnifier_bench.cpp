// One move of the magnifier during a pick (the mouse event on ColorPanel, the square's
// window moved and repainted with the colour's label, at the window's zoom and at the
// least and the most, the colour read, ColorPanel shown in it) against one
// 1 x 1 grab of the screen, the way a colour dialog reads the pixel under the pointer at
// every move; side by side in one run, with their ratio. A move ends with a round trip to
// the X server, so that what it left queued is done and counted; the grab is done with
// its answer, and is measured once more with the same round trip after it. Run under a
// real X server (xvfb-run).

#include "Ratios.h"
#include "Window.h"
#include "support/DesktopBackground.h"

#include "controls/Magnifier.h"
#include "controls/Panel.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace {

TMainForm* form = nullptr;

using desktop_background::roundTrip;

// Points the pointer visits, spread over the desktop right of the main window and far
// enough from it that the square never covers it, in ColorPanel's coordinates.
class Visits {
public:
    Visits() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const int left = form->frameGeometry().right() + 40;
        free = QRect(left, 40, screen.right() - 40 - left, screen.height() - 80);
        origin = panel->mapToGlobal(QPoint());
    }
    QPoint operator()(int i) const {
        return free.topLeft() + QPoint((i * 37) % free.width(), (i * 53) % free.height()) - origin;
    }

    TPanel* const panel = form->findChild<TPanel*>(QStringLiteral("ColorPanel"));

private:
    QRect free;
    QPoint origin;
};

// Whether the last move drew: ColorPanel holds the colour under the pointer, and the
// square on the screen the desktop magnified, so that a pixel one block right of and below
// the pointer's shows the desktop's pixel one right of and below it (off the cross-hair).
void checkShown(benchmark::State& state, const TPanel& panel, const QPoint& pointer) {
    const int zoom = int(state.range(0));
    const QRgb shown = QGuiApplication::primaryScreen()
                           ->grabWindow(0, pointer.x() + zoom, pointer.y() + zoom, 1, 1)
                           .toImage()
                           .pixel(0, 0);
    using desktop_background::colorOf;
    if (panel.Color() != color::FromQColor(colorOf(pointer.x(), pointer.y())))
        state.SkipWithError("ColorPanel does not show the colour under the pointer");
    else if ((shown & 0xFFFFFF) != (colorOf(pointer.x() + 1, pointer.y() + 1) & 0xFFFFFF))
        state.SkipWithError("the square does not show the desktop magnified");
}

void MagnifierMove(benchmark::State& state) {
    const Visits visit;
    TPanel* panel = visit.panel;
    auto* magnifier = form->findChild<TMagnifier*>(QStringLiteral("Magnifier"));
    magnifier->setZoomFactor(int(state.range(0)));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), panel->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    if (!magnifier->Picking())
        state.SkipWithError("no pick began: is the screen readable?");
    int i = 0, repaints = 0;
    for (auto _ : state) {
        const QPointF at = visit(++i);
        const color::TColor before = panel->Color();
        QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
        // What the event loop does after every move: the square and ColorPanel shown.
        QApplication::processEvents();
        roundTrip();
        repaints += panel->Color() != before;
    }
    // The share of moves that gave ColorPanel a new colour: 1 when every move showed one.
    state.counters["repaints"] = benchmark::Counter(repaints, benchmark::Counter::kAvgIterations);
    checkShown(state, *panel, panel->mapToGlobal(visit(i)));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                        panel->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(panel, &release);
    QApplication::processEvents();
    magnifier->setZoomFactor(8);
}

// With the closing round trip, or without it: the grab has waited for the server's answer
// already, and only the freeing of its pixmap and graphics context is left queued.
void grabs(benchmark::State& state, bool closingRoundTrip) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const Visits visit;
    int i = 0;
    for (auto _ : state) {
        const QPoint at = visit.panel->mapToGlobal(visit(++i));
        benchmark::DoNotOptimize(screen->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixel(0, 0));
        if (closingRoundTrip)
            roundTrip();
    }
}

void OneByOneScreenGrab(benchmark::State& state) {
    grabs(state, true);
}
void OneByOneScreenGrabAlone(benchmark::State& state) {
    grabs(state, false);
}

BENCHMARK(MagnifierMove)->Arg(8)->Arg(2)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneByOneScreenGrab)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneByOneScreenGrabAlone)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb"); // a real X server: the square, the grab
    bench::Window window(argc, argv);
    form = &window.form();
    form->move(0, 0);
    desktop_background::paint();
    QApplication::processEvents();
    return bench::runWithRatios(argc, argv, 9, [](const bench::RatioReporter& r) {
        // The grab has the pixel once its answer is in; the move is done once the server
        // has done what it queued.
        r.timeRow("one magnifier move with its label / one 1x1 screen grab", "MagnifierMove/8",
                  "OneByOneScreenGrabAlone", "us", "<= 1");
        r.timeRow("the same at zoom 2", "MagnifierMove/2", "OneByOneScreenGrabAlone", "us", "<= 1");
        r.timeRow("the same at zoom 16", "MagnifierMove/16", "OneByOneScreenGrabAlone", "us",
                  "<= 1");
        r.timeRow("one magnifier move / one 1x1 screen grab with a closing round trip too",
                  "MagnifierMove/8", "OneByOneScreenGrab", "us", "-");
    });
}
