// A colour change (the change handler, the recolouring and the painting of the whole
// window) against a plain painting of the same window, side by side in one run. The
// window is painted with QWidget::grab, which paints every control, as a full repaint on
// the screen does.

#include "app/MainForm.h"
#include "controls/VLKColorComboBoxCSS.h"
#include "platform/Fonts.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

TMainForm* form = nullptr;
TVLKColorComboBoxCSS* treeRoot = nullptr; // the colour box of slot 2

void BM_PlainRepaint(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(form->grab());
}

void BM_ColorChange(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        treeRoot->setColorValue(++i % 2 ? 0x0000FF : 0x00FF00);
        form->cbColorStandardChange();
        benchmark::DoNotOptimize(form->grab());
    }
}

BENCHMARK(BM_PlainRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColorChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    treeRoot = window.findChild<TVLKColorComboBoxCSS*>(QStringLiteral("cbColorTreeRoot"));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
