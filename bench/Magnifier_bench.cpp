// One move of the magnifier during a pick (the mouse event on ColorPanel, the square's
// window moved and repainted, the colour read, ColorPanel repainted in it) against one
// 1 x 1 grab of the screen, the way a colour dialog reads the pixel under the pointer at
// every move; side by side in one run, with their ratio. Run under a real X server
// (xvfb-run).

#include "app/MainForm.h"
#include "controls/Magnifier.h"
#include "controls/Panel.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

TMainForm* form = nullptr;

// Points the pointer visits, spread over the screen, in ColorPanel's coordinates.
QPoint visit(int i) {
    const QPoint onScreen(100 + (i * 37) % 1000, 100 + (i * 53) % 800);
    return form->findChild<TPanel*>(QStringLiteral("ColorPanel"))->mapFromGlobal(onScreen);
}

void BM_MagnifierMove(benchmark::State& state) {
    TPanel* panel = form->findChild<TPanel*>(QStringLiteral("ColorPanel"));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), panel->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    if (!form->findChild<TMagnifier*>(QStringLiteral("Magnifier"))->Picking())
        state.SkipWithError("no pick began: is the screen readable?");
    int i = 0;
    for (auto _ : state) {
        const QPointF at = visit(++i);
        QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
        // The square is painted, and ColorPanel in its new colour, as the event loop does
        // after every move.
        QApplication::processEvents();
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                        panel->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(panel, &release);
}

void BM_OneByOneScreenGrab(benchmark::State& state) {
    QScreen* screen = QGuiApplication::primaryScreen();
    int i = 0;
    for (auto _ : state) {
        const QPoint at =
            form->findChild<TPanel*>(QStringLiteral("ColorPanel"))->mapToGlobal(visit(++i));
        benchmark::DoNotOptimize(screen->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixel(0, 0));
    }
}

BENCHMARK(BM_MagnifierMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneByOneScreenGrab)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then how a move compares with a grab.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double move = times["BM_MagnifierMove"], grab = times["BM_OneByOneScreenGrab"];
        if (move > 0 && grab > 0)
            GetOutputStream() << "one move / one 1x1 grab: " << move / grab << "\n";
    }

private:
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home; // the window's settings go nowhere real
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    platform::LoadApplicationFonts();
    platform::MessageBoxes::setHandler([](platform::MessageBoxes::Kind, const QString&) {});
    TMainForm window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the window was never shown");
    form = &window;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
