// A colour change (an entry taken in a colour box's list, the change handler, the
// recolouring and the painting of the whole window) against a plain painting of the same window,
// side by side in one run, painted two ways: with QWidget::grab, which paints every control, and
// through the event loop, as on the screen, where the change paints what it marked and the floor is
// a repaint of every control of the window. Run it under xvfb-run with QT_QPA_PLATFORM=xcb for a
// real screen.

#include "Ratios.h"
#include "Window.h"

#include "controls/ColorComboBox.h"

#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>

namespace {

TMainForm* form = nullptr;
int paints = 0;
QEventLoop* waiting = nullptr;

// Counts the paint events and ends a wait once the event in hand is done: a widget's
// paint event comes in the window's update step, which paints everything marked and then
// puts the frame on the screen.
class PaintWatcher : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (waiting)
                QMetaObject::invokeMethod(waiting, &QEventLoop::quit, Qt::QueuedConnection);
        }
        return false;
    }
};

// Runs the event loop until the window has painted and shown a frame since `paints` was
// reset (the change handler may paint at once), and then once more for what is left.
void waitForPaint(benchmark::State& state) {
    if (paints == 0) {
        QEventLoop loop;
        waiting = &loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        waiting = nullptr;
    }
    QCoreApplication::processEvents();
    if (paints == 0)
        state.SkipWithError("nothing was painted");
    paints = 0;
}

// The colour box whose change is timed, and the line of the model that shows its colour.
TColorComboBox* box = nullptr;
QWidget* line = nullptr;
// Two entries of the box's list, taken in turn.
constexpr int kRed = 9, kLime = 10;

color::TColor changeColour() {
    return bench::chooseAnotherInList(*box, kRed, kLime);
}

// Whether the colour reached the scheme, which gives it to the line of the model, and the
// picture: a pixel of the line's text in `picture`, which shows the whole window.
bool shows(const QImage& picture, color::TColor colour) {
    const QColor wanted = color::ToQColor(colour);
    if (line->palette().color(QPalette::WindowText) != wanted)
        return false;
    const QRect area(line->mapTo(form, QPoint()) * picture.devicePixelRatio(),
                     line->size() * picture.devicePixelRatio());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixelColor(x, y) == wanted)
                return true;
    return false;
}

void checkShown(benchmark::State& state, const QImage& picture, color::TColor colour) {
    if (!shows(picture, colour))
        state.SkipWithError("the colour chosen is not in the model's line");
}

void PlainGrab(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(form->grab());
}

void ColourChangeGrab(benchmark::State& state) {
    QPixmap picture;
    color::TColor chosen = 0;
    for (auto _ : state) {
        chosen = changeColour();
        picture = form->grab();
    }
    checkShown(state, picture.toImage(), chosen);
}

void PlainRepaint(benchmark::State& state) {
    paints = 0;
    const QList<QWidget*> widgets = form->findChildren<QWidget*>();
    for (auto _ : state) {
        // Every control marked, as when the whole window is uncovered.
        form->update();
        for (QWidget* widget : widgets)
            widget->update();
        waitForPaint(state);
    }
}

void ColourChangeRepaint(benchmark::State& state) {
    paints = 0;
    color::TColor chosen = 0;
    for (auto _ : state) {
        chosen = changeColour();
        waitForPaint(state);
    }
    // What the X server shows of the window.
    checkShown(state, form->screen()->grabWindow(form->winId()).toImage(), chosen);
}

BENCHMARK(PlainGrab)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ColourChangeGrab)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PlainRepaint)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ColourChangeRepaint)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    bench::Window window(argc, argv);
    form = &window.form();
    box = form->findChild<TColorComboBox*>(QStringLiteral("cbColorTreeRoot"));
    line = form->findChild<QWidget*>(QStringLiteral("pnGezin2"));
    // The page with the colour boxes in front, as when the user changes a colour.
    for (QWidget* w = box; w; w = w->parentWidget()) {
        if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget()))
            pages->setCurrentWidget(w);
    }
    if (!box->isVisible() || !line->isVisible())
        qFatal("the colour box or the model's line is not on the screen");
    PaintWatcher watcher;
    qApp->installEventFilter(&watcher);
    return bench::runWithRatios(argc, argv, 9, [](const bench::RatioReporter& r) {
        r.timeRow("colour change, painted with grab() / plain grab()", "ColourChangeGrab",
                  "PlainGrab", "us", "-");
        r.timeRow("colour change, repainted through the event loop / full repaint",
                  "ColourChangeRepaint", "PlainRepaint", "us", "-");
    });
}
